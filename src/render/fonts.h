#pragma once
// The interface's typeface, DejaVu Sans in its four styles, opened once per pixel size and kept.
// The folder is SKYLANCE_FONT_DIR from the environment when set, else the one fonts-dejavu-core
// installs.

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

namespace skylance_render {

class Fonts {
 public:
  // Throws std::runtime_error naming the file when the regular face cannot be opened. The other
  // styles fall back to the regular face.
  Fonts();
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // Never null. `pixels` is clamped to 4..400.
  TTF_Font* get(int pixels, bool bold = false, bool italic = false);

  static std::filesystem::path folder();

 private:
  std::filesystem::path file_of(bool bold, bool italic) const;

  std::filesystem::path folder_;
  std::map<std::tuple<int, bool, bool>, TTF_Font*> open_;
};

}  // namespace skylance_render
