#pragma once

// The OpenGL functions the window's renderer calls: the desktop's GL 3.3
// core (or ES 3.0) through the system's prototypes, and in the browser
// WebGL 2, which Emscripten offers as OpenGL ES 3.0. The renderer keeps to
// what both have; the one call ES spells differently is mapped here.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
inline void glClearDepth(double depth) { glClearDepthf(static_cast<float>(depth)); }
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif
