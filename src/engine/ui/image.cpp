#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object_world.h"

namespace sky {

namespace {
float clamp01(float v) {
  return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

void Image::set_fill_amount(float amount) {
  fill_amount = clamp01(amount);
}
float Image::fill() const {
  return clamp01(fill_amount);
}

void Image::reflect(Fields& f) {
  f("sprite", sprite);
  f("colour", colour);
  f("fill_amount", fill_amount);
  f("fill_method", fill_method);
  f("raycast_target", raycast_target);
  f.op("set_fill_amount", &Image::set_fill_amount);
}

bool Image::hit_test(glm::vec2 screen) const {
  if (!raycast_target || !over(screen)) return false;
  // Routing hands the press to the last component of an object that accepts it; the background
  // must not win it from a control that was added before it.
  for (const Component* c : object().components()) {
    if (c == this || !c->enabled || dynamic_cast<const Image*>(c)) continue;
    if (c->hit_test(screen)) return false;
  }
  return true;
}

}  // namespace sky
