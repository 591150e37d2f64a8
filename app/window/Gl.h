/*
 * Keeps the window's set of OpenGL functions in one macro list, so that declaring, defining and
 * loading them cannot drift apart. Here the list is expanded into extern pointers; Gl.cpp expands
 * it again for their definitions and once more inside Load. Load has to return true before the
 * pointers are used, since a call through a null pointer is undefined behaviour. BuildProgram uses
 * the shader and program entries of the same list, so it too depends on Load.
 */
#pragma once
// The OpenGL 3.3 core functions the window uses, loaded through SDL at start-up (no GL library is
// linked). Called as gl::Clear(...), gl::DrawElementsInstanced(...).
#include <GL/glcorearb.h>

#include <string>

// Each entry pairs a pointer type from glcorearb.h with the function's name less its gl prefix;
// Load puts the prefix back, so Clear is looked up as glClear. A new function needs only a new
// entry here, but every entry is required: one that cannot be found makes Load fail. The type must
// belong to the name, because Load casts the address to it unchecked. Each line but the last ends
// in a backslash, and a line comment inside the list would swallow the entries after it.
#define WINDOW_GL_FUNCTIONS(X)                                   \
    X(PFNGLGETSTRINGPROC, GetString)                             \
    X(PFNGLGETERRORPROC, GetError)                               \
    X(PFNGLVIEWPORTPROC, Viewport)                               \
    X(PFNGLCLEARCOLORPROC, ClearColor)                           \
    X(PFNGLCLEARPROC, Clear)                                     \
    X(PFNGLENABLEPROC, Enable)                                   \
    X(PFNGLDISABLEPROC, Disable)                                 \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                             \
    X(PFNGLCULLFACEPROC, CullFace)                               \
    X(PFNGLFRONTFACEPROC, FrontFace)                             \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                             \
    X(PFNGLDEPTHMASKPROC, DepthMask)                             \
    X(PFNGLCOLORMASKPROC, ColorMask)                             \
    X(PFNGLCREATESHADERPROC, CreateShader)                       \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                       \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                     \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                         \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)               \
    X(PFNGLDELETESHADERPROC, DeleteShader)                       \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                     \
    X(PFNGLATTACHSHADERPROC, AttachShader)                       \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                         \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                       \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)             \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                     \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                           \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)           \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)               \
    X(PFNGLUNIFORM3FVPROC, Uniform3fv)                           \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                           \
    X(PFNGLUNIFORM1FVPROC, Uniform1fv)                           \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                             \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                             \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                             \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                             \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                 \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                 \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)           \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                           \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                           \
    X(PFNGLBUFFERDATAPROC, BufferData)                           \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                     \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                     \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)         \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray) \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)         \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)     \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                           \
    X(PFNGLGENTEXTURESPROC, GenTextures)                         \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                         \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                   \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                           \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                     \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                     \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                         \
    X(PFNGLREADBUFFERPROC, ReadBuffer)                           \
    X(PFNGLREADPIXELSPROC, ReadPixels)

namespace gl {
// The entry for Clear becomes a declaration of an extern PFNGLCLEARPROC named Clear. Without
// extern, every source file including this header would define its own pointers, and the linker
// would reject the duplicates.
#define WINDOW_GL_DECLARE(type, name) extern type name;
WINDOW_GL_FUNCTIONS(WINDOW_GL_DECLARE)
#undef WINDOW_GL_DECLARE

// Loads every function through SDL_GL_GetProcAddress; on a miss, names it in `error`.
bool Load(std::string& error);

// A compiled and linked program, or 0 with the compiler's message in `error`.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);
}  // namespace gl
