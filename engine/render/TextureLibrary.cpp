#include "engine/render/TextureLibrary.h"

#include <algorithm>
#include <array>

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

}  // namespace

std::optional<Image> TextureLibrary::Generate(std::string_view name) {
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
