#pragma once
// Partners found by tag. The ship and its hull may be gone, and the mission objects missing from
// a test or menu scene, so every lookup may come back empty; callers keep the empty handle and
// skip the step that needs it.

#include <string_view>

#include "engine/log/log.h"
#include "engine/world/world.h"
#include "game/core/GameController.h"

namespace skylance {

// The first active object tagged `tag`; empty when there is none.
inline sky::Ref<sky::Object> find_tagged_object(const sky::World& world, std::string_view tag) {
  sky::Object* found = world.find_with_tag(tag);
  return found ? found->ref() : sky::Ref<sky::Object>();
}

// The T on the first active object tagged `tag`; empty when there is none or it carries no T.
template <class T>
sky::Ref<T> find_tagged(const sky::World& world, std::string_view tag) {
  sky::Object* found = world.find_with_tag(tag);
  return found ? found->get_ref<T>() : sky::Ref<T>();
}

// The mission's controller, with the log line content authors look for when it is missing.
inline sky::Ref<GameController> find_game_controller(sky::World& world) {
  auto controller = find_tagged<GameController>(world, "GameController");
  if (!controller) world.log().warning("Cannot find 'GameController' script");
  return controller;
}

}  // namespace skylance
