// Pointer routing: events queued between ticks, a press taken by the top-most component that
// accepts it, drags and the release delivered to that owner.

#include <algorithm>

#include "engine/core/object_world.h"

namespace sky {

void ObjectWorld::pointer_down(int id, glm::vec2 s) {
  pointer_queue_.push_back({PointerPhase::down, id, s});
}
void ObjectWorld::pointer_drag(int id, glm::vec2 s) {
  pointer_queue_.push_back({PointerPhase::drag, id, s});
}
void ObjectWorld::pointer_up(int id, glm::vec2 s) {
  pointer_queue_.push_back({PointerPhase::up, id, s});
}

// Sibling indices from the root down: comparing these orders objects as they are drawn.
std::vector<uint32_t> ObjectWorld::draw_key(const Object& o) const {
  std::vector<uint32_t> key;
  const Object* cur = &o;
  while (Object* p = cur->parent().get()) {
    const auto& ch = p->children();
    uint32_t i = 0;
    while (i < ch.size() && ch[i].handle() != cur->ref().handle()) ++i;
    key.push_back(i);
    cur = p;
  }
  key.push_back(cur->root_pos_);  // the root list's holes keep the order
  std::reverse(key.begin(), key.end());
  return key;
}

void ObjectWorld::run_pointer_events() {
  // Events queued by the handlers wait for the next tick; both buffers keep their capacity.
  pointer_batch_.clear();
  pointer_batch_.swap(pointer_queue_);
  for (const QueuedPointer& q : pointer_batch_) {
    PointerEvent e{q.id, q.position, {0.0f, 0.0f}};
    if (auto it = pointer_last_.find(q.id);
        it != pointer_last_.end() && q.phase != PointerPhase::down)
      e.delta = q.position - it->second;
    pointer_last_[q.id] = q.position;
    if (q.phase == PointerPhase::down) {
      // A press on a pointer that is still held means its release was lost: end that first.
      if (auto held = pointer_owner_.find(q.id); held != pointer_owner_.end()) {
        Component* owner = resolve_component(held->second);
        pointer_owner_.erase(held);
        if (owner && owner->is_active_and_enabled()) owner->on_pointer_up(e);
      }
      // The top-most (last drawn) component that accepts the press takes the pointer.
      Component* best = nullptr;
      std::vector<uint32_t> best_key;
      for (Component* c : order_.slots()) {
        if (!c || !c->joined_ || !c->enabled || !c->object().active() || !c->hit_test(q.position))
          continue;
        std::vector<uint32_t> key = draw_key(c->object());
        if (!best || key >= best_key) {
          best = c;
          best_key = std::move(key);
        }
      }
      if (!best) continue;
      pointer_owner_[q.id] = best->handle_;
      best->on_pointer_down(e);
      continue;
    }
    auto it = pointer_owner_.find(q.id);
    if (it == pointer_owner_.end()) continue;
    Component* owner = resolve_component(it->second);
    if (q.phase == PointerPhase::up) {
      pointer_owner_.erase(it);
      pointer_last_.erase(q.id);
    }
    if (!owner || !owner->is_active_and_enabled()) continue;
    if (q.phase == PointerPhase::drag) {
      owner->on_pointer_drag(e);
    } else {
      owner->on_pointer_up(e);
    }
  }
}

}  // namespace sky
