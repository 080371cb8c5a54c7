/*
 * Opens font faces on demand and keeps them in a map that owns the handles until destruction. The
 * constructor's probe of the regular face at size 16 is the last resort that get() relies on.
 */
#include "render/fonts.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace skylance_render {

Fonts::Fonts() : folder_(folder()) {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
  const std::filesystem::path regular = file_of(false, false);
  TTF_Font* probe = TTF_OpenFont(regular.c_str(), 16);
  if (!probe) {
    // The destructor does not run for a constructor that throws, so the library is shut down here.
    TTF_Quit();
    throw std::runtime_error("cannot open the font " + regular.string() + ": " + TTF_GetError() +
                             " (install fonts-dejavu-core, or set SKYLANCE_FONT_DIR)");
  }
  open_[{16, false, false}] = probe;
}

Fonts::~Fonts() {
  // Fonts must be closed while the library is still running, so this comes before TTF_Quit.
  for (auto& [key, font] : open_) TTF_CloseFont(font);
  TTF_Quit();
}

std::filesystem::path Fonts::folder() {
  // A variable that is set but empty counts as not set.
  if (const char* dir = std::getenv("SKYLANCE_FONT_DIR"); dir && *dir) return dir;
  return SKYLANCE_FONT_DIR;
}

std::filesystem::path Fonts::file_of(bool bold, bool italic) const {
  const char* name = bold && italic ? "DejaVuSans-BoldOblique.ttf"
                     : bold         ? "DejaVuSans-Bold.ttf"
                     : italic       ? "DejaVuSans-Oblique.ttf"
                                    : "DejaVuSans.ttf";
  return folder_ / name;
}

TTF_Font* Fonts::get(int pixels, bool bold, bool italic) {
  pixels = std::clamp(pixels, 4, 400);
  const auto key = std::make_tuple(pixels, bold, italic);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(file_of(bold, italic).c_str(), pixels);
  // A missing style is drawn in the regular face, which the constructor proved is there.
  if (!font) font = TTF_OpenFont(file_of(false, false).c_str(), pixels);
  // Ends after one more call, because the probe is already stored under size 16, regular.
  if (!font) return get(16);
  open_[key] = font;
  return font;
}

}  // namespace skylance_render
