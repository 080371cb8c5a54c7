/*
 * Checks the shape name against a fixed list at creation and only logs a mismatch, leaving the
 * stored name unchanged.
 */
#include "engine/render/visual.h"

#include <array>

namespace sky {

namespace {
// The message in on_create() spells out these names again, so change both together.
constexpr std::array<std::string_view, 5> kShapes{"box", "sphere", "capsule", "quad", "none"};
}

bool Visual::is_known_shape(std::string_view s) {
  for (std::string_view k : kShapes)
    if (k == s) return true;
  return false;
}

void Visual::reflect(Fields& f) {
  f("shape", shape);
  f("size", size);
  f("colour", colour);
}

void Visual::on_create() {
  if (is_known_shape(shape)) return;
  log().error("Visual on '" + object().path() + "': unknown shape '" + shape +
              "' (box, sphere, capsule, quad or none); drawn as none");
}

}  // namespace sky
