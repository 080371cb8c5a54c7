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

// Walks a hook's list: components created during the pass are appended and not joined, so they
// are skipped; a component whose hook turns out to be the empty default leaves the list.
template <class List, class Fn>
void World::run_hook(List& list, uint8_t bit, Fn&& fn) {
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
void World::run_start() {
  const size_t n = starting_.size();
  for (size_t i = 0; i < n && i < starting_.size(); ++i) {
    Component* c = starting_[i];
    if (!c || !c->joined_ || !c->created_ || !active_and_enabled(*c)) continue;
    starting_.remove(*c);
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
    run_hook(physics_hooks_, Component::kPhysics, [](Component& c) { c.on_physics_step(); });
    physics_->step(*this, time_.physics_step);
    time_.in_physics_step = false;
    // A step that stops time (a pause, a question to the player) is the last one of the pass.
    if (time_.time_scale <= 0.0f) break;
  }
  time_.delta = frame_delta;
}

void World::run_frame() {
  run_hook(frame_hooks_, Component::kFrame, [](Component& c) { c.on_frame(); });
}

void World::run_late_frame() {
  run_hook(late_hooks_, Component::kLateFrame, [](Component& c) { c.on_late_frame(); });
}

// --- routines and repeated calls ---------------------------------------------------------------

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

void World::start_routine(Component& owner, Routine routine) {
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
void World::end_routine(uint32_t index) {
  RoutineEntry& e = routines_[index];
  e.coroutine.destroy();
  if (e.dead) return;  // stopped: already out of its owner's chain
  e.dead = true;
  ++dead_routines_;
  if (Component* owner = resolve_component(e.owner))
    unlink(routines_, owner->first_routine_, index);
}

void World::stop_routines(Component& c) {
  for (uint32_t i = c.first_routine_; i != kNotListed; i = routines_[i].next) {
    RoutineEntry& e = routines_[i];
    e.dead = true;
    ++dead_routines_;
    // A routine that stops itself is destroyed once it has suspended.
    if (!e.running) e.coroutine.destroy();
  }
  c.first_routine_ = kNotListed;
}

void World::add_repeat(Component& owner, float first_delay, float interval, bool once,
                       std::function<void()> fn) {
  const auto index = static_cast<uint32_t>(repeats_.size());
  repeats_.push_back({owner.handle_, time_.game_clock + std::max(0.0f, first_delay),
                      std::max(0.0f, interval), once, std::move(fn), false, time_.frame + 1});
  link_last(repeats_, owner.first_repeat_, index);
}

void World::end_repeat(uint32_t index) {
  RepeatEntry& r = repeats_[index];
  if (r.dead) return;
  r.dead = true;
  ++dead_repeats_;
  if (Component* owner = resolve_component(r.owner)) unlink(repeats_, owner->first_repeat_, index);
}

void World::cancel_repeats(Component& c) {
  for (uint32_t i = c.first_repeat_; i != kNotListed; i = repeats_[i].next) {
    repeats_[i].dead = true;
    ++dead_repeats_;
  }
  c.first_repeat_ = kNotListed;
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
    if (!owner || !active_and_enabled(*owner)) continue;
    routines_[i].running = true;
    h.resume();
    routines_[i].running = false;  // by index: the vector may have grown
    if (routines_[i].dead || h.done()) end_routine(static_cast<uint32_t>(i));
  }
  run_repeats();
}

void World::run_repeats() {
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
                      const World& world) {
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

void World::compact_schedules() {
  compact_schedule(routines_, dead_routines_, &Component::first_routine_, *this);
  compact_schedule(repeats_, dead_repeats_, &Component::first_repeat_, *this);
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

// Sibling indices from the root down: comparing these orders objects as they are drawn.
std::vector<uint32_t> World::draw_key(const Object& o) const {
  std::vector<uint32_t> key;
  const Object* cur = &o;
  while (Object* p = cur->parent().get()) {
    const auto& ch = p->children();
    uint32_t i = 0;
    while (i < ch.size() && ch[i].handle() != cur->ref().handle()) ++i;
    key.push_back(i);
    cur = p;
  }
  key.push_back(cur->root_pos_);  // the root list's holes keep the order
  std::reverse(key.begin(), key.end());
  return key;
}

void World::run_pointer_events() {
  // Events queued by the handlers wait for the next tick; both buffers keep their capacity.
  pointer_batch_.clear();
  pointer_batch_.swap(pointer_queue_);
  for (const QueuedPointer& q : pointer_batch_) {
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
      std::vector<uint32_t> best_key;
      for (Component* c : order_.slots()) {
        if (!c || !c->joined_ || !c->enabled || !c->object().active() || !c->hit_test(q.position))
          continue;
        std::vector<uint32_t> key = draw_key(c->object());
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
  pumps_.push_back({id, std::move(pump)});
  return id;
}

void World::remove_pump(int id) {
  if (!pumping_) {
    std::erase_if(pumps_, [id](const Pump& p) { return p.id == id; });
    return;
  }
  for (Pump& p : pumps_)
    if (p.id == id) p.id = 0;  // the pass drops it when it ends
}

void World::run_pumps() {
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

void World::end_of_tick() {
  collect_due_destroys();
  std::vector<std::function<void()>> tasks;
  tasks.swap(end_tasks_);
  for (auto& t : tasks) t();
  for (Handle h : unjoined_)
    if (Component* c = resolve_component(h)) c->joined_ = true;
  unjoined_.clear();
  compact_lists();
  if (store_) store_->commit();
}

uint64_t World::state_hash() const {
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
