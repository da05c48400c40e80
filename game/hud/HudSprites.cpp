/*
 * Paints the HUD's pictures in code and registers them in the UI's sprite library by name. A
 * public function hands a name and a draw function to Ensure, which skips the work if the library
 * already has that name and otherwise goes through the picture cache. Most draw functions describe
 * a picture as a stack of signed-distance layers that Paint turns into pixels; the flag writes its
 * pixels directly. Coordinates are pixels with y pointing up.
 */
#include "game/hud/HudSprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/UiBitmap.h"
#include "engine/ui/UiSpriteLibrary.h"
#include "engine/ui/UiSystem.h"

namespace UI::Misc {

namespace {

constexpr float PI = 3.14159265f;
// The key of the painted pictures kept between runs: raise it whenever a picture is painted differently.
constexpr uint32_t PICTURES_VERSION = 1;

/// A shape as a signed distance in pixels (negative inside) with its colour.
struct Layer {
    // The unit must be pixels, because Paint turns the distance straight into edge coverage;
    // another scale would blur or harden the edge.
    std::function<float(glm::vec2)> distance;
    glm::vec4 color;
};

// t is where p projects onto the segment, 0 at a and 1 at b; clamping it gives the round ends. The
// points must differ, since the division is by the squared length.
float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) - radius;
}

// `half` is the outer half size, corners included. q is measured from a box shrunk by the radius,
// and subtracting the radius at the end grows it back with round corners. At the centre of a 7 by
// 17 half size with radius 3, q is (-4, -14), so the result is 0 - 4 - 3 = -7, the distance to the
// nearest side.
float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
    const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// The band reaches halfWidth to both sides of the circle: radius 108 with 17 covers 91 to 125.
float Ring(glm::vec2 p, glm::vec2 centre, float radius, float halfWidth) {
    return std::abs(glm::length(p - centre) - radius) - halfWidth;
}

/// A convex polygon's distance (points clockwise), good enough for anti-aliased edges.
template <size_t N>
float Polygon(glm::vec2 p, const std::array<glm::vec2, N>& points) {
    float inside = -1e9f;
    for (size_t i = 0; i < N; ++i) {
        const glm::vec2 a = points[i];
        const glm::vec2 b = points[(i + 1) % N];
        const glm::vec2 edge = glm::normalize(b - a);
        // The cross product is the signed distance to the edge's line, positive on its left. With
        // clockwise points the left is outside, so the largest value decides; counter-clockwise
        // points would flip the sign and break the shape.
        inside = std::max(inside, edge.x * (p.y - a.y) - edge.y * (p.x - a.x));
    }
    return inside;
}

/// Paints the layers in order (later over earlier) with one pixel of soft edge.
Engine::UiBitmap Paint(int width, int height, const std::vector<Layer>& layers) {
    Engine::UiBitmap bitmap = Engine::UiBitmap::Make(width, height, Engine::UiPixelFormat::RGBA8);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Sampling at the pixel's centre keeps shapes symmetric about the middle of the
            // bitmap.
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            glm::vec4 out(0.0f);
            for (const Layer& layer : layers) {
                // A distance of -0.5 or less covers the pixel fully, 0 covers half of it, and 0.5
                // or more leaves it alone.
                const float coverage = std::clamp(0.5f - layer.distance(p), 0.0f, 1.0f) * layer.color.w;
                const float a = coverage + out.w * (1.0f - coverage);
                // Colours are stored unmultiplied, so they are weighted by alpha, summed and
                // divided by the total. Half-covering white over opaque black gives a = 0.5 + 0.5
                // = 1 and a grey of 0.5. The test avoids dividing by zero where nothing has been
                // painted yet.
                if (a > 0) {
                    const glm::vec3 rgb =
                        (glm::vec3(layer.color) * coverage + glm::vec3(out) * out.w * (1.0f - coverage)) / a;
                    out = glm::vec4(rgb, a);
                }
            }
            uint8_t* pixel = bitmap.Pixel(x, y);
            for (int c = 0; c < 4; ++c) {
                pixel[c] = static_cast<uint8_t>(std::lround(std::clamp(out[c], 0.0f, 1.0f) * 255.0f));
            }
        }
    }
    return bitmap;
}

// Painting is slow (a few hundred million instructions for all of them): a picture comes from the
// cache of an earlier run where there is one.
void Ensure(Engine::UiSystem& ui, const std::string& name, const std::function<Engine::UiBitmap()>& draw) {
    // The name alone identifies a picture here, so two different pictures must not share one.
    if (!ui.Sprites().Find(name)) {
        ui.Sprites().Add(name, ui.PictureCache().Get(name, PICTURES_VERSION, draw));
    }
}

// Returns the pointer it was given, so `name` must outlive the caller's use of it; the callers
// pass string literals.
const char* Ensure(Engine::UiSystem& ui, const char* name, Engine::UiBitmap (*draw)()) {
    // The explicit std::string selects the overload above; passing `name` as it is would call this
    // function again without end.
    Ensure(ui, std::string(name), draw);
    return name;
}

Engine::UiBitmap DrawWheel() {
    constexpr int S = 256;
    const glm::vec2 c(S / 2.0f);
    const glm::vec4 dark(0.13f, 0.14f, 0.17f, 0.92f);
    const glm::vec4 grip(0.24f, 0.26f, 0.31f, 1.0f);
    const glm::vec4 light(0.82f, 0.84f, 0.88f, 1.0f);
    const glm::vec4 marker(1.0f, 0.55f, 0.12f, 1.0f);
    std::vector<Layer> layers;
    // The grip band is 6 pixels narrower on both sides than the dark one beneath it, which leaves
    // a dark rim.
    layers.push_back({[c](glm::vec2 p) { return Ring(p, c, 108.0f, 17.0f); }, dark});
    layers.push_back({[c](glm::vec2 p) { return Ring(p, c, 108.0f, 11.0f); }, grip});
    layers.push_back({[c](glm::vec2 p) { return Ring(p, c, 113.0f, 2.0f); }, glm::vec4(1, 1, 1, 0.35f)});
    // Angles run counter-clockwise from the right, so the spokes point right, left and down, and
    // the top is left to the marker. Their length of 100 ends inside the rim, which starts at 91.
    for (float degrees : {0.0f, 180.0f, 270.0f}) {
        const float r = degrees * PI / 180.0f;
        const glm::vec2 end = c + glm::vec2(std::cos(r), std::sin(r)) * 100.0f;
        layers.push_back({[c, end](glm::vec2 p) { return Capsule(p, c, end, 11.0f); }, dark});
        layers.push_back({[c, end](glm::vec2 p) { return Capsule(p, c, end, 6.0f); }, grip});
    }
    // The hub comes after the spokes to cover the place where they meet, and its discs shrink from
    // 34 to 26 to 12 so that the earlier ones show as rings.
    layers.push_back({[c](glm::vec2 p) { return glm::length(p - c) - 34.0f; }, dark});
    layers.push_back({[c](glm::vec2 p) { return glm::length(p - c) - 26.0f; }, light});
    layers.push_back({[c](glm::vec2 p) { return glm::length(p - c) - 12.0f; }, marker});
    // Rows run bottom to top, so the top of the wheel is at high y.
    layers.push_back(
        {[c](glm::vec2 p) { return Box(p, c + glm::vec2(0, 108), glm::vec2(7, 17), 3); }, marker});
    return Paint(S, S, layers);
}

Engine::UiBitmap DrawSlide() {
    constexpr int W = 512;
    constexpr int H = 128;
    const glm::vec2 c(W / 2.0f, H / 2.0f);
    const glm::vec4 dark(0.13f, 0.14f, 0.17f, 0.75f);
    const glm::vec4 light(0.9f, 0.91f, 0.94f, 1.0f);
    const glm::vec4 marker(1.0f, 0.55f, 0.12f, 1.0f);
    std::vector<Layer> layers;
    // A radius equal to the half height makes the ends of the track full semicircles.
    layers.push_back({[c](glm::vec2 p) { return Box(p, c, glm::vec2(250, 30), 30); }, dark});
    for (float side : {-1.0f, 1.0f}) {
        // For the left side x is 256 - 205 = 51, which puts the arrow's tip at 25 and its base at
        // 59; the right side mirrors this.
        const float x = c.x + side * 205.0f;
        const std::array<glm::vec2, 3> arrow{glm::vec2(x + side * 26, c.y), glm::vec2(x - side * 8, c.y + 22),
                                             glm::vec2(x - side * 8, c.y - 22)};
        // Polygon() wants clockwise points.
        const auto ordered = side < 0 ? arrow : std::array<glm::vec2, 3>{arrow[0], arrow[2], arrow[1]};
        layers.push_back({[ordered](glm::vec2 p) { return Polygon(p, ordered); }, light});
    }
    layers.push_back(
        {[c](glm::vec2 p) { return glm::length(p - c) - 52.0f; }, glm::vec4(0.13f, 0.14f, 0.17f, 1)});
    layers.push_back({[c](glm::vec2 p) { return glm::length(p - c) - 44.0f; }, light});
    layers.push_back(
        {[c](glm::vec2 p) { return Box(p, c + glm::vec2(0, 26), glm::vec2(5, 14), 3); }, marker});
    return Paint(W, H, layers);
}

Engine::UiBitmap DrawHand() {
    constexpr int S = 128;
    const glm::vec4 outline(0.1f, 0.1f, 0.12f, 1.0f);
    const glm::vec4 skin(1.0f, 1.0f, 1.0f, 1.0f);
    // The hand's parts take a `grow` in pixels, so the outline is the same hand made 4 pixels
    // larger and painted underneath.
    const auto finger = [](glm::vec2 p, float grow) {
        return Capsule(p, glm::vec2(56, 112), glm::vec2(56, 62), 11.0f + grow);
    };
    const auto palm = [](glm::vec2 p, float grow) {
        const float knuckles = Capsule(p, glm::vec2(70, 66), glm::vec2(92, 62), 10.0f + grow);
        // The half size and the radius grow together, so the corners keep their centres and the
        // edge moves out evenly: 30 and 16 become 34 and 20. The minimum of two distances joins
        // the shapes.
        return std::min(knuckles, Box(p, glm::vec2(70, 40), glm::vec2(30 + grow, 30 + grow), 16 + grow));
    };
    const auto thumb = [](glm::vec2 p, float grow) {
        return Capsule(p, glm::vec2(30, 40), glm::vec2(44, 58), 9.0f + grow);
    };
    std::vector<Layer> layers;
    layers.push_back({[=](glm::vec2 p) {
                          return std::min({finger(p, 4), palm(p, 4), thumb(p, 4)});
                      },
                      outline});
    layers.push_back({[=](glm::vec2 p) { return std::min({finger(p, 0), palm(p, 0), thumb(p, 0)}); }, skin});
    return Paint(S, S, layers);
}

Engine::UiBitmap DrawFlag() {
    constexpr int S = 64;
    Engine::UiBitmap bitmap = Engine::UiBitmap::Make(S, S, Engine::UiPixelFormat::RGBA8);
    for (int y = 0; y < S; ++y) {
        for (int x = 0; x < S; ++x) {
            // Squares of 16 pixels give a 4 by 4 board with a dark one at (0, 0). The even count
            // lets the pattern carry on when copies are laid side by side.
            const bool dark = ((x / 16) + (y / 16)) % 2 == 0;
            uint8_t* pixel = bitmap.Pixel(x, y);
            const uint8_t v = dark ? 30 : 245;
            pixel[0] = pixel[1] = pixel[2] = v;
            pixel[3] = 255;
        }
    }
    return bitmap;
}

Engine::UiBitmap DrawStar() {
    constexpr int S = 128;
    const glm::vec2 c(S / 2.0f, S / 2.0f - 4.0f);
    std::array<glm::vec2, 10> points{};
    for (int i = 0; i < 10; ++i) {
        // Even indexes are the tips and odd ones the notches. The angle starts at the top and
        // falls by 36 degrees a step, which gives the clockwise order that Polygon needs.
        const float r = (i % 2 == 0) ? 58.0f : 24.0f;
        const float a = PI / 2.0f - static_cast<float>(i) * PI / 5.0f;
        points[static_cast<size_t>(i)] = c + glm::vec2(std::cos(a), std::sin(a)) * r;
    }
    // The star is not convex: draw it as five triangles around a pentagon.
    std::vector<Layer> layers;
    std::array<glm::vec2, 5> inner{};
    for (int i = 0; i < 5; ++i) {
        inner[static_cast<size_t>(i)] = points[static_cast<size_t>(i * 2 + 1)];
    }
    const glm::vec4 white(1.0f);
    layers.push_back({[inner](glm::vec2 p) { return Polygon(p, inner); }, white});
    // A tip is joined to the notches after and before it, and adding 9 modulo 10 steps back by
    // one: tip 0 uses points 1 and 9. This order is clockwise too.
    for (int i = 0; i < 5; ++i) {
        const std::array<glm::vec2, 3> tip{points[static_cast<size_t>(i * 2)],
                                           points[static_cast<size_t>((i * 2 + 1) % 10)],
                                           points[static_cast<size_t>((i * 2 + 9) % 10)]};
        layers.push_back({[tip](glm::vec2 p) { return Polygon(p, tip); }, white});
    }
    return Paint(S, S, layers);
}

// The box spans 1 to 63, leaving a pixel of margin for the soft edge.
Engine::UiBitmap DrawRounded() {
    constexpr int S = 64;
    return Paint(S, S,
                 {{[](glm::vec2 p) { return Box(p, glm::vec2(32), glm::vec2(31), 14); }, glm::vec4(1.0f)}});
}

Engine::UiBitmap DrawFrame() {
    constexpr int S = 64;
    // The absolute value turns the filled box into its outline, 3 pixels to both sides of the
    // edge. The half size of 28 keeps the outer side at 31, within the bitmap.
    return Paint(S, S,
                 {{[](glm::vec2 p) { return std::abs(Box(p, glm::vec2(32), glm::vec2(28), 14)) - 3.0f; },
                   glm::vec4(1.0f)}});
}

Engine::UiBitmap DrawPill(int width, int height) {
    // Taking off half a pixel keeps the soft edge inside the bitmap. The radius matches the half
    // height, so a 200 by 20 bar gets a half size of 99.5 by 9.5 and round ends of radius 9.5.
    const glm::vec2 half(width / 2.0f, height / 2.0f);
    return Paint(width, height,
                 {{[half](glm::vec2 p) { return Box(p, half, half - glm::vec2(0.5f), half.y - 0.5f); },
                   glm::vec4(1.0f)}});
}

}  // namespace

// The size is part of the name, so bars of different sizes get their own pictures and their round
// ends are not distorted by stretching. The name is built at run time, hence a string is returned
// and not a pointer.
std::string HudSprites::Pill(Engine::UiSystem& ui, int width, int height) {
    const std::string name = "hud/pill_" + std::to_string(width) + "x" + std::to_string(height);
    Ensure(ui, name, [width, height] { return DrawPill(width, height); });
    return name;
}

const char* HudSprites::Frame(Engine::UiSystem& ui) {
    return Ensure(ui, "hud/frame", DrawFrame);
}

const char* HudSprites::SteeringWheel(Engine::UiSystem& ui) {
    return Ensure(ui, "hud/steering_wheel", DrawWheel);
}

const char* HudSprites::SlideControl(Engine::UiSystem& ui) {
    return Ensure(ui, "hud/slide_control", DrawSlide);
}

const char* HudSprites::Hand(Engine::UiSystem& ui) {
    return Ensure(ui, "hud/hand", DrawHand);
}

const char* HudSprites::FinishFlag(Engine::UiSystem& ui) {
    return Ensure(ui, "hud/finish_flag", DrawFlag);
}

const char* HudSprites::Star(Engine::UiSystem& ui) {
    return Ensure(ui, "hud/star", DrawStar);
}

const char* HudSprites::Rounded(Engine::UiSystem& ui) {
    return Ensure(ui, "hud/rounded", DrawRounded);
}

}  // namespace UI::Misc
