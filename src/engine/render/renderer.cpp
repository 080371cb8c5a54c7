/*
 * Hands the fields of a material, and of the renderer holding it, to Fields under their names.
 */
#include "engine/render/renderer.h"

namespace sky {

void Material::reflect(Fields& f) {
  f("main_texture", main_texture);
  f("main_texture_offset", main_texture_offset);
  f("main_texture_scale", main_texture_scale);
  f("colour", colour);
}

void Renderer::reflect(Fields& f) {
  f("material", material);
  f("visible", visible);
}

}  // namespace sky
