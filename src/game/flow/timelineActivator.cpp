/*
 * Hides the timeline at start and shows it when an object tagged "Player" enters; nothing here
 * hides it again.
 */
#include "game/flow/timelineActivator.h"

#include "engine/physics/collider.h"
#include "game/core/Panels.h"

namespace skylance {

void timelineActivator::on_start() {
  set_shown(timeline, false);
}

void timelineActivator::on_trigger_enter(sky::Collider& other) {
  if (other.object().tag() == "Player") set_shown(timeline, true);
}

}  // namespace skylance
