// World::tick and what it drives: start hooks, physics steps, pointer routing, frame hooks,
// routines and repeated calls, late-frame hooks, destruction and the store's commit.

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/store/pref_store.h"

namespace sky {

namespace {
// Clock comparisons tolerate the rounding of summed frame times (60 × 1/60 s is not exactly 1).
constexpr double kClockEpsilon = 1e-6;
// A long hitch is not replayed as a burst of physics steps; at most this much time is simulated.
constexpr double kMaxPhysicsCatchUp = 0.34;
}  // namespace

void World::tick(float frame_seconds) {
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

template <class Fn>
void World::for_each_hooked(uint8_t bit, Fn&& fn) {
  // Components created during this pass are appended and not joined, so they are skipped.
  const size_t n = order_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = order_[i];
    if (!c || !c->joined_ || !c->started_ || !(c->hooks_ & bit) || !c->enabled) continue;
    if (!c->object().active()) continue;
    fn(*c);
  }
}

void World::run_start() {
  const size_t n = order_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = order_[i];
    if (!c || !c->joined_ || c->started_ || !c->created_ || !c->enabled) continue;
    if (!c->object().active()) continue;
    c->started_ = true;
    c->on_start();
  }
}

void World::run_physics() {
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
    for_each_hooked(Component::kPhysics, [](Component& c) { c.on_physics_step(); });
    physics_->step(*this, time_.physics_step);
    time_.in_physics_step = false;
    // A step that stops time (a pause, a question to the player) is the last one of the pass.
    if (time_.time_scale <= 0.0f) break;
  }
  time_.delta = frame_delta;
}

void World::run_frame() {
  for_each_hooked(Component::kFrame, [](Component& c) { c.on_frame(); });
}

void World::run_late_frame() {
  for_each_hooked(Component::kLateFrame, [](Component& c) { c.on_late_frame(); });
}

// --- routines and repeated calls ---------------------------------------------------------------

void World::start_routine(Component& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return;
  if (!owner.object().active()) {
    log_.warning(std::string("routine not started: '") + owner.object().path() + "' is inactive");
    h.destroy();
    return;
  }
  h.promise().time = &time_;
  const size_t index = routines_.size();
  routines_.push_back({owner.handle_, h});
  routines_[index].running = true;
  h.resume();
  RoutineEntry& e = routines_[index];
  e.running = false;
  if (e.dead || h.done()) {
    h.destroy();
    e.dead = true;
  }
}

void World::stop_routines(const Component& owner) {
  for (RoutineEntry& e : routines_) {
    if (e.dead || e.owner != owner.handle_) continue;
    e.dead = true;
    // A routine that stops itself is destroyed once it has suspended.
    if (!e.running) e.coroutine.destroy();
  }
}

void World::add_repeat(Component& owner, float first_delay, float interval, bool once,
                       std::function<void()> fn) {
  repeats_.push_back({owner.handle_, time_.game_clock + std::max(0.0f, first_delay),
                      std::max(0.0f, interval), once, std::move(fn), false, time_.frame + 1});
}

void World::cancel_repeats(const Component& owner) {
  for (RepeatEntry& r : repeats_)
    if (r.owner == owner.handle_) r.dead = true;
}

void World::run_routines() {
  if (time_.time_scale <= 0.0f) return;  // waits run on game time, which stands still
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    if (routines_[i].dead) continue;
    Routine::Handle h = routines_[i].coroutine;
    const auto& p = h.promise();
    if (time_.frame < p.wake_frame || time_.game_clock + kClockEpsilon < p.wake_clock) continue;
    Component* owner = resolve_component(routines_[i].owner);
    if (!owner || !owner->is_active_and_enabled()) continue;
    routines_[i].running = true;
    h.resume();
    RoutineEntry& e = routines_[i];  // the vector may have grown
    e.running = false;
    if (e.dead || h.done()) {
      h.destroy();
      e.dead = true;
    }
  }
  std::erase_if(routines_, [](const RoutineEntry& e) { return e.dead; });

  const size_t m = repeats_.size();
  for (size_t i = 0; i < m; ++i) {
    // Catch up on every interval that passed this frame, as a fixed-rate timer does.
    while (!repeats_[i].dead && time_.frame >= repeats_[i].first_frame &&
           repeats_[i].due <= time_.game_clock + kClockEpsilon) {
      Component* owner = resolve_component(repeats_[i].owner);
      if (!owner || !owner->is_active_and_enabled()) break;
      auto fn = repeats_[i].fn;  // the call may add repeats and move the vector
      if (repeats_[i].once || repeats_[i].interval <= 0.0f) {
        repeats_[i].dead = repeats_[i].once;
        repeats_[i].due = time_.game_clock + kClockEpsilon * 2;
        repeats_[i].first_frame = time_.frame + 1;
        fn();
        break;
      }
      repeats_[i].due += repeats_[i].interval;
      fn();
    }
  }
  std::erase_if(repeats_, [](const RepeatEntry& r) { return r.dead; });
}

// --- pointer input ---------------------------------------------------------------------------

void World::pointer_down(int id, glm::vec2 s) {
  pointer_queue_.push_back({PointerPhase::down, id, s});
}
void World::pointer_drag(int id, glm::vec2 s) {
  pointer_queue_.push_back({PointerPhase::drag, id, s});
}
void World::pointer_up(int id, glm::vec2 s) {
  pointer_queue_.push_back({PointerPhase::up, id, s});
}

namespace {
// Sibling indices from the root down: comparing these orders objects as they are drawn.
std::vector<size_t> draw_key(const Object& o, const std::vector<Object*>& roots) {
  std::vector<size_t> key;
  const Object* cur = &o;
  while (Object* p = cur->parent().get()) {
    const auto& ch = p->children();
    size_t i = 0;
    while (i < ch.size() && ch[i].handle() != cur->ref().handle()) ++i;
    key.push_back(i);
    cur = p;
  }
  key.push_back(static_cast<size_t>(std::find(roots.begin(), roots.end(), cur) - roots.begin()));
  std::reverse(key.begin(), key.end());
  return key;
}
}  // namespace

void World::run_pointer_events() {
  std::vector<QueuedPointer> queue;
  queue.swap(pointer_queue_);
  for (const QueuedPointer& q : queue) {
    PointerEvent e{q.id, q.position, {0.0f, 0.0f}};
    if (auto it = pointer_last_.find(q.id);
        it != pointer_last_.end() && q.phase != PointerPhase::down)
      e.delta = q.position - it->second;
    pointer_last_[q.id] = q.position;
    if (q.phase == PointerPhase::down) {
      // A press on a pointer that is still held means its release was lost: end that first.
      if (auto held = pointer_owner_.find(q.id); held != pointer_owner_.end()) {
        Component* owner = resolve_component(held->second);
        pointer_owner_.erase(held);
        if (owner && owner->is_active_and_enabled()) owner->on_pointer_up(e);
      }
      // The top-most (last drawn) component that accepts the press takes the pointer.
      Component* best = nullptr;
      std::vector<size_t> best_key;
      for (Component* c : order_) {
        if (!c || !c->joined_ || !c->enabled || !c->object().active() || !c->hit_test(q.position))
          continue;
        std::vector<size_t> key = draw_key(c->object(), roots_);
        if (!best || key >= best_key) {
          best = c;
          best_key = std::move(key);
        }
      }
      if (!best) continue;
      pointer_owner_[q.id] = best->handle_;
      best->on_pointer_down(e);
      continue;
    }
    auto it = pointer_owner_.find(q.id);
    if (it == pointer_owner_.end()) continue;
    Component* owner = resolve_component(it->second);
    if (q.phase == PointerPhase::up) {
      pointer_owner_.erase(it);
      pointer_last_.erase(q.id);
    }
    if (!owner || !owner->is_active_and_enabled()) continue;
    if (q.phase == PointerPhase::drag) {
      owner->on_pointer_drag(e);
    } else {
      owner->on_pointer_up(e);
    }
  }
}

// --- service pumps -----------------------------------------------------------------------------

int World::add_pump(std::function<void()> pump) {
  const int id = next_pump_id_++;
  pumps_.emplace_back(id, std::move(pump));
  return id;
}

void World::remove_pump(int id) {
  std::erase_if(pumps_, [id](const auto& p) { return p.first == id; });
}

void World::run_pumps() {
  // A pump may add or remove pumps; run those present when the pass began.
  std::vector<int> ids;
  for (const auto& p : pumps_) ids.push_back(p.first);
  for (int id : ids) {
    auto it =
        std::find_if(pumps_.begin(), pumps_.end(), [id](const auto& p) { return p.first == id; });
    if (it == pumps_.end()) continue;
    auto fn = it->second;
    fn();
  }
}

// --- end of tick -----------------------------------------------------------------------------

void World::end_of_tick() {
  collect_due_destroys();
  std::vector<std::function<void()>> tasks;
  tasks.swap(end_tasks_);
  for (auto& t : tasks) t();
  for (Component* c : unjoined_) c->joined_ = true;
  unjoined_.clear();
  std::erase(order_, nullptr);
  if (store_) store_->commit();
}

uint64_t World::state_hash() const {
  uint64_t h = 1469598103934665603ULL;
  auto mix = [&h](const void* data, size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ULL;
  };
  std::vector<const Object*> stack(roots_.rbegin(), roots_.rend());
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
