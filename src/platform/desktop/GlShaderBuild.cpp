/*
 * Turns shader source into GL objects in two steps: CompileShader makes one stage per call, and
 * the ids it returns go into LinkProgram, which uses them up.
 */
#include "platform/desktop/GlShaderBuild.h"

#include "platform/desktop/GlApi.h"

namespace platform::desktop {

unsigned CompileShader(unsigned kind, const std::string& source, std::string& log) {
    const char* text = source.c_str();
    const unsigned shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char info[2048] = {};
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    log = info;
    glDeleteShader(shader);
    return 0;
}

unsigned LinkProgram(unsigned vertex, unsigned fragment, std::string& log) {
    const unsigned program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here and goes when the program does, so this
    // is fine after linking; the caller's two ids are spent even if the link failed.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    char info[2048] = {};
    glGetProgramInfoLog(program, sizeof info, nullptr, info);
    log = info;
    glDeleteProgram(program);
    return 0;
}

}  // namespace platform::desktop
