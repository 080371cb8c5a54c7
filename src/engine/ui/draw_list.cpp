/*
 * Flattens the object tree into widgets paired with their screen rects, by a depth-first walk from
 * each root.
 */
#include "engine/ui/draw_list.h"

#include "engine/core/object_world.h"

namespace sky {

namespace {
void collect(const Object& o, std::vector<DrawItem>& out) {
  // Returning here skips the whole subtree, so children of an inactive object are not visited.
  if (!o.active()) return;
  for (const Component* c : o.components()) {
    const auto* w = dynamic_cast<const Widget*>(c);
    if (!w || !w->enabled) continue;
    if (auto rect = w->screen_rect()) out.push_back({w, *rect});
  }
  for (const auto& child : o.children())
    if (const Object* ch = child.get()) collect(*ch, out);
}
}  // namespace

std::vector<DrawItem> draw_list(const ObjectWorld& world) {
  std::vector<DrawItem> out;
  for (const Object* root : world.roots()) collect(*root, out);
  return out;
}

}  // namespace sky
