#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform::desktop {

// The two steps every GL program of the window goes through. Each returns 0
// on failure, with the driver's log in `log`, and leaves nothing behind.

// A shader of `kind` (GL_VERTEX_SHADER, GL_FRAGMENT_SHADER) from `source`.
unsigned CompileShader(unsigned kind, const std::string& source, std::string& log);

// A program of the two shaders, which it deletes either way.
unsigned LinkProgram(unsigned vertex, unsigned fragment, std::string& log);

// The first lines of every shader: desktop GL 3.3 core, or OpenGL ES 3.0
// (WebGL 2), whose fragment shaders have no default float precision; mediump
// is what every ES 3.0 device offers.
std::string_view ShaderHeader(bool es);

// The whole of a shader file into `text`; false when `file` is not a
// regular file or cannot be read.
bool ReadShaderFile(const std::filesystem::path& file, std::string& text);

}  // namespace platform::desktop
