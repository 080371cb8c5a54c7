#pragma once
// Rendered text as textures, kept while they are drawn: a label that reads the same from one
// frame to the next is rasterised once. Whatever a frame did not draw is released at its end.

#include <SDL.h>

#include <map>
#include <string>
#include <tuple>

#include "render/fonts.h"

namespace skylance_render {

struct TextStyle {
  int pixels = 16;
  bool bold = false;
  bool italic = false;
  SDL_Color colour{255, 255, 255, 255};
  int wrap = 0;   // pixels; 0 for one line
  int align = 1;  // of wrapped lines: 0 left, 1 centre, 2 right
};

struct TextImage {
  SDL_Texture* texture = nullptr;  // null for empty text; valid until end_frame() drops it
  int width = 0, height = 0;       // pixels
};

class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, Fonts& fonts) : renderer_(renderer), fonts_(fonts) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  TextImage get(const std::string& text, const TextStyle& style);
  // The size without drawing, for laying out runs of rich text.
  SDL_Point measure(const std::string& text, const TextStyle& style);
  // Drops what was not used since the last call.
  void end_frame();

 private:
  using Key = std::tuple<std::string, int, bool, bool, Uint32, int, int>;
  struct Entry {
    TextImage image;
    bool used = true;
  };
  SDL_Renderer* renderer_;
  Fonts& fonts_;
  std::map<Key, Entry> entries_;
};

}  // namespace skylance_render
