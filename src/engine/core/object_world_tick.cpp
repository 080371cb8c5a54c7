// The tick and the passes it drives: start hooks, physics steps, pointer routing, service pumps,
// frame hooks, routines and repeated calls, late-frame hooks, destruction and the end stage.

#include <algorithm>
#include <cmath>

#include "engine/core/object_world.h"

namespace sky {

namespace {
// A long hitch is not replayed as a burst of physics steps; at most this much time is simulated.
constexpr double kMaxPhysicsCatchUp = 0.34;
}  // namespace

void ObjectWorld::tick(float frame_seconds) {
  in_tick_ = true;
  ++time_.frame;
  time_.unscaled_delta = frame_seconds;
  time_.delta = frame_seconds * time_.time_scale;
  flush_created();

  run_start();
  run_physics();
  run_pointer_events();
  run_pumps();
  time_.game_clock += static_cast<double>(time_.delta);
  run_frame();
  run_routines();
  run_late_frame();
  end_of_tick();
  in_tick_ = false;
}

// Walks a hook's list: components created during the pass are appended and not joined, so they
// are skipped; a component whose hook turns out to be the empty default leaves the list.
template <class List, class Fn>
void ObjectWorld::run_hook(List& list, uint8_t bit, Fn&& fn) {
  const size_t n = list.size();
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    if (i + 2 * kPrefetchAhead < list.size()) prefetch(list[i + 2 * kPrefetchAhead]);
    if (i + kPrefetchAhead < list.size()) prefetch_object_of(list[i + kPrefetchAhead]);
    Component* c = list[i];
    if (!c) continue;
    if (!(c->hooks_ & bit)) {
      list.remove(*c);
      continue;
    }
    if (!c->joined_ || !c->started_ || !active_and_enabled(*c)) continue;
    fn(*c);
    if (i < list.size() && list[i] == c && !(c->hooks_ & bit)) list.remove(*c);
  }
}

// Components leave the start list once started; the list holds only those that have not, in
// creation order (inactive or disabled ones wait in it: enabling is a plain field write).
void ObjectWorld::run_start() {
  const size_t n = starting_.size();
  for (size_t i = 0; i < n && i < starting_.size(); ++i) {
    Component* c = starting_[i];
    if (!c || !c->joined_ || !c->created_ || !active_and_enabled(*c)) continue;
    starting_.remove(*c);
    c->started_ = true;
    c->on_start();
  }
}

void ObjectWorld::run_physics() {
  if (time_.time_scale <= 0.0f) return;
  const double step = time_.physics_step;
  physics_accumulator_ =
      std::min(physics_accumulator_ + static_cast<double>(time_.delta), kMaxPhysicsCatchUp);
  const float frame_delta = time_.delta;
  while (physics_accumulator_ + kClockEpsilon >= step) {
    physics_accumulator_ -= step;
    time_.physics_clock += step;
    time_.in_physics_step = true;
    time_.delta = time_.physics_step;
    run_hook(physics_hooks_, Component::kPhysics, [](Component& c) { c.on_physics_step(); });
    physics_stage(time_.physics_step);
    time_.in_physics_step = false;
    // A step that stops time (a pause, a question to the player) is the last one of the pass.
    if (time_.time_scale <= 0.0f) break;
  }
  time_.delta = frame_delta;
}

void ObjectWorld::run_frame() {
  run_hook(frame_hooks_, Component::kFrame, [](Component& c) { c.on_frame(); });
}

void ObjectWorld::run_late_frame() {
  run_hook(late_hooks_, Component::kLateFrame, [](Component& c) { c.on_late_frame(); });
}

// --- service pumps -----------------------------------------------------------------------------

int ObjectWorld::add_pump(std::function<void()> pump) {
  const int id = next_pump_id_++;
  pumps_.push_back({id, std::move(pump)});
  return id;
}

void ObjectWorld::remove_pump(int id) {
  if (!pumping_) {
    std::erase_if(pumps_, [id](const Pump& p) { return p.id == id; });
    return;
  }
  for (Pump& p : pumps_)
    if (p.id == id) p.id = 0;  // the pass drops it when it ends
}

void ObjectWorld::run_pumps() {
  // A pump may add or remove pumps: those present when the pass began run, unless removed
  // before their turn. Each runs from a local, since adding a pump may move the vector.
  pumping_ = true;
  const size_t n = pumps_.size();
  for (size_t i = 0; i < n; ++i) {
    if (pumps_[i].id == 0) continue;
    std::function<void()> fn = std::move(pumps_[i].fn);
    fn();
    if (pumps_[i].id != 0) pumps_[i].fn = std::move(fn);
  }
  pumping_ = false;
  std::erase_if(pumps_, [](const Pump& p) { return p.id == 0; });
}

// --- end of tick -----------------------------------------------------------------------------

void ObjectWorld::end_of_tick() {
  collect_due_destroys();
  std::vector<std::function<void()>> tasks;
  tasks.swap(end_tasks_);
  for (auto& t : tasks) t();
  for (Handle h : unjoined_)
    if (Component* c = resolve_component(h)) c->joined_ = true;
  unjoined_.clear();
  compact_lists();
  end_stage();
}

uint64_t ObjectWorld::state_hash() const {
  uint64_t h = 1469598103934665603ULL;
  auto mix = [&h](const void* data, size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ULL;
  };
  std::vector<const Object*> stack;
  for (auto it = roots_.slots().rbegin(); it != roots_.slots().rend(); ++it)
    if (*it) stack.push_back(*it);
  while (!stack.empty()) {
    const Object* o = stack.back();
    stack.pop_back();
    mix(o->name().data(), o->name().size());
    const bool a = o->active_self();
    mix(&a, sizeof a);
    const glm::vec3 p = o->local_position();
    const glm::quat r = o->local_rotation();
    mix(&p, sizeof p);
    mix(&r, sizeof r);
    for (const Component* c : o->components()) mix(c->type_name().data(), c->type_name().size());
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
      if (const Object* c = it->get()) stack.push_back(c);
  }
  return h;
}

}  // namespace sky
