#pragma once

#include <string>

namespace platform::desktop {

// The two steps every GL program of the window goes through. Each returns 0
// on failure, with the driver's log in `log`, and leaves nothing behind.

// A shader of `kind` (GL_VERTEX_SHADER, GL_FRAGMENT_SHADER) from `source`.
unsigned CompileShader(unsigned kind, const std::string& source, std::string& log);

// A program of the two shaders, which it deletes either way.
unsigned LinkProgram(unsigned vertex, unsigned fragment, std::string& log);

}  // namespace platform::desktop
