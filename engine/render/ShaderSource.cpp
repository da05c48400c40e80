/*
 * Holds the renderer's GLSL texts and turns each into a source the context can compile. FlavorFor
 * picks the dialect from the version string, and Compose puts the matching prelude before a body,
 * so the bodies carry no #version line of their own. A vertex and a fragment body link by their
 * out and in names, which must change together. No state is kept and no GL call is made here.
 */
#include "engine/render/ShaderSource.h"

namespace Engine {

// Only the prefix is tested, so every other string, an empty one included, selects the desktop
// dialect.
GlslFlavor ShaderSource::FlavorFor(std::string_view glVersion) {
    return glVersion.starts_with("OpenGL ES") ? GlslFlavor::Es300 : GlslFlavor::Desktop330;
}

// GLSL lets nothing but comments and white space stand before #version, so the prelude is built
// first and the body appended last.
std::string ShaderSource::Compose(GlslFlavor flavor, ShaderStage stage, std::string_view body) {
    std::string text;
    if (flavor == GlslFlavor::Es300) {
        text = "#version 300 es\n";
        // Vertex shaders default to highp already; fragment shaders have no default float precision.
        if (stage == ShaderStage::Fragment) {
            // Without its line here, sampler2D would fall back to lowp on GLES.
            text += "precision highp float;\nprecision mediump sampler2D;\n";
        }
    } else {
        text = "#version 330 core\n";
    }
    text += body;
    return text;
}

// A mat4 attribute fills four locations, so aModel takes 3 to 6 and aColor starts at 7. For a
// mirror of scale (-1, 1, 1) the cofactor matrix is diag(1, -1, -1); the sign of -1 turns it into
// diag(-1, 1, 1), so an upward normal still points up.
std::string_view ShaderSource::LitVertex() {
    return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // The cofactor matrix is the inverse transpose times the determinant: normals stay upright under any
    // scale, and the determinant's sign undoes a mirror.
    mat3 m = mat3(aModel);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vNormal = cofactor * aNormal * sign(dot(m[0], cofactor[0]));
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";
}

// uToLight is used as it comes and must have unit length. The order matters: emission and
// highlight are added before both fogs, so they fade with the surface, while alpha is left
// unfogged. With uVerticalFog (0, 10), a point at height 2.5 keeps a quarter of its own colour.
// The two ends of uFogRange must differ, as their difference is a divisor.
std::string_view ShaderSource::LitFragment() {
    return R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uEmission;
uniform vec2 uSpecular;
uniform float uUnlit;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec2 uVerticalFog;
uniform vec3 uVerticalFogColor;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(uTexture, vUv) * vColor;
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, uToLight), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 lit = albedo.rgb * (ambient + uLightColor * diffuse);
    vec3 color = mix(lit, albedo.rgb, uUnlit) + uEmission;
    // Branching on the strength keeps a surface without a highlight exactly as it was.
    if (uSpecular.x > 0.0) {
        vec3 halfway = normalize(uToLight + normalize(uCameraPosition - vWorld));
        color += uLightColor * (uSpecular.x * pow(max(dot(n, halfway), 0.0), uSpecular.y));
    }
    // Off (min >= max) the range is empty and the step leaves the colour alone.
    float height = uVerticalFog.y > uVerticalFog.x
        ? clamp((vWorld.y - uVerticalFog.x) / (uVerticalFog.y - uVerticalFog.x), 0.0, 1.0) : 1.0;
    color = mix(uVerticalFogColor, color, height);
    float fog = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor, fog), albedo.a);
}
)";
}

// vWorld is passed on so that the fragment stage can measure the fog distance.
std::string_view ShaderSource::SpriteVertex() {
    return R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";
}

// Alpha falls as (1 - r²)²: at uv (0.5, 0) it is 0.75² = 0.5625, and at a quad's corners, where r²
// is 2, the clamp makes it 0.
std::string_view ShaderSource::SpriteFragment() {
    return R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    // uv runs -1..1 across a sprite and stays 0 on ribbons, which therefore keep their full alpha.
    float edge = clamp(1.0 - dot(vUv, vUv), 0.0, 1.0);
    edge *= edge;
    float fog = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    fragColor = vec4(mix(vColor.rgb, uFogColor, fog), vColor.a * edge);
}
)";
}

// Vertex ids 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), a triangle that contains
// the whole -1..1 square. With z equal to w the depth is 1, so against a buffer cleared to 1 it
// passes only a depth test that accepts equal values.
std::string_view ShaderSource::FullScreenVertex() {
    return R"(
out vec2 vNdc;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vNdc = corner;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";
}

}  // namespace Engine
