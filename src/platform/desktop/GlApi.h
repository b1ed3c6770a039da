#pragma once

// The OpenGL functions the window's renderer calls: the desktop's GL 3.3
// core (or ES 3.0) through the system's prototypes, and in the browser
// WebGL 2, which Emscripten offers as OpenGL ES 3.0. The renderer keeps to
// what GL 3.3 core and ES 3.0 both have, on either kind of context: the
// desktop may run an ES context too (DesktopWindow::Settings::es).
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif
