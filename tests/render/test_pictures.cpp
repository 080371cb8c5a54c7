#include "test_pictures.h"

#include <cstdlib>
#include <filesystem>

// Static, so that the host's own PNG writer (if it links the same library) never clashes.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace render_test {

Pixels read_pixels(const skylance_desktop::OffscreenGl& gl) {
  return {gl.width(), gl.height(), gl.read_rgba()};
}

std::string keep_picture(const Pixels& p, const std::string& name) {
  const char* folder = std::getenv("SKYLANCE_TEST_PICTURES");
  if (!folder || !*folder) return {};
  std::filesystem::create_directories(folder);
  std::string base = name;
  for (char& c : base)
    if (c == ' ' || c == '/') c = '_';
  const std::string file = (std::filesystem::path(folder) / (base + ".png")).string();
  if (!stbi_write_png(file.c_str(), p.width, p.height, 4, p.rgba.data(), p.width * 4)) return {};
  return file;
}

}  // namespace render_test
