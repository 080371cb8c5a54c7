/*
 * Forwards a component's calls to the world it is attached to, passing the component itself so the
 * world knows whose routines and timed calls are meant. The world pointer is null until the
 * component is attached, so a constructor can't use these.
 */
#include "engine/core/component.h"

#include "engine/core/object_world.h"

namespace sky {

Object& Component::object() const {
  return *world_->resolve(object_);
}
Ref<Object> Component::object_ref() const {
  return Ref<Object>(world_, object_);
}
Time& Component::time() const {
  return world_->time();
}
Log& Component::log() const {
  return world_->log();
}

bool Component::is_active_and_enabled() const {
  return world_->active_and_enabled(*this);
}

void Component::start_routine(Routine routine) {
  world_->start_routine(*this, std::move(routine));
}
void Component::stop_all_routines() {
  world_->stop_routines(*this);
}
void Component::repeat(float first_delay, float interval, std::function<void()> fn) {
  world_->add_repeat(*this, first_delay, interval, false, std::move(fn));
}
// Shares add_repeat with repeat(); the `true` marks a single call, so the interval is just 0.
void Component::invoke(float delay, std::function<void()> fn) {
  world_->add_repeat(*this, delay, 0.0f, true, std::move(fn));
}
void Component::cancel_repeats() {
  world_->cancel_repeats(*this);
}

}  // namespace sky
