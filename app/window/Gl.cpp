/*
 * Defines the function pointers listed in Gl.h, fills them by name through SDL, and turns pairs of
 * shader sources into programs. Load must succeed before BuildProgram runs, because every GL call
 * here goes through those pointers, which are null until then. Failures come back as false or 0
 * with a message in the caller's string, and BuildProgram first deletes the GL objects it has
 * made.
 */
#include "Gl.h"

#include <SDL.h>

namespace gl {

#define WINDOW_GL_DEFINE(type, name) type name = nullptr;
WINDOW_GL_FUNCTIONS(WINDOW_GL_DEFINE)
#undef WINDOW_GL_DEFINE

bool Load(std::string& error) {
#define WINDOW_GL_LOAD(type, name)                                    \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!name) {                                                      \
        error = "OpenGL function gl" #name " is missing";             \
        return false;                                                 \
    }
    WINDOW_GL_FUNCTIONS(WINDOW_GL_LOAD)
#undef WINDOW_GL_LOAD
    return true;
}

namespace {
GLuint Compile(GLenum kind, const char* source, std::string& error) {
    GLuint s = CreateShader(kind);
    ShaderSource(s, 1, &source, nullptr);
    CompileShader(s);
    GLint ok = 0;
    GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        GetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader: ") + log;
        DeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        DeleteShader(vs);
        return 0;
    }
    GLuint p = CreateProgram();
    AttachShader(p, vs);
    AttachShader(p, fs);
    LinkProgram(p);
    // A shader deleted while attached is only marked, and GL frees it along with the program, so
    // the program alone needs deleting later.
    DeleteShader(vs);
    DeleteShader(fs);
    GLint ok = 0;
    GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        GetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("program: ") + log;
        DeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace gl
