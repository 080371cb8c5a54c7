// Schedules: routines and repeated calls, run in the order they were started, each linked to its
// owner's next so that ending an owner's schedule touches only its own entries.

#include <algorithm>

#include "engine/core/object_world.h"

namespace sky {

namespace {
// Appends entry `index` to the chain that starts at `head`, through each entry's `next`.
template <class Entry>
void link_last(std::vector<Entry>& list, uint32_t& head, uint32_t index) {
  uint32_t* at = &head;
  while (*at != kNotListed) at = &list[*at].next;
  *at = index;
}
template <class Entry>
void unlink(std::vector<Entry>& list, uint32_t& head, uint32_t index) {
  uint32_t* at = &head;
  while (*at != kNotListed && *at != index) at = &list[*at].next;
  if (*at == index) *at = list[index].next;
}
}  // namespace

void ObjectWorld::start_routine(Component& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return;
  if (!owner.object().active()) {
    log_.warning(std::string("routine not started: '") + owner.object().path() + "' is inactive");
    h.destroy();
    return;
  }
  h.promise().time = &time_;
  const auto index = static_cast<uint32_t>(routines_.size());
  routines_.push_back({owner.handle_, h});
  link_last(routines_, owner.first_routine_, index);
  routines_[index].running = true;
  h.resume();
  routines_[index].running = false;
  if (routines_[index].dead || h.done()) end_routine(index);
}

// Ends a routine that finished or was stopped while it ran, once it has suspended.
void ObjectWorld::end_routine(uint32_t index) {
  RoutineEntry& e = routines_[index];
  e.coroutine.destroy();
  if (e.dead) return;  // stopped: already out of its owner's chain
  e.dead = true;
  ++dead_routines_;
  if (Component* owner = resolve_component(e.owner))
    unlink(routines_, owner->first_routine_, index);
}

void ObjectWorld::stop_routines(Component& c) {
  for (uint32_t i = c.first_routine_; i != kNotListed; i = routines_[i].next) {
    RoutineEntry& e = routines_[i];
    e.dead = true;
    ++dead_routines_;
    // A routine that stops itself is destroyed once it has suspended.
    if (!e.running) e.coroutine.destroy();
  }
  c.first_routine_ = kNotListed;
}

void ObjectWorld::add_repeat(Component& owner, float first_delay, float interval, bool once,
                             std::function<void()> fn) {
  const auto index = static_cast<uint32_t>(repeats_.size());
  repeats_.push_back({owner.handle_, time_.game_clock + std::max(0.0f, first_delay),
                      std::max(0.0f, interval), once, std::move(fn), false, time_.frame + 1});
  link_last(repeats_, owner.first_repeat_, index);
}

void ObjectWorld::end_repeat(uint32_t index) {
  RepeatEntry& r = repeats_[index];
  if (r.dead) return;
  r.dead = true;
  ++dead_repeats_;
  if (Component* owner = resolve_component(r.owner)) unlink(repeats_, owner->first_repeat_, index);
}

void ObjectWorld::cancel_repeats(Component& c) {
  for (uint32_t i = c.first_repeat_; i != kNotListed; i = repeats_[i].next) {
    repeats_[i].dead = true;
    ++dead_repeats_;
  }
  c.first_repeat_ = kNotListed;
}

void ObjectWorld::run_routines() {
  if (time_.time_scale <= 0.0f) return;  // waits run on game time, which stands still
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    if (routines_[i].dead) continue;
    Routine::Handle h = routines_[i].coroutine;
    const auto& p = h.promise();
    if (time_.frame < p.wake_frame || time_.game_clock + kClockEpsilon < p.wake_clock) continue;
    Component* owner = resolve_component(routines_[i].owner);
    if (!owner || !active_and_enabled(*owner)) continue;
    routines_[i].running = true;
    h.resume();
    routines_[i].running = false;  // by index: the vector may have grown
    if (routines_[i].dead || h.done()) end_routine(static_cast<uint32_t>(i));
  }
  run_repeats();
}

void ObjectWorld::run_repeats() {
  const size_t m = repeats_.size();
  for (size_t i = 0; i < m; ++i) {
    // Catch up on every interval that passed this frame, as a fixed-rate timer does.
    while (!repeats_[i].dead && time_.frame >= repeats_[i].first_frame &&
           repeats_[i].due <= time_.game_clock + kClockEpsilon) {
      Component* owner = resolve_component(repeats_[i].owner);
      if (!owner || !active_and_enabled(*owner)) break;
      // The call may add repeats and move the vector: it runs from here and is put back after,
      // unless it was cancelled meanwhile.
      std::function<void()> fn = std::move(repeats_[i].fn);
      const bool last = repeats_[i].once || repeats_[i].interval <= 0.0f;
      if (last) {
        if (repeats_[i].once) end_repeat(static_cast<uint32_t>(i));
        repeats_[i].due = time_.game_clock + kClockEpsilon * 2;
        repeats_[i].first_frame = time_.frame + 1;
      } else {
        repeats_[i].due += repeats_[i].interval;
      }
      fn();
      if (!repeats_[i].dead) repeats_[i].fn = std::move(fn);
      if (last) break;
    }
  }
}

namespace {
// Drops dead entries, keeping the order, and rebuilds each owner's chain over the new indices.
template <class Entry>
void compact_schedule(std::vector<Entry>& list, size_t& dead, uint32_t Component::*first,
                      const ObjectWorld& world) {
  if (dead <= 8 || dead * 2 <= list.size()) return;
  std::erase_if(list, [](const Entry& e) { return e.dead; });
  dead = 0;
  for (Entry& e : list)
    if (Component* c = world.resolve_component(e.owner)) c->*first = kNotListed;
  for (size_t i = list.size(); i-- > 0;) {
    Component* c = world.resolve_component(list[i].owner);
    if (!c) continue;
    list[i].next = c->*first;
    c->*first = static_cast<uint32_t>(i);
  }
}
}  // namespace

void ObjectWorld::compact_schedules() {
  compact_schedule(routines_, dead_routines_, &Component::first_routine_, *this);
  compact_schedule(repeats_, dead_repeats_, &Component::first_repeat_, *this);
}

}  // namespace sky
