#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// An RGBA8 image, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

/// The textures materials name. They are generated, not loaded: a name whose last word (after the
/// last '_') is a paint colour ("car_red", "car_black") is that colour with a soft sheen; a few names are
/// patterns: "kerb_stripes" (red and white blocks along v) and "road_lines" (light asphalt with edge
/// lines and a dashed centre line for road profiles whose u runs -0.5..0.5 across), "finish_checker"
/// (sixteen black and white squares across, two deep), "soft_disc" (white, its alpha 1 over the inner
/// 70 % of the inscribed circle's radius, falling smoothly to 0 at its rim), "edged_band" (white, an
/// opaque line just inside both edges of such a profile, see-through beside it and mostly opaque in the
/// middle).
class TextureLibrary {
public:
    /// Side of a generated texture in pixels.
    static constexpr int SIZE = 16;

    /// The image for `name`, or nothing when the name is unknown.
    static std::optional<Image> Generate(std::string_view name);
    /// The paint colours known, as "red", "blue", ...
    static std::vector<std::string> ColorNames();
    /// A checker that makes a missing texture easy to spot.
    static Image Missing();
};

}  // namespace Engine
