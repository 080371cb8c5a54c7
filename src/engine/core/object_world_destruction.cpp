// Destruction: requests by due time, taken in request order; an object goes with everything
// below it, hooks first, then its slots; clearing the scene destroys everything at once.

#include <algorithm>
#include <cassert>

#include "engine/core/object_world.h"

namespace sky {

void ObjectWorld::destroy(Ref<Object> object, float delay) {
  if (Object* o = object.get()) destroy(*o, delay);
}

// Requests wait in a heap by due time; one that brings a request forward is pushed again with
// the first request's turn, and the later entry left behind finds the object gone.
void ObjectWorld::destroy(Object& o, float delay) {
  const double due = time_.game_clock + std::max(0.0f, delay);
  if (o.destroy_requested_) {
    if (due >= o.destroy_due_) return;  // the earliest request wins
  } else {
    o.destroy_requested_ = true;
    o.destroy_turn_ = next_destroy_turn_++;
  }
  o.destroy_due_ = due;
  destroy_requests_.push_back({due, o.destroy_turn_, o.handle_});
  std::push_heap(destroy_requests_.begin(), destroy_requests_.end(), std::greater<>());
}

void ObjectWorld::collect_due_destroys() {
  constexpr double kEpsilon = 1e-6;
  // Due requests in request order; a destroy hook may add requests, which wait for their turn.
  // Due requests go in request order; a destroy hook may add requests, which wait for the next
  // collection.
  due_destroys_.clear();
  while (!destroy_requests_.empty() &&
         destroy_requests_.front().due <= time_.game_clock + kEpsilon) {
    std::pop_heap(destroy_requests_.begin(), destroy_requests_.end(), std::greater<>());
    due_destroys_.push_back(destroy_requests_.back());
    destroy_requests_.pop_back();
  }
  std::sort(due_destroys_.begin(), due_destroys_.end(),
            [](const DestroyRequest& a, const DestroyRequest& b) { return a.turn < b.turn; });
  for (const DestroyRequest& r : due_destroys_)
    if (Object* o = resolve(r.object)) destroy_now(*o);
}

void ObjectWorld::destroy_now(Object& root) {
  // Everything below goes with the root: collect it first, parents before children. The
  // buffer is reused; a destroy hook that clears the scene gets a fresh one.
  std::vector<Object*> doomed = std::move(doomed_buffer_);
  doomed.assign(1, &root);
  for (size_t i = 0; i < doomed.size(); ++i)
    for (const auto& ch : doomed[i]->children_)
      if (Object* c = ch.get()) doomed.push_back(c);

  for (Object* o : doomed) {
    const bool was_active = o->active_in_hierarchy_;
    o->destroying_ = true;
    set_active_flag(*o, false);
    end_object_routines(*o);
    for (size_t i = 0, n = o->components_.size(); i < n; ++i) {
      Component* c = o->components_[i];
      if (!c->created_) continue;
      if (was_active && c->enabled) c->on_disable();
      c->on_destroy();
    }
  }
  if (Object* p = root.parent_object()) {
    std::erase_if(p->children_, [&](const Ref<Object>& r) { return r.handle() == root.handle_; });
  } else {
    root_list(root).remove(root);
  }
  // Handles in the pending lists resolve to nothing from here on; the other lists drop it now.
  for (Object* o : doomed) {
    if (!o->template_) index_remove(*o);
    for (Component* c : o->components_) {
      if (!c->on_template_) unregister_component(*c);
      const uint32_t index = c->handle_.index;
      ComponentSlot& cs = components_[index];
      if (++cs.generation == 0) cs.generation = 1;
      if (const uint16_t pool = c->pool_) {
        // The slot begins where the whole object does, which need not be its Component part.
        void* memory = dynamic_cast<void*>(c);
        c->~Component();
        component_pools_.at(pool).release(memory);
      } else {
        delete c;
      }
      cs.component = nullptr;
      free_components_.push_back(index);
    }
    o->components_.clear();
  }
  for (Object* o : doomed) {
    const Handle h = o->handle_;
    ObjectSlot& os = objects_[h.index];
    if (++os.generation == 0) os.generation = 1;
    os.object->~Object();
    object_pool_.release(os.object);
    os.object = nullptr;
    free_objects_.push_back(h.index);
    --live_objects_;
  }
  doomed_buffer_ = std::move(doomed);
}

void ObjectWorld::clear_scene() {
  assert(build_depth_ == 0);
  const bool was_in_tick = in_tick_;
  in_tick_ = true;  // hooks run by the teardown must not queue work for a scene that is gone
  while (!roots_.empty()) destroy_now(*roots_.back());
  while (!template_roots_.empty()) destroy_now(*template_roots_.back());
  destroy_requests_.clear();
  pointer_owner_.clear();
  pending_created_.clear();
  in_tick_ = was_in_tick;
  if (!in_tick_) compact_lists();  // in a tick, its end does it
}

}  // namespace sky
