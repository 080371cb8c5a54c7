#pragma once
// A handle to the first active component of a type in the running scene, or an empty one: the
// game's components keep partners found at start this way and test them before each use.

#include "engine/world/world.h"

namespace skylance {

template <class T>
sky::Ref<T> find_by_type(const sky::World& world) {
  T* found = world.find_component<T>();
  return found ? found->template ref_as<T>() : sky::Ref<T>();
}

}  // namespace skylance
