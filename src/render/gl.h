#pragma once
// The one graphics interface the renderer draws through: OpenGL ES 3.0 with GLSL ES 3.00, which
// desktop drivers, the software rasteriser and WebGL 2 in a phone's browser all offer. Nothing
// desktop-only is used, so the same draw code runs in every host.

#include <GLES3/gl3.h>
