/*
 * Paints the sky by turning each pixel back into a world direction and colouring it by elevation
 * and azimuth. Init builds the program, looks up its uniforms and creates the vertex array; it
 * must succeed before Draw is called. Draw then sets the uniforms, which are the only input that
 * varies, and issues one triangle. In the shader the layers go from back to front: gradient,
 * horizon band, clouds, far hills, near hills.
 */
#include "engine/render/SkyPass.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/render/FrameStats.h"
#include "engine/render/ShaderSource.h"

namespace Engine {
namespace {

// Elevation is the sine of the angle above the horizon; the shapes are sums of sines of the azimuth, so
// they stay put in the world as the camera turns.
constexpr std::string_view FRAGMENT = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
uniform vec3 uSky;
uniform vec3 uSilhouette;
out vec4 fragColor;
float Edge(float value) {
    float w = fwidth(value);
    return clamp(value / max(w, 1e-5) + 0.5, 0.0, 1.0);
}
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uEye);
    float up = dir.y;
    float around = atan(dir.z, dir.x);
    vec3 zenith = uSky * vec3(0.72, 0.80, 0.92);
    vec3 color = mix(uSky, zenith, smoothstep(0.0, 0.7, up));
    color = mix(color, vec3(1.0), 0.22 * exp(-abs(up) * 18.0));
    float puff = sin(around * 5.0 + 1.3) * sin(around * 11.0 - 0.4) + 0.35 * sin(around * 23.0);
    float cloud = smoothstep(0.2, 0.7, puff - abs(up - 0.16) * 9.0);
    color = mix(color, vec3(1.0), 0.45 * cloud);
    float farHills = 0.035 + 0.02 * sin(around * 3.0 + 0.7) + 0.012 * sin(around * 8.0 + 2.1)
                     + 0.006 * sin(around * 19.0);
    float nearHills = 0.012 + 0.016 * sin(around * 4.0 - 1.1) + 0.008 * sin(around * 11.0 + 0.3);
    color = mix(color, mix(uSilhouette, uSky, 0.72), Edge(farHills - up));
    color = mix(color, mix(uSilhouette, uSky, 0.55), Edge(nearHills - up));
    fragColor = vec4(color, 1.0);
}
)";

}  // namespace

SkyPass::SkyPass(const GlFunctions& gl) : gl_(gl), program_(gl) {}

// The array is still 0 if Init never ran or its build failed; otherwise the GL context must still
// be current here.
SkyPass::~SkyPass() {
    if (vao_ != 0) {
        gl_.DeleteVertexArrays(1, &vao_);
    }
}

bool SkyPass::Init(GlslFlavor flavor, std::string* error) {
    // The azimuth is multiplied by whole numbers in each sine of FRAGMENT, so clouds and hills
    // meet without a seam where atan jumps from pi to -pi. A fractional factor would show a
    // vertical cut there.
    if (!program_.Build("sky", flavor, ShaderSource::FullScreenVertex(), FRAGMENT, error)) {
        return false;
    }
    inverseViewProjection_ = program_.Uniform("uInverseViewProjection");
    eye_ = program_.Uniform("uEye");
    sky_ = program_.Uniform("uSky");
    silhouette_ = program_.Uniform("uSilhouette");
    // Core profiles draw only with a vertex array bound, even one without attributes.
    gl_.GenVertexArrays(1, &vao_);
    return true;
}

void SkyPass::Draw(const glm::mat4& viewProjection, const glm::vec3& eye, const glm::vec3& sky,
                   const glm::vec3& silhouette, FrameStats& stats) {
    program_.Use();
    // The shader unprojects a point on the far plane and subtracts the eye to get the view ray, so
    // the matrix must be invertible and include the camera's translation, with `eye` from the same
    // camera.
    gl_.UniformMatrix4fv(inverseViewProjection_, 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProjection)));
    gl_.Uniform3f(eye_, eye.x, eye.y, eye.z);
    gl_.Uniform3f(sky_, sky.x, sky.y, sky.z);
    gl_.Uniform3f(silhouette_, silhouette.x, silhouette.y, silhouette.z);
    // The depth function is not set here: the caller's must accept equal values, or the triangle
    // at depth 1 fails against a cleared buffer.
    gl_.DepthMask(GL_FALSE);
    gl_.Disable(GL_CULL_FACE);
    gl_.BindVertexArray(vao_);
    // The count of 3 belongs to FullScreenVertex, which derives its corners from the vertex ids 0
    // to 2.
    gl_.DrawArrays(GL_TRIANGLES, 0, 3);
    gl_.BindVertexArray(0);
    gl_.Enable(GL_CULL_FACE);
    gl_.DepthMask(GL_TRUE);
    stats.drawCalls++;
    stats.triangles++;
}

}  // namespace Engine
