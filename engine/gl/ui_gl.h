// GL entry points for the UI renderer (desktop GL 3.3 core; shaders stay
// GLES 3.0 compatible).
#pragma once
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
