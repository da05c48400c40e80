#include "engine/render/ScreenOverlayPass.h"

#include "engine/core/Mathf.h"
#include "engine/render/FrameStats.h"
#include "engine/render/ShaderSource.h"

#include <cmath>

namespace Engine {
namespace {

// Radii are elliptical, 1 at the middle of each screen edge, so the clear middle keeps its share of a
// portrait or a landscape screen alike; directions are true on screen, so streaks point at the middle.
// The screen is cut into thin wedges around the middle; each wedge sends one streak outwards at a speed
// of its own, and for each pass a hash decides whether it shows, so more wedges show as the amount grows.
// Every streak is a thin quad made from gl_VertexID alone, so only the streaks' own pixels are shaded;
// a hidden one collapses to a point. Output is premultiplied.
constexpr std::string_view LINES_VERTEX = R"(
uniform vec2 uHalfSize;
uniform float uSeconds;
uniform float uSpeedLines;
out float vAcross;
out float vAlong;
out float vRadius;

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

void main() {
    uint wedge = uint(gl_VertexID / 6);
    int corner = gl_VertexID % 6;
    float along = (corner == 1 || corner == 2 || corner == 4) ? 1.0 : 0.0;
    float side = (corner == 2 || corner == 4 || corner == 5) ? 1.0 : -1.0;
    float rate = 1.4 + 1.6 * Hash(wedge * 4u + 1u);
    float span = 0.16 + 0.24 * Hash(wedge * 4u + 2u);
    float pass = uSeconds * rate + Hash(wedge * 4u + 3u);
    float shown = step(Hash(wedge * 2654435761u + uint(pass) * 40503u), 0.2 + 0.55 * uSpeedLines);
    float angle = (float(wedge) + 0.5 + 0.6 * (Hash(wedge * 4u) - 0.5)) / WEDGES * TAU;
    vec2 direction = vec2(cos(angle), sin(angle));
    float head = mix(CLEAR, FAR, fract(pass));
    vRadius = head - span * (1.0 - along);
    vAlong = along;
    // Half a line's width and a pixel more for the smoothed edge.
    vAcross = side * (1.4 + 0.0016 * uHalfSize.y);
    vec2 pixels = direction * vRadius / length(direction / uHalfSize) + vec2(-direction.y, direction.x) * vAcross;
    gl_Position = vec4(shown * pixels / uHalfSize, 0.0, 1.0);
}
)";

constexpr std::string_view LINES_FRAGMENT = R"(
in float vAcross;
in float vAlong;
in float vRadius;
uniform vec2 uHalfSize;
uniform float uSpeedLines;
out vec4 fragColor;

const float CLEAR = 0.52;

void main() {
    float halfWidth = 0.4 + 0.0016 * uHalfSize.y;
    float across = 1.0 - smoothstep(halfWidth - 0.6, halfWidth + 0.6, abs(vAcross));
    // Brightest two thirds of the way to the head, gone at both ends.
    float body = vAlong * vAlong * (1.0 - vAlong) * 6.75;
    float edge = smoothstep(CLEAR, CLEAR + 0.4, vRadius);
    float lines = 0.6 * uSpeedLines * edge * body * across;
    fragColor = vec4(vec3(lines), lines);
}
)";

constexpr std::string_view FLASH_FRAGMENT = R"(
in vec2 vNdc;
uniform float uFlash;
uniform vec3 uFlashColor;
out vec4 fragColor;
void main() {
    float rim = smoothstep(0.35, 1.35, length(vNdc));
    float flash = uFlash * (0.04 + 0.5 * rim * rim);
    fragColor = vec4(flash * uFlashColor, flash);
}
)";

/// Streaks, one quad each.
constexpr int WEDGES = 90;

}  // namespace

ScreenOverlayPass::ScreenOverlayPass(const GlFunctions& gl) : gl_(gl), lines_(gl), flash_(gl) {}

ScreenOverlayPass::~ScreenOverlayPass() {
    if (vao_ != 0) {
        gl_.DeleteVertexArrays(1, &vao_);
    }
}

bool ScreenOverlayPass::Init(GlslFlavor flavor, std::string* error) {
    if (!lines_.Build("speed lines", flavor, LINES_VERTEX, LINES_FRAGMENT, error) ||
        !flash_.Build("screen flash", flavor, ShaderSource::FullScreenVertex(), FLASH_FRAGMENT, error)) {
        return false;
    }
    linesU_ = {lines_.Uniform("uHalfSize"), lines_.Uniform("uSeconds"), lines_.Uniform("uSpeedLines")};
    flashU_ = {flash_.Uniform("uFlash"), flash_.Uniform("uFlashColor")};
    // Core profiles draw only with a vertex array bound, even one without attributes.
    gl_.GenVertexArrays(1, &vao_);
    return true;
}

void ScreenOverlayPass::Draw(const Camera::Overlay& overlay, float seconds, int width, int height,
                             FrameStats& stats) {
    const float lines = Mathf::Clamp01(overlay.speedLines);
    const float flash = Mathf::Clamp01(overlay.flash);
    if ((lines <= 0.0f && flash <= 0.0f) || width <= 0 || height <= 0) {
        return;
    }
    Begin();
    if (flash > 0.0f) {
        DrawFlash(flash, glm::clamp(overlay.flashColor, glm::vec3(0.0f), glm::vec3(1.0f)));
        stats.drawCalls++;
        stats.triangles++;
    }
    if (lines > 0.0f) {
        DrawLines(lines, seconds, width, height);
        stats.drawCalls++;
        stats.triangles += 2 * WEDGES;
    }
    gl_.BindVertexArray(0);
}

void ScreenOverlayPass::WarmUp(FrameStats& stats) {
    gl_.Viewport(0, 0, 1, 1);
    Begin();
    DrawFlash(1.0f, glm::vec3(1.0f));
    DrawLines(1.0f, 0.0f, 1, 1);
    gl_.BindVertexArray(0);
    stats.warmUpDraws += 2;
}

void ScreenOverlayPass::Begin() const {
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    gl_.DepthMask(GL_FALSE);
    gl_.Enable(GL_BLEND);
    gl_.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.BindVertexArray(vao_);
}

void ScreenOverlayPass::DrawFlash(float flash, const glm::vec3& color) const {
    flash_.Use();
    gl_.Uniform1f(flashU_.flash, flash);
    gl_.Uniform3f(flashU_.color, color.x, color.y, color.z);
    gl_.DrawArrays(GL_TRIANGLES, 0, 3);
}

void ScreenOverlayPass::DrawLines(float lines, float seconds, int width, int height) const {
    lines_.Use();
    gl_.Uniform2f(linesU_.halfSize, 0.5f * static_cast<float>(width), 0.5f * static_cast<float>(height));
    // Kept under an hour, where the shader's floats still tell one frame from the next.
    gl_.Uniform1f(linesU_.seconds, std::isfinite(seconds) ? std::fmod(seconds, 3600.0f) : 0.0f);
    gl_.Uniform1f(linesU_.amount, lines);
    gl_.DrawArrays(GL_TRIANGLES, 0, 6 * WEDGES);
}

}  // namespace Engine
