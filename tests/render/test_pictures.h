#pragma once
// The render tests' pictures, for a person to look at: with SKYLANCE_TEST_PICTURES naming a
// folder, each picture a test reads back is also written there as NAME.png. Without it, nothing
// is written.

#include <string>

#include "desktop/offscreen_gl.h"
#include "pixels.h"

namespace render_test {

// What the off-screen context holds now.
Pixels read_pixels(const skylance_desktop::OffscreenGl& gl);
// Writes the picture when the variable is set; the file's path, or empty.
std::string keep_picture(const Pixels& pixels, const std::string& name);

}  // namespace render_test
