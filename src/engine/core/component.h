#pragma once
// The base of every behaviour. A component lives on one object, is driven by the world through
// the hooks below (only while its object is active and it is enabled), and reaches other objects
// through handles.

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>

#include "engine/core/fields.h"
#include "engine/core/handle.h"
#include "engine/core/pointer.h"
#include "engine/core/routine.h"
#include "engine/core/slot_list.h"

namespace sky {

class Collider;
class Log;
struct Time;

// A component class's identity for lookups by type: its own, linked to the one of the component
// class it derives from, so that "is this a T" walks a few pointers, the first being the exact
// class. Constant data, the same in every build.
struct ComponentKind {
  const ComponentKind* base;
};

struct ComponentLayout {
  size_t size;
  size_t align;
};

// Declares the class's kind, for a class that lookups may ask for but that content never makes
// (an abstract base such as Collider). The friend lets the kind of a class derived from T find
// T as its nearest base; the probe of T itself is left out.
#define SKY_COMPONENT_BASE(T)                                                                  \
 public:                                                                                       \
  const ::sky::ComponentKind* kind() const override {                                          \
    return &::sky::ComponentKindOf<T>::value;                                                  \
  }                                                                                            \
  template <class Probe>                                                                       \
  requires(!std::is_same_v<Probe, T>) friend T* sky_nearest_component_base(const T*, Probe*) { \
    return nullptr;                                                                            \
  }                                                                                            \
                                                                                               \
 private:

// Declares the type name content files use, the copies used by instantiate and the kind.
#define SKY_COMPONENT(T)                                     \
  SKY_COMPONENT_BASE(T)                                      \
 public:                                                     \
  static constexpr std::string_view kTypeName = #T;          \
  std::string_view type_name() const override {              \
    return kTypeName;                                        \
  }                                                          \
  std::unique_ptr<::sky::Component> clone() const override { \
    return std::make_unique<T>(*this);                       \
  }                                                          \
  uint8_t trigger_hooks() const override {                   \
    return ::sky::Component::trigger_hooks_of<T>();          \
  }                                                          \
  uint8_t tick_hooks() const override {                      \
    return ::sky::Component::tick_hooks_of<T>();             \
  }                                                          \
  ::sky::ComponentLayout layout() const override {           \
    return {sizeof(T), alignof(T)};                          \
  }                                                          \
  ::sky::Component* clone_into(void* at) const override {    \
    return ::new (at) T(*this);                              \
  }                                                          \
                                                             \
 private:

class Component {
 public:
  Component() = default;
  // A copy takes the authored state only; the world gives it its own object and identity.
  Component(const Component& o) : enabled(o.enabled) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  virtual std::string_view type_name() const = 0;
  virtual std::unique_ptr<Component> clone() const = 0;
  // Its class's size, and a copy into memory of that size (the world's pool for the class).
  virtual ComponentLayout layout() const = 0;
  virtual Component* clone_into(void* at) const = 0;
  virtual void reflect(Fields&) {}
  // Its class's kind (SKY_COMPONENT gives every class its own).
  virtual const ComponentKind* kind() const;

  // Hooks. The defaults clear their bit in hooks_ so the world stops calling them; the trigger
  // hooks' bits are known when the component is attached (trigger_hooks).
  virtual void on_create() {}
  virtual void on_enable() {}
  virtual void on_disable() {}
  virtual void on_destroy() {}
  virtual void on_start() { hooks_ &= ~kStart; }
  virtual void on_frame() { hooks_ &= ~kFrame; }
  virtual void on_late_frame() { hooks_ &= ~kLateFrame; }
  virtual void on_physics_step() { hooks_ &= ~kPhysics; }
  virtual void on_trigger_enter(Collider&) {}
  virtual void on_trigger_exit(Collider&) {}

  // Pointer input: a component takes presses where hit_test says so. The press, and the drags
  // and release of that pointer, then come to it.
  virtual bool hit_test(glm::vec2 /*screen*/) const { return false; }
  virtual void on_pointer_down(const PointerEvent&) {}
  virtual void on_pointer_drag(const PointerEvent&) {}
  virtual void on_pointer_up(const PointerEvent&) {}

  bool enabled = true;

  Object& object() const;
  Ref<Object> object_ref() const;
  // The world with its parts (store, physics, scenes, services), for game code; defined with
  // that World, so the engine code beneath it uses object_world().
  World& world() const;
  ObjectWorld& object_world() const { return *world_; }
  Time& time() const;
  Log& log() const;
  Handle handle() const { return handle_; }
  template <class T>
  Ref<T> ref_as() const {
    return Ref<T>(world_, handle_);
  }
  // Enabled and on an object active in the hierarchy.
  bool is_active_and_enabled() const;

  // Starts a routine now; it runs until its first wait before this returns.
  void start_routine(Routine routine);
  void stop_all_routines();
  // Calls fn after first_delay seconds and then every interval seconds (game time).
  void repeat(float first_delay, float interval, std::function<void()> fn);
  // Calls fn once after delay seconds (game time).
  void invoke(float delay, std::function<void()> fn);
  void cancel_repeats();

  // Hook bits for the world's dispatch.
  static constexpr uint8_t kStart = 1, kFrame = 2, kLateFrame = 4, kPhysics = 8, kTriggerEnter = 16,
                           kTriggerExit = 32;
  bool has_hook(uint8_t bit) const { return (hooks_ & bit) != 0; }

 protected:
  // The trigger hooks that T or a base between it and Component overrides, known from the type
  // alone: trigger delivery calls only those. (A type without SKY_COMPONENT gets both.)
  virtual uint8_t trigger_hooks() const { return kTriggerEnter | kTriggerExit; }
  // Likewise the frame, late-frame and physics hooks: a component joins only the lists of the
  // hooks its class overrides, where the default would only have taken it out again.
  virtual uint8_t tick_hooks() const { return kFrame | kLateFrame | kPhysics; }
  template <class T>
  static constexpr uint8_t tick_hooks_of() {
    using Default = void (Component::*)();
    return (std::is_same_v<decltype(&T::on_frame), Default> ? 0 : kFrame) |
           (std::is_same_v<decltype(&T::on_late_frame), Default> ? 0 : kLateFrame) |
           (std::is_same_v<decltype(&T::on_physics_step), Default> ? 0 : kPhysics);
  }
  template <class T>
  static constexpr uint8_t trigger_hooks_of() {
    using Default = void (Component::*)(Collider&);
    return (std::is_same_v<decltype(&T::on_trigger_enter), Default> ? 0 : kTriggerEnter) |
           (std::is_same_v<decltype(&T::on_trigger_exit), Default> ? 0 : kTriggerExit);
  }

 private:
  friend class ObjectWorld;
  template <class Probe>
  requires(!std::is_same_v<Probe, Component>) friend Component* sky_nearest_component_base(
      const Component*, Probe*) {
    return nullptr;
  }

  // The flags first, beside `enabled`, so that they fill what the pointers' alignment would pad.
  uint8_t hooks_ = kStart | kFrame | kLateFrame | kPhysics;
  bool created_ = false;  // on_create has run
  bool started_ = false;  // on_start has run
  bool joined_ = false;   // takes part in the tick's hooks (from the tick after its creation)
  bool on_template_ = false;
  uint16_t pool_ = 0;  // the world's pool it lives in, 0 when it was attached made
  ObjectWorld* world_ = nullptr;
  Handle handle_{};
  Handle object_{};
  uint64_t seq_ = 0;  // creation order
  // Places in the world's lists of live components (kNotListed when not in one).
  uint32_t order_pos_ = kNotListed;  // all, creation order
  uint32_t type_pos_ = kNotListed;   // its exact type's bucket
  uint32_t start_pos_ = kNotListed;  // waiting for on_start
  uint32_t frame_pos_ = kNotListed;  // per-hook lists, until the hook proves empty
  uint32_t late_pos_ = kNotListed;
  uint32_t physics_pos_ = kNotListed;
  // Its first routine and repeated call in the world's schedules (each links to the next).
  uint32_t first_routine_ = kNotListed;
  uint32_t first_repeat_ = kNotListed;
};

// The nearest class between T and Component (or Component) that declares a kind: overload
// resolution prefers the most derived base.
template <class T>
using component_base_t = std::remove_pointer_t<decltype(sky_nearest_component_base(
    static_cast<const T*>(nullptr), static_cast<T*>(nullptr)))>;

template <class T>
struct ComponentKindOf {
  static constexpr ComponentKind value{&ComponentKindOf<component_base_t<T>>::value};
};
template <>
struct ComponentKindOf<Component> {
  static constexpr ComponentKind value{nullptr};
};

inline const ComponentKind* Component::kind() const {
  return &ComponentKindOf<Component>::value;
}

// Whether c is a T or derived from one, as dynamic_cast would say, without its cost: T must
// declare its own kind, or a T made without one would pass for its base.
template <class T>
bool is_component_of_type(const Component& c) {
  static_assert(std::is_same_v<decltype(&T::kind), const ComponentKind* (T::*)() const>,
                "a component type looked up by type declares SKY_COMPONENT or SKY_COMPONENT_BASE");
  const ComponentKind* want = &ComponentKindOf<T>::value;
  for (const ComponentKind* k = c.kind(); k; k = k->base)
    if (k == want) return true;
  return false;
}

}  // namespace sky
