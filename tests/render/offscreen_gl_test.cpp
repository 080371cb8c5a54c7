// The off-screen context pictures and render tests draw into, and the shader programs' errors.

#include "desktop/offscreen_gl.h"

#include <gtest/gtest.h>

#include "render/gl_program.h"

namespace {

using skylance_desktop::OffscreenGl;

// Opens small off-screen contexts and checks what comes back from them: pixels, a refusal, or a
// shader error. The drawing case uses plain GL clears, so no shader is involved, and repeats with
// and without multisampling. A context that does not open leaves its reason in `error`.
TEST(OffscreenGl, ReadsBackWhatWasDrawnTopRowFirst) {
  std::string error;
  for (int samples : {0, 4}) {
    auto gl = OffscreenGl::open(64, 32, samples, error);
    ASSERT_TRUE(gl) << error;
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The top half red, drawn with a scissor in GL's bottom-up rows.
    glEnable(GL_SCISSOR_TEST);
    // Rows 16 to 31 counted from the bottom are the upper half of the picture.
    glScissor(0, 16, 64, 16);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The scissor also clips framebuffer blits, so it is turned off before reading back.
    glDisable(GL_SCISSOR_TEST);
    const std::vector<uint8_t> rgba = gl->read_rgba();
    ASSERT_EQ(rgba.size(), 64u * 32u * 4u);
    EXPECT_EQ(rgba[0], 255) << "samples " << samples;  // top-left red
    EXPECT_EQ(rgba[2], 0);
    // The first pixel of row 31, four bytes each: byte 7936.
    const size_t bottom = (31u * 64u) * 4u;
    EXPECT_EQ(rgba[bottom], 0) << "samples " << samples;  // bottom-left blue
    EXPECT_EQ(rgba[bottom + 2], 255);
  }
}

TEST(OffscreenGl, RefusesASizeTheRendererCannotDraw) {
  std::string error;
  EXPECT_FALSE(OffscreenGl::open(0, 10, 0, error));
  EXPECT_NE(error.find("0x10 picture is outside"), std::string::npos) << error;
  EXPECT_FALSE(OffscreenGl::open(1 << 20, 10, 0, error));
}

TEST(GlProgram, NamesTheProgramAndTheStageThatFails) {
  std::string error;
  auto gl = OffscreenGl::open(8, 8, 0, error);
  ASSERT_TRUE(gl) << error;
  const char* vertex = "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }\n";
  const char* fragment =
      "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";
  EXPECT_NO_THROW(skylance_render::GlProgram("plain", vertex, fragment));
  try {
    // The vertex shader is the one accepted above, so only the fragment stage can fail here.
    skylance_render::GlProgram("broken", vertex, "#version 300 es\nvoid main() { oops; }\n");
    ADD_FAILURE() << "a fragment shader that does not compile was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("'broken': the fragment shader does not compile"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
