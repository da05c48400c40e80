#include "engine/render/ScreenOverlayPass.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FrameStats.h"

namespace Engine {
namespace {

// One triangle over the screen.
constexpr std::string_view VERTEX = R"(
out vec2 vNdc;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vNdc = corner;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// Radii are elliptical, 1 at the middle of each screen edge, so the clear middle keeps its share of a
// portrait or a landscape screen alike; directions are true on screen, so streaks point at the middle.
// The screen is cut into thin wedges around the middle; each wedge sends one streak outwards at a speed
// of its own, and for each pass a hash decides whether it shows, so more wedges show as the amount grows.
// The output is premultiplied: the streaks over the flash.
constexpr std::string_view FRAGMENT = R"(
in vec2 vNdc;
uniform vec2 uHalfSize;
uniform float uSeconds;
uniform float uSpeedLines;
uniform float uFlash;
uniform vec3 uFlashColor;
out vec4 fragColor;

const float TAU = 6.2831853;
const float WEDGES = 90.0;
const float CLEAR = 0.52;
const float FAR = 1.6;

float Hash(uint x) {
    x ^= x >> 16u;
    x *= 0x7feb352du;
    x ^= x >> 15u;
    x *= 0x846ca68bu;
    x ^= x >> 16u;
    return float(x) * (1.0 / 4294967296.0);
}

float Streak(vec2 pixels, float radius) {
    float around = (atan(pixels.y, pixels.x) / TAU + 0.5) * WEDGES;
    uint wedge = uint(around);
    float shift = Hash(wedge * 4u) - 0.5;
    float rate = 1.4 + 1.6 * Hash(wedge * 4u + 1u);
    float span = 0.16 + 0.24 * Hash(wedge * 4u + 2u);
    float pass = uSeconds * rate + Hash(wedge * 4u + 3u);
    float shown = step(Hash(wedge * 2654435761u + uint(pass) * 40503u), 0.2 + 0.55 * uSpeedLines);
    float offPixels = abs(fract(around) - 0.5 - 0.6 * shift) * TAU / WEDGES * length(pixels);
    float halfWidth = 0.4 + 0.0016 * uHalfSize.y;
    float across = 1.0 - smoothstep(halfWidth - 0.6, halfWidth + 0.6, offPixels);
    float head = mix(CLEAR, FAR, fract(pass));
    float along = clamp((radius - head + span) / span, 0.0, 1.0);
    // Brightest two thirds of the way to the head, gone at both ends.
    float body = along * along * (1.0 - along) * 6.75;
    return across * body * shown;
}

void main() {
    float radius = length(vNdc);
    float lines = 0.0;
    if (uSpeedLines > 0.0 && radius > CLEAR) {
        float edge = smoothstep(CLEAR, CLEAR + 0.4, radius);
        lines = 0.6 * uSpeedLines * edge * Streak(vNdc * uHalfSize, radius);
    }
    float rim = smoothstep(0.35, 1.35, radius);
    float flash = uFlash * (0.04 + 0.5 * rim * rim);
    fragColor = vec4(vec3(lines) + (1.0 - lines) * flash * uFlashColor, lines + (1.0 - lines) * flash);
}
)";

// 0 to 1; NaN is none.
float Amount(float value) {
    return value > 0.0f ? std::min(value, 1.0f) : 0.0f;
}

}  // namespace

ScreenOverlayPass::ScreenOverlayPass(const GlFunctions& gl) : gl_(gl), program_(gl) {}

ScreenOverlayPass::~ScreenOverlayPass() {
    if (vao_ != 0) {
        gl_.DeleteVertexArrays(1, &vao_);
    }
}

bool ScreenOverlayPass::Init(GlslFlavor flavor, std::string* error) {
    if (!program_.Build("screen overlay", flavor, VERTEX, FRAGMENT, error)) {
        return false;
    }
    halfSize_ = program_.Uniform("uHalfSize");
    seconds_ = program_.Uniform("uSeconds");
    speedLines_ = program_.Uniform("uSpeedLines");
    flash_ = program_.Uniform("uFlash");
    flashColor_ = program_.Uniform("uFlashColor");
    // Core profiles draw only with a vertex array bound, even one without attributes.
    gl_.GenVertexArrays(1, &vao_);
    return true;
}

void ScreenOverlayPass::Draw(const Camera::Overlay& overlay, float seconds, int width, int height,
                             FrameStats& stats) {
    const float lines = Amount(overlay.speedLines);
    const float flash = Amount(overlay.flash);
    if ((lines <= 0.0f && flash <= 0.0f) || width <= 0 || height <= 0) {
        return;
    }
    const glm::vec3 color = glm::clamp(overlay.flashColor, glm::vec3(0.0f), glm::vec3(1.0f));
    Submit(lines, flash, color, seconds, width, height);
    stats.drawCalls++;
    stats.triangles++;
}

void ScreenOverlayPass::WarmUp(FrameStats& stats) {
    gl_.Viewport(0, 0, 1, 1);
    Submit(1.0f, 1.0f, glm::vec3(1.0f), 0.0f, 1, 1);
    stats.warmUpDraws++;
}

void ScreenOverlayPass::Submit(float speedLines, float flash, const glm::vec3& flashColor, float seconds,
                               int width, int height) {
    program_.Use();
    gl_.Uniform2f(halfSize_, 0.5f * static_cast<float>(width), 0.5f * static_cast<float>(height));
    // Kept under an hour, where the shader's floats still tell one frame from the next.
    gl_.Uniform1f(seconds_, std::isfinite(seconds) ? std::fmod(seconds, 3600.0f) : 0.0f);
    gl_.Uniform1f(speedLines_, speedLines);
    gl_.Uniform1f(flash_, flash);
    gl_.Uniform3f(flashColor_, flashColor.x, flashColor.y, flashColor.z);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    gl_.DepthMask(GL_FALSE);
    gl_.Enable(GL_BLEND);
    gl_.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.BindVertexArray(vao_);
    gl_.DrawArrays(GL_TRIANGLES, 0, 3);
    gl_.BindVertexArray(0);
}

}  // namespace Engine
