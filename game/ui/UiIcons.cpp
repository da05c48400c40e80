/*
 * Draws the UI sprites at run time from small distance functions. Each shape gives the distance
 * from a pixel to its outline, Union and Cut combine shapes, and Paint turns the result into a
 * white bitmap whose alpha is the coverage. Install paints the fixed set of icons, while Panel
 * paints one sprite per panel size on demand. Shape coordinates are pixels with y growing upwards:
 * the cup's base is at y 20 and its rim at 106.
 */
#include "game/ui/UiIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/ui/UiBitmap.h"
#include "engine/ui/UiSpriteLibrary.h"

namespace UI {

namespace {

// A shape as a signed distance in pixels at a pixel centre: negative inside.
using Shape = std::function<float(glm::vec2 pixel)>;

Engine::UiBitmap Paint(int width, int height, const Shape& shape) {
    Engine::UiBitmap bitmap = Engine::UiBitmap::Make(width, height, Engine::UiPixelFormat::RGBA8);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float d = shape({x + 0.5f, y + 0.5f});
            // Gives a soft edge one pixel wide: d = -0.5 or less is opaque, d = 0 gives half
            // coverage (alpha 128), and d = 0.5 or more is clear.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            uint8_t* p = bitmap.Pixel(x, y);
            // Clear pixels are white too, so only alpha carries the shape and the tint decides the
            // colour.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(coverage * 255.0f));
        }
    }
    return bitmap;
}

// `half` is the half size including the rounded corners. With half {11, 36} and radius 4, a point
// 11 to the right of the centre gives q = {4, -32}, so 4 + 0 - 4 = 0, exactly on the edge.
float RoundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
    const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
    const glm::vec2 pa = p - a;
    const glm::vec2 ba = b - a;
    // Position of the nearest point along the segment, clamped to its ends, which makes the caps
    // round. a and b must differ, as their squared distance is the divisor.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - halfWidth;
}

float Union(float a, float b) {
    return std::min(a, b);
}
float Cut(float a, float b) {
    // Removes b from a: a point 3 pixels inside b gets at least 3, which is outside.
    return std::max(a, -b);
}

// Many shapes use literal coordinates for a 128-pixel square, so changing this value alone would
// not rescale them.
constexpr int ICON = 128;
constexpr glm::vec2 MID{ICON / 2.0f};

float Gear(glm::vec2 p) {
    const glm::vec2 v = p - MID;
    const float angle = std::atan2(v.y, v.x);
    // The cosine peaks eight times per turn, giving eight teeth that reach radius 52, with gaps at
    // 42.
    const float tooth = std::cos(angle * 8.0f) > 0.2f ? 10.0f : 0.0f;
    const float body = glm::length(v) - (42.0f + tooth);
    return Cut(body, glm::length(v) - 17.0f);
}

float Chevron(glm::vec2 p, bool left) {
    // The two directions mirror each other about x = 64: 38 pairs with 90, and 84 with 44.
    const float tip = left ? 38.0f : 90.0f;
    const float back = left ? 84.0f : 44.0f;
    return Union(Segment(p, {back, 110.0f}, {tip, 64.0f}, 11.0f),
                 Segment(p, {tip, 64.0f}, {back, 18.0f}, 11.0f));
}

float Cup(glm::vec2 p) {
    // A disc with everything above y = 104 cut off; the rim, from 96 to 116, covers the cut.
    const float bowl =
        Cut(glm::length(p - glm::vec2(64.0f, 84.0f)) - 36.0f, RoundedBox(p, {64, 140}, {60, 36}, 0));
    const float rim = RoundedBox(p, {64, 106}, {36, 10}, 3.0f);
    const float handles = Union(std::abs(glm::length(p - glm::vec2(28.0f, 92.0f)) - 14.0f) - 5.0f,
                                std::abs(glm::length(p - glm::vec2(100.0f, 92.0f)) - 14.0f) - 5.0f);
    const float stem = RoundedBox(p, {64, 40}, {8, 14}, 2.0f);
    const float base = RoundedBox(p, {64, 20}, {28, 8}, 4.0f);
    return Union(Union(Union(bowl, rim), Union(handles, stem)), base);
}

float Phone(glm::vec2 p) {
    // Taking the absolute distance turns the filled box into an outline 10 pixels thick, centred
    // on the box's edge.
    return std::abs(RoundedBox(p, MID, {20, 36}, 8.0f)) - 5.0f;
}

float Waves(glm::vec2 p) {
    float d = 1e9f;
    for (const float side : {-1.0f, 1.0f}) {
        for (const float r : {32.0f, 46.0f}) {
            const glm::vec2 v = p - MID;
            // Keeps each arc within about 42 degrees of the horizontal on its own side. Pixels
            // outside both sides keep the huge start distance and stay clear.
            const bool facing = v.x * side > 0 && std::abs(v.y) < std::abs(v.x) * 0.9f;
            if (facing) {
                d = std::min(d, std::abs(glm::length(v) - r) - 4.0f);
            }
        }
    }
    return d;
}

// A loudspeaker facing right: the box and its cone.
float Speaker(glm::vec2 p) {
    const float box = RoundedBox(p, {36, 64}, {12, 16}, 3.0f);
    // The cone widens to the right, from a half height of 16 at x = 46 to 36.8 at x = 72.
    const float halfHeight = 16.0f + (p.x - 46.0f) * 0.8f;
    const float cone = std::max(std::abs(p.y - 64.0f) - halfHeight, std::max(46.0f - p.x, p.x - 72.0f));
    return Union(box, cone);
}

float SpeakerWaves(glm::vec2 p) {
    const glm::vec2 v = p - glm::vec2(64.0f, 64.0f);
    if (v.x <= 0 || std::abs(v.y) > v.x * 1.2f) {
        return 1e9f;
    }
    return Union(std::abs(glm::length(v) - 22.0f) - 4.0f, std::abs(glm::length(v) - 38.0f) - 4.0f);
}

// A quaver: head, stem and flag.
float Note(glm::vec2 p) {
    // Scaling y by 1.3 flattens the circle into an ellipse 16 pixels in half width and about 12.3
    // in half height.
    const float head = glm::length((p - glm::vec2(50.0f, 38.0f)) * glm::vec2(1.0f, 1.3f)) - 16.0f;
    const float stem = Segment(p, {64.0f, 40.0f}, {64.0f, 106.0f}, 5.0f);
    const float flag = Segment(p, {64.0f, 106.0f}, {90.0f, 84.0f}, 6.0f);
    return Union(head, Union(stem, flag));
}

float Slash(glm::vec2 p) {
    return Segment(p, {22.0f, 22.0f}, {106.0f, 106.0f}, 6.0f);
}

float PauseBars(glm::vec2 p) {
    return Union(RoundedBox(p, {46, 64}, {11, 36}, 4.0f), RoundedBox(p, {82, 64}, {11, 36}, 4.0f));
}

// A padlock: the privacy settings.
float Padlock(glm::vec2 p) {
    const float body = RoundedBox(p, {64, 50}, {32, 26}, 6.0f);
    const float shackle = Cut(std::abs(glm::length(p - glm::vec2(64.0f, 80.0f)) - 20.0f) - 6.0f,
                              RoundedBox(p, {64, 60}, {40, 20}, 0));
    const float keyhole = glm::length(p - glm::vec2(64.0f, 54.0f)) - 7.0f;
    // The keyhole is cut last, so it goes through the joined shape.
    return Cut(Union(body, shackle), keyhole);
}

}  // namespace

std::string UiIcons::Panel(Engine::UiSpriteLibrary& sprites, const glm::vec2& size) {
    // A quarter of the canvas size is sharp enough for a soft panel edge.
    const int width = std::max(8, static_cast<int>(size.x / 4.0f));
    const int height = std::max(8, static_cast<int>(size.y / 4.0f));
    // The name holds the pixel size, so panels that truncate to the same size share a sprite: 600
    // x 400 and 603 x 402 units both give 150x100.
    const std::string name = std::string(PANEL) + "/" + std::to_string(width) + "x" + std::to_string(height);
    if (!sprites.Find(name)) {
        const glm::vec2 half(width / 2.0f, height / 2.0f);
        const float radius = std::min(12.0f, std::min(half.x, half.y));
        sprites.Add(name, Paint(width, height, [half, radius](glm::vec2 p) {
                        // The box is inset by one pixel to leave room for the soft edge inside the
                        // bitmap.
                        return RoundedBox(p, half, half - glm::vec2(1.0f), radius);
                    }));
    }
    return name;
}

void UiIcons::Install(Engine::UiSpriteLibrary& sprites) {
    sprites.Add(ROUNDED, Paint(384, 128, [](glm::vec2 p) {
                    return RoundedBox(p, {192, 64}, {190, 62}, 52.0f);
                }));
    sprites.Add(GEAR, Paint(ICON, ICON, Gear));
    sprites.Add(ARROW_LEFT, Paint(ICON, ICON, [](glm::vec2 p) { return Chevron(p, true); }));
    sprites.Add(ARROW_RIGHT, Paint(ICON, ICON, [](glm::vec2 p) { return Chevron(p, false); }));
    sprites.Add(CUP, Paint(ICON, ICON, Cup));
    sprites.Add(HAPTIC_ON, Paint(ICON, ICON, [](glm::vec2 p) { return Union(Phone(p), Waves(p)); }));
    sprites.Add(HAPTIC_OFF, Paint(ICON, ICON, [](glm::vec2 p) { return Union(Phone(p), Slash(p)); }));
    sprites.Add(SOUND_ON, Paint(ICON, ICON, [](glm::vec2 p) { return Union(Speaker(p), SpeakerWaves(p)); }));
    sprites.Add(SOUND_OFF, Paint(ICON, ICON, [](glm::vec2 p) { return Union(Speaker(p), Slash(p)); }));
    sprites.Add(MUSIC_ON, Paint(ICON, ICON, Note));
    sprites.Add(MUSIC_OFF, Paint(ICON, ICON, [](glm::vec2 p) { return Union(Note(p), Slash(p)); }));
    sprites.Add(PAUSE, Paint(ICON, ICON, PauseBars));
    sprites.Add(PRIVACY, Paint(ICON, ICON, Padlock));
}

}  // namespace UI
