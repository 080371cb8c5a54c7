// The object world's lifecycle: objects and components made, attached and parented, their
// creation hooks, activation and deactivation.

#include <algorithm>
#include <cassert>

#include "engine/core/object_world.h"

namespace sky {

// Makes objects and components in reusable slots, links them into the hierarchy and decides when
// their creation and enable hooks run. new_object and adopt fill in identity and ownership before
// anything is indexed or any hook can run. Creation hooks run at once in a tick with no build
// open; otherwise handles wait in pending_created_ for flush_created. Later activation changes go
// through on_activation_changed, which also creates components that were inactive until then.
ObjectWorld::ObjectWorld(WorldOptions options)
    : random_(options.seed), screen_size_(options.screen_size) {
  untagged_ = &intern_tag("Untagged");
  time_.physics_step = options.physics_step;
}

ObjectWorld::~ObjectWorld() {
  tear_down_scene();
}

void ObjectWorld::tear_down_scene() {
  // With the flag already up, clear_scene restores it to true and skips its compaction.
  in_tick_ = true;
  clear_scene();
  in_tick_ = false;
}

namespace {

// A freed slot of the table if there is one (its generation already moved on), else a new one.
template <class Slots>
uint32_t take_slot(Slots& slots, std::vector<uint32_t>& free) {
  if (free.empty()) {
    slots.emplace_back();
    return static_cast<uint32_t>(slots.size() - 1);
  }
  const uint32_t index = free.back();
  free.pop_back();
  return index;
}

}  // namespace

Object& ObjectWorld::new_object(std::string name, Ref<Object> parent, bool as_template) {
  const uint32_t index = take_slot(objects_, free_objects_);
  // active_ runs parallel to objects_: with three slots and none free, index 3 equals its size and
  // it grows; a reused index already has its entry.
  if (index == active_.size()) active_.push_back(0);
  ObjectSlot& slot = objects_[index];
  slot.object = ::new (object_pool_.allocate()) Object();
  Object& o = *slot.object;
  o.world_ = this;
  o.handle_ = {index, slot.generation};
  o.seq_ = next_seq_++;
  o.name_ = std::move(name);
  o.tag_ = untagged_;
  Object* p = parent.get();
  // Anything placed under a template becomes one too, whatever as_template says. This is settled
  // before the object is linked, activated or indexed, since those steps depend on it.
  o.template_ = as_template || (p && p->template_);
  reparent(o, p);
  set_active_flag(o, !o.template_ && (p ? p->active_in_hierarchy_ : true));
  ++live_objects_;
  if (!o.template_) index_add(o);
  return o;
}

Object& ObjectWorld::create(std::string name, Ref<Object> parent) {
  return new_object(std::move(name), parent, false);
}

Object& ObjectWorld::create_template(std::string name, Ref<Object> parent) {
  return new_object(std::move(name), parent, true);
}

void ObjectWorld::reparent(Object& o, Object* np) {
  // The old link is undone while parent_ still names the old parent. Only links change here;
  // active flags are left to the caller.
  if (Object* op = o.parent_object()) {
    std::erase_if(op->children_, [&](const Ref<Object>& r) { return r.handle() == o.handle_; });
  } else {
    root_list(o).remove(o);
  }
  o.parent_ = np ? np->handle_ : Handle{};
  if (np) {
    np->children_.push_back(o.ref());
  } else {
    root_list(o).push_back(o);
  }
}

Component* ObjectWorld::attach(Object& o, std::unique_ptr<Component> component) {
  return adopt(o, *component.release(), nullptr);
}

// A copy of a component into the pool of its class.
Component* ObjectWorld::attach_copy(Object& o, const Component& original) {
  const ComponentLayout layout = original.layout();
  SlabPool& pool = component_pools_.of(original.kind(), layout.size, layout.align);
  void* at = pool.allocate();
  Component* copy;
  try {
    copy = original.clone_into(at);
  } catch (...) {
    // No component exists to own the memory if cloning throws, so the slot goes back to its pool
    // before the exception travels on.
    pool.release(at);
    throw;
  }
  return adopt(o, *copy, &pool);
}

Component* ObjectWorld::adopt(Object& o, Component& c, SlabPool* pool) {
  const uint32_t index = take_slot(components_, free_components_);
  ComponentSlot& slot = components_[index];
  slot.component = &c;
  // destroy_now reads 0 as a component to delete, and any other id as the pool that takes the
  // memory back.
  c.pool_ = pool ? pool->id() : 0;
  c.world_ = this;
  c.handle_ = {index, slot.generation};
  c.object_ = o.handle_;
  c.seq_ = next_seq_++;
  c.on_template_ = o.template_;
  c.hooks_ |= c.trigger_hooks();
  o.components_.push_back(&c);
  // Template components get a handle and an owner but enter no index and run no hooks.
  if (!o.template_) {
    register_component(c);
    if (o.active_in_hierarchy_) run_or_queue_created(c);
  }
  return &c;
}

void ObjectWorld::run_or_queue_created(Component& c) {
  if (in_tick_ && build_depth_ == 0) {
    run_created(c);
  } else {
    pending_created_.push_back(c.handle_);
  }
}

void ObjectWorld::run_created(Component& c) {
  // An inactive object leaves created_ false, so a later activation tries again; a handle queued
  // twice runs its hooks once.
  if (c.created_ || !c.object().active()) return;
  c.created_ = true;
  c.on_create();
  // on_create may have disabled the component or deactivated its object, so both are checked
  // afresh.
  if (c.enabled && c.object().active()) c.on_enable();
}

// Walks by index because hooks can grow the vector. A build ending inside a hook in a tick flushes
// the whole queue and clears it, after which this outer loop finds size 0 and stops.
void ObjectWorld::flush_created() {
  // Creation hooks may create more objects; those are taken in the same pass.
  for (size_t i = 0; i < pending_created_.size(); ++i)
    if (Component* c = resolve_component(pending_created_[i])) run_created(*c);
  pending_created_.clear();
  if (pending_created_.capacity() > 4096) pending_created_.shrink_to_fit();  // after a big build
}

void ObjectWorld::end_build() {
  assert(build_depth_ > 0);
  // Only the outermost build flushes: going from depth 2 to 1 leaves the handles queued, as does
  // ending a build outside a tick.
  if (--build_depth_ == 0 && in_tick_) flush_created();
}

void ObjectWorld::on_activation_changed(Object& o, bool was_active) {
  active_[o.handle_.index] = o.active_in_hierarchy_;
  // By index, over the components present now: a hook may add components to its object.
  const size_t n = o.components_.size();
  // With n at 2, a third component attached by a hook is left out of the loop, since adopt has
  // already run or queued its creation.
  if (!was_active) {
    for (size_t i = 0; i < n; ++i) {
      Component* c = o.components_[i];
      if (!c->created_) {
        // run_created calls on_enable itself, so it is not called here as well.
        run_or_queue_created(*c);
      } else if (c->enabled) {
        c->on_enable();
      }
    }
  } else {
    end_object_routines(o);
    for (size_t i = 0; i < n; ++i) {
      Component* c = o.components_[i];
      if (c->created_ && c->enabled) c->on_disable();
    }
  }
}

void ObjectWorld::end_object_routines(Object& o) {
  for (Component* c : o.components_) {
    stop_routines(*c);
    cancel_repeats(*c);
  }
  // Gives up pointers owned by this object's components. Owners are found through their handles,
  // so destroy_now calls this before it retires the component slots.
  for (auto it = pointer_owner_.begin(); it != pointer_owner_.end();) {
    Component* owner = resolve_component(it->second);
    it = owner && owner->object_ == o.handle_ ? pointer_owner_.erase(it) : std::next(it);
  }
}

}  // namespace sky
