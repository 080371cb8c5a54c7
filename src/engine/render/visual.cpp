/*
 * Checks the shape name against a fixed list and stamps creation and hits with the game clock,
 * from which their ages are computed.
 */
#include "engine/render/visual.h"

#include <array>

namespace sky {

namespace {
constexpr std::array<std::string_view, 5> kShapes{"box", "sphere", "capsule", "quad", "none"};
}

bool Visual::is_known_shape(std::string_view s) {
  for (std::string_view k : kShapes)
    if (k == s) return true;
  return false;
}

void Visual::flash() {
  flashed_at_ = time().game_clock;
}

void Visual::reflect(Fields& f) {
  f("shape", shape);
  f("model", model);
  f("size", size);
  f("colour", colour);
}

void Visual::on_create() {
  // Stamped before the shape check returns, so every created Visual gets its time.
  created_at_ = time().game_clock;
  if (is_known_shape(shape)) return;
  log().error("Visual on '" + object().path() + "': unknown shape '" + shape +
              "' (box, sphere, capsule, quad or none); drawn as none");
}

void flash_visual(Object& object) {
  // Starts at the object itself, so its own Visual wins over a parent's.
  for (Object* o = &object; o; o = o->parent().get())
    if (auto* visual = o->get<Visual>()) {
      visual->flash();
      return;
    }
}

}  // namespace sky
