/*
 * Compiles the two stages from text that ShaderSource::Compose prepares and links them into one
 * program. Both stages and the link report through a single log, which Build turns into the
 * caller's error. A program that fails to link is deleted at once and its handle reset to 0.
 */
#include "engine/render/GlProgram.h"

namespace Engine {

GlProgram::~GlProgram() {
    if (program_ != 0) {
        gl_.DeleteProgram(program_);
    }
}

GLuint GlProgram::Compile(GLenum stage, const std::string& text, std::string* log) {
    const GLuint shader = gl_.CreateShader(stage);
    const char* source = text.c_str();
    gl_.ShaderSource(shader, 1, &source, nullptr);
    gl_.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) {
        return shader;
    }
    char message[1024] = {};
    gl_.GetShaderInfoLog(shader, sizeof message, nullptr, message);
    *log = message;
    gl_.DeleteShader(shader);
    return 0;
}

bool GlProgram::Build(std::string_view name, GlslFlavor flavor, std::string_view vertex,
                      std::string_view fragment, std::string* error) {
    std::string log;
    const GLuint vs =
        Compile(GL_VERTEX_SHADER, ShaderSource::Compose(flavor, ShaderStage::Vertex, vertex), &log);
    // The fragment stage is skipped once the vertex stage has failed, so the log keeps the first
    // failure's message.
    const GLuint fs =
        vs ? Compile(GL_FRAGMENT_SHADER, ShaderSource::Compose(flavor, ShaderStage::Fragment, fragment), &log)
           : 0;
    if (vs && fs) {
        program_ = gl_.CreateProgram();
        gl_.AttachShader(program_, vs);
        gl_.AttachShader(program_, fs);
        gl_.LinkProgram(program_);
        GLint ok = GL_FALSE;
        gl_.GetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            char message[1024] = {};
            gl_.GetProgramInfoLog(program_, sizeof message, nullptr, message);
            log = message;
            gl_.DeleteProgram(program_);
            program_ = 0;
        }
    }
    // A linked program no longer needs its shader objects; GL frees a deleted shader once the
    // program it is attached to goes. A stage that failed has already been deleted in Compile and
    // is 0 here.
    if (vs) {
        gl_.DeleteShader(vs);
    }
    if (fs) {
        gl_.DeleteShader(fs);
    }
    if (program_ == 0 && error) {
        *error = std::string(name) + " shader: " + log;
    }
    return program_ != 0;
}

}  // namespace Engine
