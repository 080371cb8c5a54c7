// World: object and component slots, lookups, activation, destruction and copies.
// The tick itself is in world_tick.cpp.

#include "engine/core/world.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "engine/content/scene_manager.h"
#include "engine/physics/physics.h"
#include "engine/services/service_registry.h"
#include "engine/store/pref_store.h"

namespace sky {

// Objects and components sit in slot tables addressed by index and generation; freeing a slot
// bumps its generation, so old handles stop resolving. A new component passes through adopt(),
// which, outside templates, enters it in the hook lists and its type's bucket. Its creation hook
// then runs at once or waits in pending_created_, depending on in_tick_ and build_depth_.
// destroy_now() runs the hooks of a whole subtree before it unlinks or frees anything. Copies are
// built inactive between begin_build() and end_build() and activated last. Removal from a list
// leaves a hole that compact_lists() may close, between walks only.
World::World(WorldOptions options)
    : random_(options.seed),
      physics_(std::make_unique<Physics>()),
      screen_size_(options.screen_size),
      services_(std::make_unique<ServiceRegistry>()) {
  time_.physics_step = options.physics_step;
}

World::~World() {
  // Destroy hooks may still look at the world; run them while everything is alive.
  in_tick_ = true;
  clear_scene();
  in_tick_ = false;
}

// Without an earlier set_store(), the first call opens a store in memory; until one exists,
// end_of_tick() has nothing to commit.
PrefStore& World::store() {
  if (!store_) store_ = PrefStore::open_in_memory(log_);
  return *store_;
}

// The previous store is destroyed here, so a reference taken from store() must not be kept across
// this call.
void World::set_store(std::unique_ptr<PrefStore> store) {
  store_ = std::move(store);
}

SceneManager& World::scenes() {
  if (!scenes_)
    scenes_ = std::make_unique<SceneManager>(*this, ComponentRegistry{}, std::vector<BuildEntry>{});
  return *scenes_;
}

void World::set_scenes(std::unique_ptr<SceneManager> scenes) {
  scenes_ = std::move(scenes);
}

// --- objects ---------------------------------------------------------------------------------

Object& World::new_object(std::string name, Ref<Object> parent, bool as_template) {
  uint32_t index;
  // The index freed last is reused first. Otherwise active_ grows in step with objects_, so that
  // one index serves both.
  if (!free_objects_.empty()) {
    index = free_objects_.back();
    free_objects_.pop_back();
  } else {
    index = static_cast<uint32_t>(objects_.size());
    objects_.push_back({});
    active_.push_back(0);
  }
  ObjectSlot& slot = objects_[index];
  slot.object = ::new (object_pool_.allocate()) Object();
  Object& o = *slot.object;
  o.world_ = this;
  o.handle_ = {index, slot.generation};
  o.seq_ = next_seq_++;
  o.name_ = std::move(name);
  Object* p = parent.get();
  // A child of a template is a template whatever the caller asked for, and a template starts
  // inactive even without a parent.
  o.template_ = as_template || (p && p->template_);
  reparent(o, p);
  set_active_flag(o, !o.template_ && (p ? p->active_in_hierarchy_ : true));
  ++live_objects_;
  if (!o.template_) index_add(o);
  return o;
}

Object& World::create(std::string name, Ref<Object> parent) {
  return new_object(std::move(name), parent, false);
}

Object& World::create_template(std::string name, Ref<Object> parent) {
  return new_object(std::move(name), parent, true);
}

void World::reparent(Object& o, Object* np) {
  // A newly made object has no parent either and takes the root branch, where remove() does
  // nothing while its position is kNotListed.
  if (Object* op = o.parent_.get()) {
    std::erase_if(op->children_, [&](const Ref<Object>& r) { return r.handle() == o.handle_; });
  } else {
    root_list(o).remove(o);
  }
  o.parent_ = np ? np->ref() : Ref<Object>();
  if (np) {
    np->children_.push_back(o.ref());
  } else {
    root_list(o).push_back(o);
  }
}

// The component must not be null. Ownership leaves the unique_ptr here; the null pool is recorded
// as pool_ 0, which tells destroy_now() to use delete.
Component* World::attach(Object& o, std::unique_ptr<Component> component) {
  return adopt(o, *component.release(), nullptr);
}

// A copy of a component into the pool of its class.
Component* World::attach_copy(Object& o, const Component& original) {
  const ComponentLayout layout = original.layout();
  SlabPool& pool = component_pools_.of(original.kind(), layout.size, layout.align);
  void* at = pool.allocate();
  Component* copy;
  try {
    copy = original.clone_into(at);
  } catch (...) {
    // No component exists if the clone throws and nothing has been registered yet, so giving back
    // the slot undoes everything.
    pool.release(at);
    throw;
  }
  return adopt(o, *copy, &pool);
}

Component* World::adopt(Object& o, Component& c, SlabPool* pool) {
  uint32_t index;
  if (!free_components_.empty()) {
    index = free_components_.back();
    free_components_.pop_back();
  } else {
    index = static_cast<uint32_t>(components_.size());
    components_.push_back({});
  }
  ComponentSlot& slot = components_[index];
  slot.component = &c;
  // Zero stands for the heap, so a pool that holds components needs a non-zero id.
  c.pool_ = pool ? pool->id() : 0;
  c.world_ = this;
  c.handle_ = {index, slot.generation};
  c.object_ = o.handle_;
  c.seq_ = next_seq_++;
  c.on_template_ = o.template_;
  c.hooks_ |= c.trigger_hooks();
  o.components_.push_back(&c);
  // Components on templates enter no hook list or bucket, so they get no creation hook and no
  // query sees them. Those on an inactive object are registered, but their creation waits for
  // on_activation_changed().
  if (!o.template_) {
    register_component(c);
    if (o.active_in_hierarchy_) run_or_queue_created(c);
  }
  return &c;
}

void World::register_component(Component& c) {
  order_.push_back(c);
  starting_.push_back(c);
  frame_hooks_.push_back(c);
  late_hooks_.push_back(c);
  physics_hooks_.push_back(c);
  // Queries keep pointers to buckets, so map values must stay where they are. A kind seen for the
  // first time is tested against the known queries.
  auto [it, added] = by_type_.try_emplace(c.kind());
  TypeBucket& bucket = it->second;
  if (added) {
    for (auto& [t, q] : queries_)
      if (q.matches(c)) q.buckets.push_back(&bucket);
  }
  // These queries were added while the bucket was empty and had no member to test. This component
  // answers for its whole kind, so matches() must depend on the type alone.
  for (TypeQuery* q : bucket.unprobed)
    if (q->matches(c)) q->buckets.push_back(&bucket);
  bucket.unprobed.clear();
  bucket.items.push_back(c);
  // During a tick the component is listed at once but joins only in end_of_tick(), so hook walks
  // already under way pass over it.
  c.joined_ = !in_tick_;
  if (in_tick_) unjoined_.push_back(c.handle_);
}

void World::unregister_component(Component& c) {
  order_.remove(c);
  starting_.remove(c);
  frame_hooks_.remove(c);
  late_hooks_.remove(c);
  physics_hooks_.remove(c);
  if (auto it = by_type_.find(c.kind()); it != by_type_.end()) it->second.items.remove(c);
}

// Outside a tick, or inside a build, creation is queued. The queue is drained by the next tick or,
// during a tick, by the end of the outermost build.
void World::run_or_queue_created(Component& c) {
  if (in_tick_ && build_depth_ == 0) {
    run_created(c);
  } else {
    pending_created_.push_back(c.handle_);
  }
}

void World::run_created(Component& c) {
  // A component can be queued twice, when its object is switched off and on before the flush;
  // created_ lets the hook run once. One whose object is inactive stays uncreated and is taken up
  // at the next activation.
  if (c.created_ || !c.object().active()) return;
  c.created_ = true;
  c.on_create();
  // Both conditions are read after on_create(), which may have disabled the component or
  // deactivated its object.
  if (c.enabled && c.object().active()) c.on_enable();
}

void World::flush_created() {
  // Creation hooks may create more objects; those are taken in the same pass.
  for (size_t i = 0; i < pending_created_.size(); ++i)
    if (Component* c = resolve_component(pending_created_[i])) run_created(*c);
  pending_created_.clear();
  if (pending_created_.capacity() > 4096) pending_created_.shrink_to_fit();  // after a big build
}

void World::end_build() {
  assert(build_depth_ > 0);
  // Builds nest, and only the outermost one flushes. Outside a tick the queue is left for the next
  // tick.
  if (--build_depth_ == 0 && in_tick_) flush_created();
}

void World::on_activation_changed(Object& o, bool was_active) {
  // The caller has already updated active_in_hierarchy_. A component added by a hook below is
  // therefore handled by adopt() according to the new state, and the loops need not reach it.
  active_[o.handle_.index] = o.active_in_hierarchy_;
  // By index, over the components present now: a hook may add components to its object.
  const size_t n = o.components_.size();
  if (!was_active) {
    for (size_t i = 0; i < n; ++i) {
      Component* c = o.components_[i];
      if (!c->created_) {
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

void World::end_object_routines(Object& o) {
  for (Component* c : o.components_) {
    stop_routines(*c);
    cancel_repeats(*c);
  }
  // Pointers held by this object are let go without on_pointer_up(); later drags and releases find
  // no owner and are dropped.
  for (auto it = pointer_owner_.begin(); it != pointer_owner_.end();) {
    Component* owner = resolve_component(it->second);
    it = owner && owner->object_ == o.handle_ ? pointer_owner_.erase(it) : std::next(it);
  }
}

// --- indexes ---------------------------------------------------------------------------------

void World::index_add(Object& o) {
  // Ordering by seq_ keeps creation order even after a late tag change: an object with seq_ 5
  // joining a list of 3 and 8 lands between them.
  by_tag_[o.tag_].insert_ordered(o, [](const Object& x) { return x.seq_; });
}

void World::index_remove(Object& o) {
  if (auto it = by_tag_.find(o.tag_); it != by_tag_.end()) it->second.remove(o);
}

void World::on_tag_changed(Object& o, const std::string& old_tag) {
  if (o.template_) return;
  // The object stores a single position for its tag list, so it must leave the old list before
  // index_add() overwrites that position. tag_ already holds the new tag, hence the parameter.
  if (auto it = by_tag_.find(old_tag); it != by_tag_.end()) it->second.remove(o);
  index_add(o);
}

Object* World::find_with_tag(std::string_view tag) const {
  auto it = by_tag_.find(tag);
  if (it == by_tag_.end()) return nullptr;
  for (Object* o : it->second.slots())
    if (o && o->active()) return o;
  return nullptr;
}

std::vector<Object*> World::find_all_with_tag(std::string_view tag) const {
  std::vector<Object*> out;
  auto it = by_tag_.find(tag);
  if (it == by_tag_.end()) return out;
  for (Object* o : it->second.slots())
    if (o && o->active()) out.push_back(o);
  return out;
}

const World::TypeQuery& World::add_query(const ComponentKind* kind,
                                         bool (*matches)(const Component&)) const {
  TypeQuery& q = queries_.emplace(kind, TypeQuery{matches, {}}).first->second;
  for (auto& [t, bucket] : by_type_) {
    // A bucket that is not empty has a live last slot, so back() can be dereferenced in the other
    // branch.
    if (bucket.items.empty()) {
      bucket.unprobed.push_back(&q);  // nothing to test yet; its next member decides
    } else if (matches(*bucket.items.back())) {
      q.buckets.push_back(&bucket);
    }
  }
  return q;
}

// The earliest-created active component among several types' buckets.
Component* World::first_active(const TypeQuery& q) const {
  Component* best = nullptr;
  for (const TypeBucket* b : q.buckets)
    for (Component* c : b->items.slots())
      if (c && c->object().active()) {
        // Each bucket is in creation order, so its first active member is its earliest and the
        // walk can stop there. With 4 (inactive) and 9 in one bucket and 7 and 12 in another, 9 is
        // replaced by 7.
        if (!best || c->seq_ < best->seq_) best = c;
        break;
      }
  return best;
}

Object* World::find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Object* r : roots_.slots()) {
    if (!r || r->name_ != head) continue;
    if (slash == std::string_view::npos) return r;
    // Several roots may share a name, so a failed search below one goes on to the next. The root
    // itself may be inactive.
    if (Object* o = r->find_child(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

Object* World::find_template(std::string_view name) const {
  for (Object* t : template_roots_.slots())
    if (t && t->name_ == name) return t;
  return nullptr;
}

std::vector<Object*> World::roots() const {
  std::vector<Object*> out;
  out.reserve(roots_.size());
  for (Object* r : roots_.slots())
    if (r) out.push_back(r);
  return out;
}

// --- destruction -----------------------------------------------------------------------------

void World::destroy(Ref<Object> object, float delay) {
  if (Object* o = object.get()) destroy(*o, delay);
}

// Requests wait in a heap by due time; one that brings a request forward is pushed again with
// the first request's turn, and the later entry left behind finds the object gone.
void World::destroy(Object& o, float delay) {
  // A negative delay counts as zero. The game clock advances by scaled time, so a delay does not
  // run down while time_scale is 0.
  const double due = time_.game_clock + std::max(0.0f, delay);
  if (o.destroy_requested_) {
    // With the clock at 10, a delay of 5 gives due 15. A later request with delay 1 is pushed as
    // due 11 with the same turn, while one with delay 8 returns here.
    if (due >= o.destroy_due_) return;  // the earliest request wins
  } else {
    o.destroy_requested_ = true;
    o.destroy_turn_ = next_destroy_turn_++;
  }
  o.destroy_due_ = due;
  destroy_requests_.push_back({due, o.destroy_turn_, o.handle_});
  std::push_heap(destroy_requests_.begin(), destroy_requests_.end(), std::greater<>());
}

void World::collect_due_destroys() {
  constexpr double kEpsilon = 1e-6;
  // Due requests in request order; a destroy hook may add requests, which wait for their turn.
  // Due requests go in request order; a destroy hook may add requests, which wait for the next
  // collection.
  due_destroys_.clear();
  // The whole batch is taken off the heap before any hook runs, so requests made by hooks cannot
  // join it.
  while (!destroy_requests_.empty() &&
         destroy_requests_.front().due <= time_.game_clock + kEpsilon) {
    std::pop_heap(destroy_requests_.begin(), destroy_requests_.end(), std::greater<>());
    due_destroys_.push_back(destroy_requests_.back());
    destroy_requests_.pop_back();
  }
  // The heap yields due order, which can differ from request order: if the first request is due at
  // 1.0 and the second at 0.7, a frame that passes both still destroys the first one first.
  std::sort(due_destroys_.begin(), due_destroys_.end(),
            [](const DestroyRequest& a, const DestroyRequest& b) { return a.turn < b.turn; });
  for (const DestroyRequest& r : due_destroys_)
    if (Object* o = resolve(r.object)) destroy_now(*o);
}

void World::destroy_now(Object& root) {
  // Everything below goes with the root: collect it first, parents before children. The
  // buffer is reused; a destroy hook that clears the scene gets a fresh one.
  std::vector<Object*> doomed = std::move(doomed_buffer_);
  doomed.assign(1, &root);
  for (size_t i = 0; i < doomed.size(); ++i)
    for (const auto& ch : doomed[i]->children_)
      if (Object* c = ch.get()) doomed.push_back(c);

  for (Object* o : doomed) {
    // Read before the flag is cleared, because on_disable() is owed only to components that were
    // active. Those never created get neither hook.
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
  if (Object* p = root.parent_.get()) {
    // Only the root needs unlinking from a parent; every other parent in the subtree goes as well.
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
      // Zero is skipped on wrap-around, so a reused slot never carries generation 0.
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
  // Objects go after all components, so a component's destructor runs while its object still
  // exists.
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

void World::clear_scene() {
  assert(build_depth_ == 0);
  // The flag is restored rather than cleared, since the call may come from within a tick or from
  // the destructor.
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

// Between walks only: compaction moves positions.
void World::compact_lists() {
  order_.compact_if_sparse();
  starting_.compact_if_sparse();
  frame_hooks_.compact_if_sparse();
  late_hooks_.compact_if_sparse();
  physics_hooks_.compact_if_sparse();
  roots_.compact_if_sparse();
  template_roots_.compact_if_sparse();
  for (auto& [tag, list] : by_tag_) list.compact_if_sparse();
  for (auto& [type, bucket] : by_type_) bucket.items.compact_if_sparse();
  compact_schedules();
}

// --- copies ----------------------------------------------------------------------------------

struct World::CopyMap {
  std::vector<std::pair<const Object*, Object*>> objects;  // parents before children
  std::unordered_map<const Object*, Object*> object_of;
  std::unordered_map<const Component*, Component*> component_of;
};

// The copy is built inactive, so no hook sees it half made.
void World::copy_tree(const Object& src, Ref<Object> parent, CopyMap& map, Object*& out_root) {
  Object& dst = new_object(src.name_, parent, false);
  // Under an active parent new_object() makes the object active. It is switched off before
  // components are attached, or adopt() would queue their creation.
  dst.active_self_ = false;
  set_active_flag(dst, false);
  if (!out_root) out_root = &dst;
  map.objects.emplace_back(&src, &dst);
  map.object_of[&src] = &dst;
  dst.set_tag(src.tag_);
  dst.local_position_ = src.local_position_;
  dst.local_rotation_ = src.local_rotation_;
  dst.local_scale_ = src.local_scale_;
  for (Component* c : src.components_) map.component_of[c] = attach_copy(dst, *c);
  for (const auto& ch : src.children_)
    if (const Object* c = ch.get()) copy_tree(*c, dst.ref(), map, out_root);
}

namespace {
// Points every handle that targets the original hierarchy at the copy's counterpart.
class Remapper : public Fields {
 public:
  Remapper(World& world, const std::unordered_map<const Object*, Object*>& objects,
           const std::unordered_map<const Component*, Component*>& components)
      : world_(world), objects_(objects), components_(components) {}
  // A reference to something outside the copied hierarchy is in neither map and keeps its target,
  // as does one that resolves to nothing.
  void field(std::string_view, const Field& f) override {
    for_each_ref(f, [this](const Field& r) {
      auto* ref = static_cast<RefBase*>(r.data);
      if (r.kind == FieldKind::object_ref) {
        if (auto it = objects_.find(world_.resolve(ref->handle())); it != objects_.end())
          ref->assign(&world_, it->second->ref().handle());
      } else {
        if (auto it = components_.find(world_.resolve_component(ref->handle()));
            it != components_.end())
          ref->assign(&world_, it->second->handle());
      }
    });
  }

 private:
  World& world_;
  const std::unordered_map<const Object*, Object*>& objects_;
  const std::unordered_map<const Component*, Component*>& components_;
};
}  // namespace

Object& World::instantiate(const Object& original, glm::vec3 position, glm::quat rotation,
                           Ref<Object> parent) {
  begin_build();
  CopyMap map;
  Object* root = nullptr;
  copy_tree(original, parent, map, root);
  root->set_position(position);
  root->set_rotation(rotation);
  Remapper remap(*this, map.object_of, map.component_of);
  // This waits for the whole tree, since a component may refer to one that is copied after it.
  for (auto& [src, dst] : map.component_of) dst->reflect(remap);
  // Activation last: creation hooks run, once the copy is whole, for what is active in it.
  for (auto& [src, dst] : map.objects) dst->active_self_ = src->active_self_;
  Object* p = parent.get();
  // The loop above writes active_self_ directly, so activation is worked out here in one go from
  // the root, with placement and references already set.
  root->refresh_active(p ? p->active_in_hierarchy_ : true);
  // During a tick, unless an outer build is open, creation hooks run here, before the caller gets
  // the copy; otherwise they stay queued.
  end_build();
  return *root;
}

Object& World::instantiate(const Object& original, Ref<Object> parent) {
  return instantiate(original, original.position(), original.rotation(), parent);
}

}  // namespace sky
