/*
 * Looks up rendered text by its string and full style, and rasterises it only on a miss. get()
 * marks an entry as used, and end_frame() clears the marks and destroys the textures that had
 * none, so it must run once a frame, after drawing. The cache owns the textures and must be
 * destroyed before its renderer.
 */
#include "render/text_cache.h"

namespace skylance_render {

TextCache::~TextCache() {
  for (auto& [key, e] : entries_)
    if (e.image.texture) SDL_DestroyTexture(e.image.texture);
}

TextImage TextCache::get(const std::string& text, const TextStyle& s) {
  if (text.empty()) return {};
  const Uint32 rgba = (Uint32(s.colour.r) << 24) | (Uint32(s.colour.g) << 16) |
                      (Uint32(s.colour.b) << 8) | s.colour.a;
  Key key{text, s.pixels, s.bold, s.italic, rgba, s.wrap, s.align};
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.used = true;
    return it->second.image;
  }
  TTF_Font* font = fonts_.get(s.pixels, s.bold, s.italic);
  // Glyphs are rendered opaque and the colour's alpha is applied to the texture afterwards, so it
  // counts once.
  const SDL_Color opaque{s.colour.r, s.colour.g, s.colour.b, 255};
  SDL_Surface* surface = nullptr;
  if (s.wrap > 0) {
    TTF_SetFontWrappedAlign(font, s.align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                  : s.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                 : TTF_WRAPPED_ALIGN_CENTER);
    surface =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), opaque, static_cast<Uint32>(s.wrap));
  } else {
    surface = TTF_RenderUTF8_Blended(font, text.c_str(), opaque);
  }
  TextImage image;
  if (surface) {
    image.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    image.width = surface->w;
    image.height = surface->h;
    SDL_FreeSurface(surface);
    if (image.texture) {
      SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureAlphaMod(image.texture, s.colour.a);
    }
  }
  // A failed render is stored too, as a null texture, so it is not retried while the text stays in
  // use.
  entries_[std::move(key)] = {image, true};
  return image;
}

SDL_Point TextCache::measure(const std::string& text, const TextStyle& s) {
  int w = 0, h = 0;
  // Measures a single line: wrap, alignment and colour play no part.
  if (!text.empty()) TTF_SizeUTF8(fonts_.get(s.pixels, s.bold, s.italic), text.c_str(), &w, &h);
  return {w, h};
}

void TextCache::end_frame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.used) {
      it->second.used = false;
      ++it;
      continue;
    }
    if (it->second.image.texture) SDL_DestroyTexture(it->second.image.texture);
    it = entries_.erase(it);
  }
}

}  // namespace skylance_render
