#pragma once
// What the renderer draws, in order: the widgets of active objects, walking the hierarchy in
// pre-order (a parent before its children, siblings in order, roots in creation order) and an
// object's widgets in component order. Later items are drawn over earlier ones, which is also the
// order in which presses are routed (the last item under a pointer takes it).

#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/widget.h"

namespace sky {

class ObjectWorld;

struct DrawItem {
  const Widget* widget;  // valid until the end of the tick
  UiRect rect;           // screen pixels
};

// Enabled widgets with a RectTransform on active objects; templates are never drawn.
std::vector<DrawItem> draw_list(const ObjectWorld& world);

}  // namespace sky
