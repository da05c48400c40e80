#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// Which GLSL dialect a context takes. Every shader is written once in the common subset of GLSL 3.30
/// and GLSL ES 3.00; only the first lines differ.
enum class GlslFlavor { Desktop330, Es300 };
enum class ShaderStage { Vertex, Fragment };

/// The renderer's shader texts and the prelude that makes one source compile on desktop GL and GLES.
class ShaderSource {
public:
    /// The dialect for a context whose GL_VERSION string is `glVersion` ("OpenGL ES 3.0 ..." is GLES).
    static GlslFlavor FlavorFor(std::string_view glVersion);
    /// `body` preceded by the version line of `flavor` and, on GLES, default precisions for `stage`.
    static std::string Compose(GlslFlavor flavor, ShaderStage stage, std::string_view body);

    /// Meshes drawn as instances (model matrix and colour per instance): one directional light,
    /// hemisphere ambient, emission, an optional specular highlight, distance fog.
    static std::string_view LitVertex();
    static std::string_view LitFragment();
    /// Particles and trails: pre-built world-space vertices with colour; round soft sprites when the
    /// uv asks for it, fogged like meshes.
    static std::string_view SpriteVertex();
    static std::string_view SpriteFragment();
    /// One triangle over the whole screen at the far plane, from gl_VertexID alone (no vertex buffer);
    /// passes vNdc, the position in normalised device coordinates. Passes that draw over everything
    /// turn the depth test off.
    static std::string_view FullScreenVertex();
};

}  // namespace Engine
