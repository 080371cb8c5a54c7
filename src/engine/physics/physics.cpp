#include "engine/physics/physics.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "engine/core/object_world.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace sky {
namespace {

constexpr uint32_t kGone = std::numeric_limits<uint32_t>::max();

bool inside(const Aabb& inner, const Aabb& outer) {
  return (outer.min.x <= inner.min.x) & (inner.max.x <= outer.max.x) &
         (outer.min.y <= inner.min.y) & (inner.max.y <= outer.max.y) &
         (outer.min.z <= inner.min.z) & (inner.max.z <= outer.max.z);
}

// Enabling and disabling by the place each item keeps: a repeated enable keeps the first place,
// and a disable leaves an empty handle; returns whether it did.
void join(std::vector<Handle>& list, uint32_t& place, Handle h) {
  if (place < list.size() && list[place] == h) return;
  place = uint32_t(list.size());
  list.push_back(h);
}
bool leave(std::vector<Handle>& list, uint32_t& place, Handle h) {
  const bool held = place < list.size() && list[place] == h;
  if (held) list[place] = Handle{};
  place = kGone;
  return held;
}

}  // namespace

template <class T, class Keep>
bool Physics::close_holes(ObjectWorld& world, std::vector<Handle>& list, Keep&& keep) {
  // An item destroyed without being disabled (switched off by its flag first) is a hole too.
  const size_t before = list.size();
  size_t kept = 0;
  constexpr size_t ahead = ObjectWorld::kPrefetchAhead;
  for (size_t i = 0; i < before; ++i) {
    if (i + 2 * ahead < before) world.prefetch_component(list[i + 2 * ahead]);
    if (i + ahead < before) world.prefetch_object_of(world.resolve_component(list[i + ahead]));
    auto* item = static_cast<T*>(world.resolve_component(list[i]));
    if (!item) continue;
    item->physics_place_ = uint32_t(kept);
    list[kept] = list[i];
    keep(*item, i, kept++);
  }
  list.resize(kept);
  return kept != before;
}

// Steps close the holes as they go. While time stands still no step runs, so enabling closes
// them once they outnumber the items: the lists stay within twice the enabled count.
void Physics::add(Collider& c) {
  if (collider_holes_ > colliders_.size() / 2) {
    renumbering_begins();
    took_part_.resize(colliders_.size(), 0);
    if (close_holes<Collider>(c.object_world(), colliders_,
                              [this](Collider&, size_t was, size_t is) {
                                drop_until(was, is);
                                // In order, is <= was: nothing unread is overwritten.
                                took_part_[is] = took_part_[was];
                              })) {
      drop_until(numbered_, colliders_.size());
      renumber_contacts();
    }
    took_part_.resize(colliders_.size());
    collider_holes_ = 0;
  }
  join(colliders_, c.physics_place_, c.handle());
}
void Physics::remove(Collider& c) {
  collider_holes_ += leave(colliders_, c.physics_place_, c.handle());
}
void Physics::add(Rigidbody& b) {
  if (body_holes_ > bodies_.size() / 2) {
    close_holes<Rigidbody>(b.object_world(), bodies_, [](Rigidbody&, size_t, size_t) {});
    body_holes_ = 0;
  }
  join(bodies_, b.physics_place_, b.handle());
}
void Physics::remove(Rigidbody& b) {
  body_holes_ += leave(bodies_, b.physics_place_, b.handle());
}

void Physics::step(ObjectWorld& world, float seconds) {
  integrate(world, seconds);
  detect(world);
}

void Physics::integrate(ObjectWorld& world, float dt) {
  close_holes<Rigidbody>(world, bodies_, [&world, dt](Rigidbody& b, size_t, size_t) {
    if (!world.active_and_enabled(b) || b.is_kinematic) return;
    if (b.use_gravity) b.velocity += Rigidbody::kGravity * dt;
    Object& o = b.object();
    o.set_position(o.position() + b.velocity * dt);
    const float spin = glm::length(b.angular_velocity);
    if (spin > 0.0f) {
      const glm::quat turn = angle_axis_radians(spin * dt, b.angular_velocity / spin);
      o.set_rotation(turn * o.rotation());
    }
  });
  body_holes_ = 0;
}

void Physics::renumbering_begins() {
  dropped_.clear();
  numbered_ = colliders_.size();
}

void Physics::drop_until(size_t was, size_t is) {
  // The items kept so far are `is` of the first `was`: the rest of those were dropped.
  for (size_t k = is + dropped_.size(); k < was; ++k) dropped_.push_back(uint32_t(k));
}

uint32_t Physics::renumbered(uint32_t was) const {
  if (was >= numbered_) return kGone;
  const auto at = std::lower_bound(dropped_.begin(), dropped_.end(), was);
  if (at != dropped_.end() && *at == was) return kGone;
  return was - uint32_t(at - dropped_.begin());
}

void Physics::renumber_contacts() {
  // A contact with a collider that is gone ends without an exit.
  size_t k = 0;
  for (ContactPair p : touching_) {
    const uint32_t a = renumbered(p.first), b = renumbered(p.second);
    if (a != kGone && b != kGone) touching_[k++] = {a, b};
  }
  touching_.resize(k);
}

bool Physics::overlap(const Reading& a, const Reading& b, const std::vector<Box>& boxes) {
  const uint32_t ia = a.shape & kNoBox, ib = b.shape & kNoBox;
  if (ia == kNoBox)
    return ib == kNoBox ? sky::overlap(a.sphere, b.sphere) : sky::overlap(a.sphere, boxes[ib]);
  return ib == kNoBox ? sky::overlap(b.sphere, boxes[ia]) : sky::overlap(boxes[ia], boxes[ib]);
}

void Physics::read_colliders(ObjectWorld& world) {
  // Closes the holes in the same pass, renumbering the contacts kept from the last step.
  readings_.clear();
  boxes_read_.clear();
  boxes_.clear();
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  const Aabb nowhere{glm::vec3(kNan), glm::vec3(kNan)};
  renumbering_begins();
  arrivals_.clear();
  const size_t known = took_part_.size();  // places up to here took part in the last step or not
  const bool closed =
      close_holes<Collider>(world, colliders_, [&](Collider& c, size_t was, size_t is) {
        drop_until(was, is);
        // One switched off by its flag keeps its place but meets nothing.
        const bool taking_part = world.active_and_enabled(c);
        const bool took_part = was < known && took_part_[was];
        if (taking_part && !took_part) arrivals_.push_back(c.handle());
        // In order, is <= was: the flag of a place not read yet is never overwritten.
        if (is < known) {
          took_part_[is] = taking_part;
        } else {
          took_part_.push_back(taking_part);
        }
        Reading& r = readings_.emplace_back();
        r.object = c.object_ref().handle().index;
        r.shape = (c.is_trigger ? kTrigger : 0u) | kNoBox;
        if (!taking_part) {
          r.sphere = Sphere{};
          boxes_.push_back(nowhere);
          return;
        }
        const Shape shape = c.world_shape();
        if (const Box* b = std::get_if<Box>(&shape)) {
          if (b->rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) r.shape |= kUnturned;
          r.shape = (r.shape & ~kNoBox) | uint32_t(boxes_read_.size());
          boxes_read_.push_back(*b);
        } else {
          r.sphere = std::get<Sphere>(shape);
        }
        boxes_.push_back(bounds(shape));
      });
  if (closed) {
    drop_until(numbered_, colliders_.size());
    renumber_contacts();
  }
  took_part_.resize(colliders_.size());
  collider_holes_ = 0;
}

void Physics::detect(ObjectWorld& world) {
  read_colliders(world);
  candidates_.clear();
  broadphase_.find_pairs(boxes_, candidates_);
  // The overlapping pairs are kept in place, in the same order.
  size_t met = 0;
  for (const ContactPair& p : candidates_) {
    const auto [i, j] = p;
    const Reading& a = readings_[i];
    const Reading& b = readings_[j];
    if (((a.shape | b.shape) & kTrigger) == 0) continue;
    if (a.object == b.object) continue;
    // A volume wholly inside an unturned box (its bounds are the box) meets it: this spares the
    // exact test for what the play area's boundary holds, most of the pairs.
    const bool held = ((a.shape & kUnturned) && inside(boxes_[j], boxes_[i])) ||
                      ((b.shape & kUnturned) && inside(boxes_[i], boxes_[j]));
    if (held || overlap(a, b, boxes_read_)) candidates_[met++] = p;
  }
  candidates_.resize(met);

  // Exits first, then enters, each in the order the colliders were enabled. The events name the
  // colliders by handle: hooks may enable and disable colliders while they are delivered.
  began_.clear();
  ceased_.clear();
  events_.clear();
  // Room for a burst of changes above the usual (a step with more than any before would
  // otherwise grow these lists now and then, long after the flight settled).
  const size_t room = colliders_.size() / 32 + 16;
  began_.reserve(room);
  ceased_.reserve(room);
  contact_changes(touching_, candidates_, ceased_, began_);
  touching_.swap(candidates_);
  events_.reserve(std::max(2 * room, ceased_.size() + began_.size()));
  for (const auto& [i, j] : ceased_) events_.emplace_back(colliders_[i], colliders_[j]);
  for (const auto& [i, j] : began_) events_.emplace_back(colliders_[i], colliders_[j]);
  // Each contact tells both its colliders, the earlier one first.
  // The contacts come in enabling order, their colliders and objects anywhere in memory: each is
  // asked for some contacts ahead, first the colliders, then their objects.
  constexpr size_t ahead = ObjectWorld::kPrefetchAhead;
  const size_t count = events_.size();
  for (size_t k = 0; k < count; ++k) {
    if (k + 2 * ahead < count) {
      world.prefetch_component(events_[k + 2 * ahead].first);
      world.prefetch_component(events_[k + 2 * ahead].second);
    }
    if (k + ahead < count) {
      for (Handle h : {events_[k + ahead].first, events_[k + ahead].second}) {
        const Component* c = world.resolve_component(h);
        world.prefetch_object_of(c);
        if (const Object* o = c ? world.resolve(c->object_ref().handle()) : nullptr)
          __builtin_prefetch(&o->components());
      }
    }
    if (k + ahead / 2 < count) {
      for (Handle h : {events_[k + ahead / 2].first, events_[k + ahead / 2].second}) {
        const Component* c = world.resolve_component(h);
        if (const Object* o = c ? world.resolve(c->object_ref().handle()) : nullptr)
          for (const Component* each : o->components()) ObjectWorld::prefetch(each);
      }
    }
    const auto [a, b] = events_[k];
    const bool enter = k >= ceased_.size();
    deliver(world, a, b, enter);
    deliver(world, b, a, enter);
  }
}

void Physics::deliver(ObjectWorld& world, Handle self, Handle other, bool enter) {
  const auto alive = [&world](Handle h) {
    auto* c = static_cast<Collider*>(world.resolve_component(h));
    return c && world.active_and_enabled(*c) ? c : nullptr;
  };
  // A collider that was destroyed or deactivated since says nothing more.
  Collider* me = alive(self);
  if (!me || !alive(other)) return;
  const Handle object = me->object_ref().handle();
  // The components the object had when the event began: a hook may add more, which wait for
  // the next contact. A hook that switches off the other collider ends the event.
  // Only the components whose type has the hook are called.
  const uint8_t hook = enter ? Component::kTriggerEnter : Component::kTriggerExit;
  const size_t count = me->object().components().size();
  for (size_t k = 0; k < count; ++k) {
    const Object* o = world.resolve(object);
    if (!o || k >= o->components().size()) return;
    Component* c = o->components()[k];
    if (!c->has_hook(hook)) continue;
    Collider* them = alive(other);
    if (!them) return;
    if (!world.active_and_enabled(*c)) continue;
    if (enter) {
      c->on_trigger_enter(*them);
    } else {
      c->on_trigger_exit(*them);
    }
  }
}

}  // namespace sky
