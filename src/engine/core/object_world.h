#pragma once
// The object world: the objects of the running scene and its templates, the clocks, the tick,
// lookups, routines and repeated calls, destruction and pointer routing. It outlives scene loads;
// the clocks, the log and the random generator belong to it. The parts it does not know (the
// physics, the store, scene loading, the services) are owned by the World built on it, which
// fills the tick's two stages and the part slots below.

#include <algorithm>
#include <cassert>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_pools.h"
#include "engine/core/object.h"
#include "engine/core/part_slots.h"
#include "engine/core/random.h"
#include "engine/core/slab_pool.h"
#include "engine/core/slot_list.h"
#include "engine/core/time.h"
#include "engine/log/log.h"

namespace sky {

struct WorldOptions {
  uint64_t seed = 1;
  float physics_step = 0.02f;
  glm::vec2 screen_size{1920.0f, 1080.0f};
};

class ObjectWorld {
 public:
  ObjectWorld(const ObjectWorld&) = delete;
  ObjectWorld& operator=(const ObjectWorld&) = delete;

  // --- engine parts ---------------------------------------------------------------------------
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Log& log() { return log_; }
  Random& random() { return random_; }
  // A part the owner registered (its physics, its services...), for the engine code below the
  // owner that must reach a sibling part. Not on a hot path: a short scan by type.
  template <class Part>
  Part& part() const {
    Part* p = static_cast<Part*>(parts_.find(&PartKey<Part>::key));
    assert(p && "part not registered with this world");
    return *p;
  }
  glm::vec2 screen_size() const { return screen_size_; }
  void set_screen_size(glm::vec2 size) { screen_size_ = size; }

  // --- objects --------------------------------------------------------------------------------
  Object& create(std::string name, Ref<Object> parent = {});
  // An inactive object that is never updated nor found, only copied.
  Object& create_template(std::string name, Ref<Object> parent = {});
  // Deep copy of `original` (template or live object) with its current field values, placed at a
  // world position and rotation, optionally as a child of `parent` keeping that world placement.
  // Handles inside the copied hierarchy point to the copy; handles outside it are kept.
  Object& instantiate(const Object& original, glm::vec3 position, glm::quat rotation,
                      Ref<Object> parent = {});
  Object& instantiate(const Object& original, Ref<Object> parent = {});
  // Takes effect after this tick's work, or `delay` seconds of game time later. The earliest
  // request wins. Children go with their parent.
  void destroy(Object& object, float delay = 0.0f);
  void destroy(Ref<Object> object, float delay = 0.0f);
  // Destroys every object and template of the scene at once (scene replacement).
  void clear_scene();

  Object* resolve(Handle h) const;
  Component* resolve_component(Handle h) const;
  // Hints for the passes that walk components in order: each component and object was allocated
  // on its own, so at tens of thousands nothing fetches the next ones in time. A pass asks for a
  // component's memory some items ahead, then for its object once the component has arrived.
  // Only hints: nothing is read through a stale handle, nothing is written.
  static constexpr size_t kPrefetchAhead = 8;  // items between asking for an object and using it
  void prefetch_component(Handle component) const;
  static void prefetch(const Component* component);
  void prefetch_object_of(const Component* component) const;

  // --- lookups (indexes; creation order; active objects only) ---------------------------------
  Object* find_with_tag(std::string_view tag) const;
  std::vector<Object*> find_all_with_tag(std::string_view tag) const;
  // By base type too: a lookup of Collider finds every SphereCollider and BoxCollider.
  template <class T>
  T* find_component() const {
    const TypeQuery& q = type_query<T>();
    if (q.buckets.size() == 1) {  // a concrete type: one bucket, already in creation order
      for (Component* c : q.buckets[0]->items.slots())
        if (c && c->object().active()) return static_cast<T*>(c);
      return nullptr;
    }
    return static_cast<T*>(first_active(q));
  }
  template <class T>
  std::vector<T*> find_components() const {
    std::vector<T*> out;
    const TypeQuery& q = type_query<T>();
    for (const TypeBucket* b : q.buckets)
      for (Component* c : b->items.slots())
        if (c && c->object().active()) out.push_back(static_cast<T*>(c));
    if (q.buckets.size() > 1)
      std::sort(out.begin(), out.end(), [](const T* a, const T* b) { return a->seq_ < b->seq_; });
    return out;
  }
  // By scene path "Root/Child/Grandchild"; live objects, active or not.
  Object* find(std::string_view path) const;
  // A template by its root name.
  Object* find_template(std::string_view name) const;
  std::vector<Object*> roots() const;
  size_t object_count() const { return live_objects_; }

  // --- the tick -------------------------------------------------------------------------------
  void tick(float frame_seconds);
  bool in_tick() const { return in_tick_; }
  // Runs pending creation hooks of objects built outside a tick (otherwise done by the next tick).
  void flush_created();
  // While a build is open, creation hooks wait until the outermost build closes (content loading
  // and copies fill in every field first).
  void begin_build() { ++build_depth_; }
  void end_build();
  // Services that deliver results on the game thread (adverts, scene loading) are pumped once per
  // tick, after pointer events and before the frame hooks. Returns an id for remove_pump.
  int add_pump(std::function<void()> pump);
  void remove_pump(int id);
  // Work for the end of this tick, after destruction (scene replacement, for one).
  void at_end_of_tick(std::function<void()> task) { end_tasks_.push_back(std::move(task)); }

  // --- pointer input, delivered in the next tick ----------------------------------------------
  void pointer_down(int id, glm::vec2 screen);
  void pointer_drag(int id, glm::vec2 screen);
  void pointer_up(int id, glm::vec2 screen);

  // A hash of every live object's name, active flag, placement and component list, to compare
  // two runs frame by frame.
  uint64_t state_hash() const;

  // --- used by Component and Object -----------------------------------------------------------
  void start_routine(Component& owner, Routine routine);
  void stop_routines(Component& owner);
  void add_repeat(Component& owner, float first_delay, float interval, bool once,
                  std::function<void()> fn);
  void cancel_repeats(Component& owner);
  // A component made elsewhere (content loading fills its fields first, and keeps pointers to
  // them) stays where it was made; the world owns it from here.
  Component* attach(Object& object, std::unique_ptr<Component> component);
  // A component made in place in component_pool(...) joins its object.
  SlabPool& component_pool(const ComponentKind* kind, size_t size, size_t align) {
    return component_pools_.of(kind, size, align);
  }
  Component* adopt(Object& object, Component& component, SlabPool* pool);
  // What the hooks go by, from the world's array of active flags: the object is not fetched.
  bool active_and_enabled(const Component& c) const {
    return c.enabled && c.object_.index < active_.size() && active_[c.object_.index];
  }
  void on_tag_changed(Object& object, const std::string& old_tag);
  // The world's one copy of a tag's text, which objects carrying the tag point to. Tags are
  // never forgotten: a game has a handful.
  const std::string& intern_tag(std::string_view tag);
  void on_activation_changed(Object& object, bool was_active);
  void reparent(Object& object, Object* new_parent);

 protected:
  explicit ObjectWorld(WorldOptions options);
  // Destroys what is left of the scene. The owner clears the scene in its own destructor first,
  // while its parts are alive: destroy hooks may still reach them.
  ~ObjectWorld();
  // Clears the scene as a teardown: the hooks it runs queue no work for the next tick.
  void tear_down_scene();
  template <class Part>
  void add_part(Part& part) {
    parts_.add(&PartKey<Part>::key, &part);
  }
  // The tick's stages that run an owned part: each whole physics step, after the components'
  // physics hooks; and the end of the tick, after destruction, the end-of-tick tasks and the
  // lists' compaction.
  virtual void physics_stage(float seconds) = 0;
  virtual void end_stage() = 0;

 private:
  // Clock comparisons tolerate the rounding of summed frame times (60 × 1/60 s is not exactly 1).
  static constexpr double kClockEpsilon = 1e-6;
  using ComponentList = SlotList<Component, &Component::order_pos_>;
  using TypeList = SlotList<Component, &Component::type_pos_>;
  using StartList = SlotList<Component, &Component::start_pos_>;
  using FrameList = SlotList<Component, &Component::frame_pos_>;
  using LateList = SlotList<Component, &Component::late_pos_>;
  using PhysicsList = SlotList<Component, &Component::physics_pos_>;
  using TagList = SlotList<Object, &Object::tag_pos_>;
  using RootList = SlotList<Object, &Object::root_pos_>;

  // The buckets whose type is T or derived from it, found once per T by a test on one member.
  struct TypeBucket;
  struct TypeQuery {
    bool (*matches)(const Component&);
    std::vector<const TypeBucket*> buckets;
  };
  // Components of one exact type, in creation order.
  struct TypeBucket {
    TypeList items;
    std::vector<TypeQuery*> unprobed;  // queries made while the bucket was empty
  };
  // Each object lives in a slot of object_pool_; each component in one of component_pools_
  // (Component::pool_), or on its own when it was attached made.
  struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  struct ComponentSlot {
    Component* component = nullptr;
    uint32_t generation = 1;
  };
  // Routines and repeated calls run in the order they were started. Each entry links to the
  // next of its owner's (Component::first_routine_, first_repeat_), so that ending an owner's
  // schedule touches only its own entries; dead entries are compacted out at the end of a tick.
  struct RoutineEntry {
    Handle owner;
    Routine::Handle coroutine;
    uint32_t next = kNotListed;  // the owner's next routine
    bool running = false;
    bool dead = false;
  };
  struct RepeatEntry {
    Handle owner;
    double due;
    float interval;
    bool once;
    std::function<void()> fn;
    bool dead = false;
    int64_t first_frame = 0;     // never runs in the frame that scheduled it
    uint32_t next = kNotListed;  // the owner's next repeated call
  };
  struct Pump {
    int id;  // 0 once removed during the pass that runs the pumps
    std::function<void()> fn;
  };
  struct DestroyRequest {
    double due;     // game clock
    uint64_t turn;  // order of the object's first request
    Handle object;
    bool operator>(const DestroyRequest& o) const { return due > o.due; }
  };
  struct QueuedPointer {
    PointerPhase phase;
    int id;
    glm::vec2 position;
  };

  struct CopyMap;
  Object& new_object(std::string name, Ref<Object> parent, bool as_template);
  Component* attach_copy(Object& object, const Component& original);
  void copy_tree(const Object& src, Ref<Object> parent, CopyMap& map, Object*& out_root);
  void register_component(Component& c);
  void unregister_component(Component& c);
  void run_created(Component& c);
  void run_or_queue_created(Component& c);
  void end_object_routines(Object& object);
  void destroy_now(Object& object);
  void collect_due_destroys();
  void compact_lists();
  template <class T>
  const TypeQuery& type_query() const {
    const ComponentKind* kind = &ComponentKindOf<T>::value;
    if (auto it = queries_.find(kind); it != queries_.end()) return it->second;
    return add_query(kind, &is_component_of_type<T>);
  }
  const TypeQuery& add_query(const ComponentKind* kind, bool (*matches)(const Component&)) const;
  Component* first_active(const TypeQuery& q) const;
  void index_add(Object& o);
  void index_remove(Object& o);
  RootList& root_list(const Object& o) { return o.template_ ? template_roots_ : roots_; }
  void set_active_flag(Object& o, bool active) {
    o.active_in_hierarchy_ = active;
    active_[o.handle_.index] = active;
  }
  std::vector<uint32_t> draw_key(const Object& o) const;

  void run_start();
  void run_physics();
  void run_pointer_events();
  void run_pumps();
  void run_frame();
  void run_routines();
  void run_repeats();
  void run_late_frame();
  void end_of_tick();
  template <class List, class Fn>
  void run_hook(List& list, uint8_t bit, Fn&& fn);
  void end_routine(uint32_t index);
  void end_repeat(uint32_t index);
  void compact_schedules();

  Time time_;
  Log log_;
  Random random_;
  PartSlots parts_;
  glm::vec2 screen_size_;

  SlabPool object_pool_{sizeof(Object), alignof(Object)};
  ComponentPools component_pools_;
  std::vector<ObjectSlot> objects_;
  // By object slot: the object is active in the hierarchy. Kept with every change of the
  // object's own flag, so the passes test it without reaching the object.
  std::vector<uint8_t> active_;
  std::vector<uint32_t> free_objects_;
  std::vector<ComponentSlot> components_;
  std::vector<uint32_t> free_components_;
  size_t live_objects_ = 0;
  uint64_t next_seq_ = 1;

  // Live non-template components in creation order, and the lists each hook pass walks: a
  // component leaves a hook's list once it turns out not to have that hook.
  ComponentList order_;
  StartList starting_;
  FrameList frame_hooks_;
  LateList late_hooks_;
  PhysicsList physics_hooks_;
  std::vector<Handle> pending_created_;
  std::vector<Handle> unjoined_;
  std::map<std::string, TagList, std::less<>> by_tag_;  // creation order; nodes never move
  const std::string* untagged_ = nullptr;
  // Exact types and the queries by type made so far; node maps, so the pointers between them
  // stay valid as they grow. A query is added on the first lookup of its type.
  // Keyed by the classes' kinds: a pointer hashes at once, where a type's name is read through.
  mutable std::unordered_map<const ComponentKind*, TypeBucket> by_type_;
  mutable std::unordered_map<const ComponentKind*, TypeQuery> queries_;
  RootList roots_;  // live root objects in the order they became roots
  RootList template_roots_;
  std::vector<DestroyRequest> destroy_requests_;  // a min-heap by due time
  std::vector<DestroyRequest> due_destroys_;
  uint64_t next_destroy_turn_ = 0;
  std::vector<Object*> doomed_buffer_;

  std::vector<RoutineEntry> routines_;
  std::vector<RepeatEntry> repeats_;
  size_t dead_routines_ = 0;
  size_t dead_repeats_ = 0;
  std::vector<QueuedPointer> pointer_queue_;
  std::vector<QueuedPointer> pointer_batch_;
  std::unordered_map<int, Handle> pointer_owner_;
  std::unordered_map<int, glm::vec2> pointer_last_;
  std::vector<std::function<void()>> end_tasks_;
  std::vector<Pump> pumps_;
  bool pumping_ = false;
  int next_pump_id_ = 1;
  double physics_accumulator_ = 0.0;
  int build_depth_ = 0;
  bool in_tick_ = false;
};

// --- handle resolution -----------------------------------------------------------------------
// Inline: every pass of the tick resolves a handle or two for each item it reaches.
inline Object* ObjectWorld::resolve(Handle h) const {
  if (h.index >= objects_.size()) return nullptr;
  const ObjectSlot& s = objects_[h.index];
  return s.generation == h.generation ? s.object : nullptr;
}

inline Object* Object::parent_object() const {
  return world_->resolve(parent_);
}

inline Component* ObjectWorld::resolve_component(Handle h) const {
  if (h.index >= components_.size()) return nullptr;
  const ComponentSlot& s = components_[h.index];
  return s.generation == h.generation ? s.component : nullptr;
}

inline void ObjectWorld::prefetch_component(Handle h) const {
  if (h.index < components_.size()) prefetch(components_[h.index].component);
}
inline void ObjectWorld::prefetch(const Component* c) {
  // An empty slot has nothing to fetch; asking for address 0 costs a page walk, and 0 + 64 is
  // not a pointer at all.
  if (!c) return;
  // Two lines: the hook flags at the start, a derived type's own fields after the base.
  const char* p = reinterpret_cast<const char*>(c);
  __builtin_prefetch(p);
  __builtin_prefetch(p + 64);
}
inline void ObjectWorld::prefetch_object_of(const Component* c) const {
  // The object's first line holds what the passes read (see Object).
  if (!c || c->object_.index >= objects_.size()) return;
  if (const Object* o = objects_[c->object_.index].object) __builtin_prefetch(o);
}

template <class T>
T* Ref<T>::get() const {
  if (!world_) return nullptr;
  if constexpr (std::is_same_v<T, Object>) {
    return world_->resolve(handle_);
  } else {
    return static_cast<T*>(world_->resolve_component(handle_));
  }
}

}  // namespace sky
