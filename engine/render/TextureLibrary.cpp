#include "engine/render/TextureLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {
namespace {

struct Paint {
    std::string_view name;
    std::array<uint8_t, 3> rgb;
};

constexpr std::array<Paint, 8> kPaints{{
    {"red", {220, 42, 36}},
    {"blue", {38, 98, 230}},
    {"green", {52, 184, 76}},
    {"yellow", {250, 210, 46}},
    {"orange", {250, 132, 30}},
    {"purple", {142, 70, 210}},
    {"white", {240, 240, 242}},
    {"black", {28, 28, 32}},
}};

Image Fill(const std::array<uint8_t, 3>& rgb) {
    Image image{TextureLibrary::SIZE, TextureLibrary::SIZE, {}};
    image.rgba.reserve(static_cast<size_t>(image.width * image.height * 4));
    for (int y = 0; y < image.height; ++y) {
        // A little lighter towards the top of the texture, like a lacquer catching the sky.
        const float sheen =
            1.0f + 0.12f * (1.0f - static_cast<float>(y) / static_cast<float>(image.height - 1));
        for (int x = 0; x < image.width; ++x) {
            for (uint8_t c : rgb) {
                image.rgba.push_back(static_cast<uint8_t>(std::min(255.0f, c * sheen)));
            }
            image.rgba.push_back(255);
        }
    }
    return image;
}

Image Blank(int width, int height) {
    return Image{width, height, std::vector<uint8_t>(static_cast<size_t>(width * height * 4), 255)};
}

void SetPixel(Image& image, int x, int y, std::array<uint8_t, 3> rgb) {
    const size_t i = (static_cast<size_t>(y) * image.width + x) * 4;
    image.rgba[i] = rgb[0];
    image.rgba[i + 1] = rgb[1];
    image.rgba[i + 2] = rgb[2];
}

// Red and white blocks along v, four per repeat of the texture.
Image KerbStripes() {
    Image image = Blank(4, 32);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            SetPixel(image, x, y,
                     (y / 8) % 2 == 0 ? std::array<uint8_t, 3>{226, 38, 40}
                                      : std::array<uint8_t, 3>{250, 250, 250});
        }
    }
    return image;
}

// Road profiles run u from -0.5 to 0.5 across, so u = 0 (the centre) falls on the texture's wrapped
// edge: the dashed centre line is split over the first and last columns. Edge lines sit at |u| ~ 0.43.
Image RoadLines() {
    constexpr int W = 64;
    Image image = Blank(W, 32);
    constexpr std::array<uint8_t, 3> asphalt{186, 186, 190};
    constexpr std::array<uint8_t, 3> paint{255, 255, 255};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < W; ++x) {
            const bool edge = x == 27 || x == 36;
            const bool centre = (x == 0 || x == W - 1) && y < 16;
            const std::array<uint8_t, 3> rgb = edge || centre ? paint : asphalt;
            SetPixel(image, x, y, rgb);
        }
    }
    return image;
}

// Black and white squares, sixteen across and two deep: a finish line on a unit quad.
Image FinishChecker() {
    Image image = Blank(64, 8);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const bool dark = ((x / 4) + (y / 4)) % 2 == 0;
            SetPixel(image, x, y,
                     dark ? std::array<uint8_t, 3>{24, 24, 28} : std::array<uint8_t, 3>{250, 250, 250});
        }
    }
    return image;
}

// White with an alpha that falls smoothly to nothing at the rim of the inscribed circle: a soft
// shadow on a unit quad, one smooth disc however close the camera comes.
Image SoftDisc() {
    constexpr int S = 64;
    Image image = Blank(S, S);
    constexpr float radius = 0.5f * (S - 2);
    for (int y = 0; y < S; ++y) {
        for (int x = 0; x < S; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - 0.5f * S) / radius;
            const float dy = (static_cast<float>(y) + 0.5f - 0.5f * S) / radius;
            // Full under the object itself, then a smoothstep out to the rim.
            const float t = std::clamp((std::sqrt(dx * dx + dy * dy) - 0.7f) / 0.3f, 0.0f, 1.0f);
            image.rgba[(static_cast<size_t>(y) * S + x) * 4 + 3] =
                static_cast<uint8_t>(std::lround(255.0f * (1.0f - t * t * (3.0f - 2.0f * t))));
        }
    }
    return image;
}

// A band for markings laid over a road profile (u -0.5..0.5 across, so both road edges fall on the
// texture's middle column and the centre on its wrapped edge): white, an opaque line just inside each
// edge (clear of the kerbs), see-through beside it and filling in toward a mostly opaque middle. The
// material's colour tints it.
Image EdgedBand() {
    constexpr int W = 128;
    constexpr float LINE_AT = 0.06f;
    constexpr float LINE_HALF = 0.016f;
    constexpr float FADE = 0.06f;
    constexpr float GAP = 0.5f;
    constexpr float MIDDLE = 0.85f;
    Image image = Blank(W, 1);
    for (int x = 0; x < W; ++x) {
        // Distance from the nearer road edge, in road widths: 0 at the edge, 0.5 in the middle.
        const float fromEdge = std::abs((static_cast<float>(x) + 0.5f) / W - 0.5f);
        const float fromLine = std::abs(fromEdge - LINE_AT) - LINE_HALF;
        const float alpha = fromLine < 0 ? 1.0f : MIDDLE - (MIDDLE - GAP) * std::exp(-fromLine / FADE);
        image.rgba[static_cast<size_t>(x) * 4 + 3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
    }
    return image;
}

struct Pattern {
    std::string_view name;
    Image (*make)();
};

constexpr std::array<Pattern, 5> kPatterns{{{"kerb_stripes", KerbStripes},
                                            {"road_lines", RoadLines},
                                            {"finish_checker", FinishChecker},
                                            {"soft_disc", SoftDisc},

                                            {"edged_band", EdgedBand}}};

}  // namespace

std::optional<Image> TextureLibrary::Generate(std::string_view name) {
    for (const Pattern& pattern : kPatterns) {
        if (pattern.name == name) {
            return pattern.make();
        }
    }
    const size_t underscore = name.rfind('_');
    const std::string_view word = underscore == std::string_view::npos ? name : name.substr(underscore + 1);
    for (const Paint& paint : kPaints) {
        if (paint.name == word) {
            return Fill(paint.rgb);
        }
    }
    return std::nullopt;
}

std::vector<std::string> TextureLibrary::ColorNames() {
    std::vector<std::string> names;
    for (const Paint& paint : kPaints) {
        names.emplace_back(paint.name);
    }
    return names;
}

Image TextureLibrary::Missing() {
    Image image{SIZE, SIZE, {}};
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const bool on = ((x / 4) + (y / 4)) % 2 == 0;
            image.rgba.insert(image.rgba.end(),
                              {on ? uint8_t{255} : uint8_t{0}, 0, on ? uint8_t{255} : uint8_t{0}, 255});
        }
    }
    return image;
}

}  // namespace Engine
