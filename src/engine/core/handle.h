#pragma once
// Handles between objects: a slot index plus a generation. A slot's generation changes when its
// object or component is destroyed, so a stale handle resolves to nothing instead of dangling.

#include <cstddef>
#include <cstdint>

namespace sky {

class ObjectWorld;
// The ObjectWorld together with its parts, built above core. Core only names it: Component and
// Object hand it to game code through world(), which is defined with it.
class World;
class Object;
class Component;

struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never issued: a default handle is empty
  bool operator==(const Handle&) const = default;
};

// What every Ref<T> holds; reflection and copies rewrite refs through it.
class RefBase {
 public:
  Handle handle() const { return handle_; }
  ObjectWorld* world() const { return world_; }
  void assign(ObjectWorld* world, Handle handle) {
    world_ = world;
    handle_ = handle;
  }

 protected:
  RefBase() = default;
  RefBase(ObjectWorld* world, Handle handle) : world_(world), handle_(handle) {}
  ObjectWorld* world_ = nullptr;
  Handle handle_{};
};

// A handle to an Object (Ref<Object>) or to a component of type T (Ref<T>).
// Resolving needs the world that issued it; resolution is defined in object_world.h.
template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(ObjectWorld* world, Handle handle) : RefBase(world, handle) {}

  // Null once the target is destroyed (from the end of the tick that destroyed it).
  T* get() const;
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  // A handle to a destroyed target equals an empty handle: "compares equal to none".
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
};

}  // namespace sky
