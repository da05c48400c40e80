#pragma once

// Internal to the renderer.

#include <string>
#include <string_view>

#include "engine/render/GlFunctions.h"
#include "engine/render/ShaderSource.h"

namespace Engine {

/// A linked vertex + fragment shader program, freed with this object.
class GlProgram {
public:
    explicit GlProgram(const GlFunctions& gl) : gl_(gl) {}
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles both stages for `flavor` and links them; on failure returns false with the compiler's
    /// message, prefixed by `name`, in `error`.
    bool Build(std::string_view name, GlslFlavor flavor, std::string_view vertex, std::string_view fragment,
               std::string* error);
    void Use() const { gl_.UseProgram(program_); }
    GLint Uniform(const char* name) const { return gl_.GetUniformLocation(program_, name); }

private:
    GLuint Compile(GLenum stage, const std::string& text, std::string* log);

    const GlFunctions& gl_;
    GLuint program_ = 0;
};

}  // namespace Engine
