/*
 * Checks how a shader's full text comes about: the context's version string picks a GLSL flavour,
 * and Compose puts that flavour's prelude before a body. The bodies hold neither a version nor a
 * precision line, so one source can serve both flavours.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/render/ShaderSource.h"

namespace Engine {
namespace {

// Strings that begin with "OpenGL ES" give Es300, for 3.2 as well as 3.0; a leading number means
// desktop, and 4.5 still gets the 330 flavour.
TEST(ShaderSourceTest, FlavourFollowsTheContextVersionString) {
    struct Case {
        const char* version;
        GlslFlavor flavor;
    } cases[] = {
        {"4.5 (Core Profile) Mesa 22.3.6", GlslFlavor::Desktop330},
        {"3.3.0 NVIDIA 535.54", GlslFlavor::Desktop330},
        {"OpenGL ES 3.0 Mesa 22.3.6", GlslFlavor::Es300},
        {"OpenGL ES 3.2 v1.r32p1", GlslFlavor::Es300},
        {"", GlslFlavor::Desktop330},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShaderSource::FlavorFor(c.version), c.flavor) << c.version;
    }
}

TEST(ShaderSourceTest, PreludeStartsEveryShaderAndGivesGlesFragmentsAPrecision) {
    const std::string body = "void main() {}\n";
    const std::string desktop = ShaderSource::Compose(GlslFlavor::Desktop330, ShaderStage::Fragment, body);
    const std::string esVertex = ShaderSource::Compose(GlslFlavor::Es300, ShaderStage::Vertex, body);
    const std::string esFragment = ShaderSource::Compose(GlslFlavor::Es300, ShaderStage::Fragment, body);
    EXPECT_TRUE(desktop.starts_with("#version 330 core\n"));
    EXPECT_TRUE(esVertex.starts_with("#version 300 es\n"));
    // GLSL ES has no default float precision in fragment shaders, while vertex shaders have one.
    // The version must still come first.
    EXPECT_TRUE(esFragment.starts_with("#version 300 es\nprecision highp float;"));
    EXPECT_EQ(desktop.find("precision"), std::string::npos);
    EXPECT_TRUE(esFragment.ends_with(body));
}

TEST(ShaderSourceTest, BodiesLeaveTheVersionToThePrelude) {
    for (std::string_view body : {ShaderSource::LitVertex(), ShaderSource::LitFragment(),
                                  ShaderSource::SpriteVertex(), ShaderSource::SpriteFragment()}) {
        // A second version line would land after the prelude, where GLSL does not allow it.
        EXPECT_EQ(body.find("#version"), std::string_view::npos);
        EXPECT_EQ(body.find("precision"), std::string_view::npos);
        // Desktop-only built-ins that GLSL ES 3.00 lacks.
        EXPECT_EQ(body.find("gl_FragColor"), std::string_view::npos);
        EXPECT_EQ(body.find("texture2D"), std::string_view::npos);
    }
}

}  // namespace
}  // namespace Engine
