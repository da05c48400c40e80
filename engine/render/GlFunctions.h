/*
 * Holds the renderer's GL entry points as a table of function pointers generated from one macro
 * list. DRIFT_GL_FUNCTIONS applies the macro it is given to each (type, name) row, so the members
 * declared here and the lookups in Load come from the same rows and cannot drift apart. Load has
 * to succeed, with the GL context ready, before the members are called, and StreamData itself goes
 * through BufferData and BufferSubData. GlMeshStore and GlProgram keep only a reference to this
 * table and delete their GL objects through it, so it must outlive them.
 */
#pragma once

// Internal to the renderer: include only from engine/render sources, never from a public header.

#ifdef __EMSCRIPTEN__
// WebGL 2 is GLES 3.0, whose header declares every entry point below under the same names.
#include <GLES3/gl3.h>
#else
#include <GL/glcorearb.h>
#endif

#include <string>

namespace Engine {

// The GL entry points the renderer uses, as (type, name) pairs. Core 3.3 and GLES 3.0 share all of them.
#define DRIFT_GL_FUNCTIONS(X)                                                  \
    X(PFNGLGETSTRINGPROC, GetString)                                           \
    X(PFNGLGETERRORPROC, GetError)                                             \
    X(PFNGLVIEWPORTPROC, Viewport)                                             \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                         \
    X(PFNGLCLEARPROC, Clear)                                                   \
    X(PFNGLENABLEPROC, Enable)                                                 \
    X(PFNGLDISABLEPROC, Disable)                                               \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                           \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                           \
    X(PFNGLCULLFACEPROC, CullFace)                                             \
    X(PFNGLFRONTFACEPROC, FrontFace)                                           \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                                           \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                           \
    X(PFNGLSCISSORPROC, Scissor)                                               \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                       \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                         \
    X(PFNGLFINISHPROC, Finish)                                                 \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                               \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                         \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                               \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                         \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                   \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                         \
    X(PFNGLBUFFERDATAPROC, BufferData)                                         \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                   \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)               \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                       \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                     \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)                   \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                       \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                       \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                               \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                         \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                               \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)               \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                 \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                             \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                       \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                             \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                       \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample) \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                               \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                         \
    X(PFNGLCREATESHADERPROC, CreateShader)                                     \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                     \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                     \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                   \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                       \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                             \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                   \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                   \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                     \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                       \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                     \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                           \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                         \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                         \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                           \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                           \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                           \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                           \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                           \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)                             \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                             \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                       \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                 \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                       \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                   \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                         \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                                   \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                   \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)

/// The GL functions of the current context, loaded by name.
struct GlFunctions {
// Turns one row into one pointer member: X(PFNGLCLEARPROC, Clear) becomes `PFNGLCLEARPROC Clear =
// nullptr;`. The name carries no gl prefix; Load puts it back when it builds the string for the
// loader, here "glClear". A new row therefore needs the exact GL spelling after the prefix, and a
// pointer type that both the desktop and the GLES header define. Until Load reaches a member it
// stays null, so calling it earlier would jump through a null pointer.
#define DRIFT_GL_MEMBER(type, name) type name = nullptr;
    // Declares the whole table, one member per row; the helper macro ends in its own semicolon, so
    // the list needs no separators. The helper is undefined right after use to keep it out of the
    // including sources, but the list macro stays defined because Load expands it again with a
    // different helper. Row order is also lookup order: if several functions are missing, the
    // error names the one listed first, the rows above it are already filled, and the rows below
    // it have not been looked up.
    DRIFT_GL_FUNCTIONS(DRIFT_GL_MEMBER)
#undef DRIFT_GL_MEMBER

    /// Fills every entry point through `loader`; on a missing one returns false and names it in `error`.
    bool Load(void* (*loader)(const char* name), std::string* error);
    /// Writes `bytes` of `data` to the start of the buffer bound to `target`, re-specifying the buffer
    /// only when it is smaller than that; `capacity` is its size in bytes, kept by the caller.
    void StreamData(GLenum target, const void* data, size_t bytes, size_t& capacity) const;
};

}  // namespace Engine
