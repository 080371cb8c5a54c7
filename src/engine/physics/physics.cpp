#include "engine/physics/physics.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace sky {

namespace {
bool handle_less(Handle a, Handle b) {
  return a.index != b.index ? a.index < b.index : a.generation < b.generation;
}
}  // namespace

void Physics::add(Collider& c) {
  if (std::find(colliders_.begin(), colliders_.end(), c.handle()) == colliders_.end())
    colliders_.push_back(c.handle());
}
void Physics::remove(const Collider& c) {
  std::erase(colliders_, c.handle());
}
void Physics::add(Rigidbody& b) {
  if (std::find(bodies_.begin(), bodies_.end(), b.handle()) == bodies_.end())
    bodies_.push_back(b.handle());
}
void Physics::remove(const Rigidbody& b) {
  std::erase(bodies_, b.handle());
}

void Physics::step(World& world, float seconds) {
  integrate(world, seconds);
  detect(world);
}

void Physics::integrate(World& world, float dt) {
  std::erase_if(bodies_, [&](Handle h) { return world.resolve_component(h) == nullptr; });
  for (Handle h : bodies_) {
    auto* b = static_cast<Rigidbody*>(world.resolve_component(h));
    if (!b->is_active_and_enabled() || b->is_kinematic) continue;
    if (b->use_gravity) b->velocity += Rigidbody::kGravity * dt;
    Object& o = b->object();
    o.set_position(o.position() + b->velocity * dt);
    const float spin = glm::length(b->angular_velocity);
    if (spin > 0.0f) {
      const glm::quat turn = glm::angleAxis(spin * dt, b->angular_velocity / spin);
      o.set_rotation(turn * o.rotation());
    }
  }
}

void Physics::detect(World& world) {
  std::erase_if(colliders_, [&](Handle h) { return world.resolve_component(h) == nullptr; });
  live_.clear();
  proxies_.clear();
  std::vector<Shape> shapes;
  shapes.reserve(colliders_.size());
  for (Handle h : colliders_) {
    auto* c = static_cast<Collider*>(world.resolve_component(h));
    if (!c->is_active_and_enabled()) continue;
    shapes.push_back(c->world_shape());
    proxies_.push_back({static_cast<uint32_t>(live_.size()), bounds(shapes.back())});
    live_.push_back(c);
  }

  candidates_.clear();
  broadphase_.find_pairs(proxies_, candidates_);
  next_.clear();
  for (auto [i, j] : candidates_) {
    Collider* a = live_[i];
    Collider* b = live_[j];
    if (!a->is_trigger && !b->is_trigger) continue;
    if (&a->object() == &b->object()) continue;
    if (overlap(shapes[i], shapes[j])) next_.push_back({a->handle(), b->handle()});
  }

  // Exits first, then enters, each in a fixed order: the order colliders were enabled in.
  auto key_less = [](const Pair& x, const Pair& y) {
    if (x.a != y.a) return handle_less(x.a, y.a);
    return handle_less(x.b, y.b);
  };
  std::vector<Pair> sorted_next = next_;
  std::sort(sorted_next.begin(), sorted_next.end(), key_less);
  auto alive = [&](Handle h) {
    auto* c = static_cast<Collider*>(world.resolve_component(h));
    return c && c->is_active_and_enabled() ? c : nullptr;
  };
  std::vector<Pair> exits;
  for (const Pair& p : touching_)
    if (!std::binary_search(sorted_next.begin(), sorted_next.end(), p, key_less))
      exits.push_back(p);
  std::vector<Pair> sorted_prev = touching_;
  std::sort(sorted_prev.begin(), sorted_prev.end(), key_less);
  std::vector<Pair> enters;
  for (const Pair& p : next_)
    if (!std::binary_search(sorted_prev.begin(), sorted_prev.end(), p, key_less))
      enters.push_back(p);
  touching_ = next_;

  auto deliver = [&](Handle self, Handle other, bool enter) {
    Collider* me = alive(self);
    Collider* them = alive(other);
    // A collider that was destroyed or deactivated since says nothing more.
    if (!me || !them) return;
    // Copy the list: a hook may add components to its object.
    const std::vector<Component*> comps = me->object().components();
    for (Component* c : comps) {
      if (!world.resolve_component(c->handle()) || !c->is_active_and_enabled()) continue;
      if (!alive(other)) return;
      if (enter) {
        c->on_trigger_enter(*them);
      } else {
        c->on_trigger_exit(*them);
      }
    }
  };
  for (const Pair& p : exits) {
    deliver(p.a, p.b, false);
    deliver(p.b, p.a, false);
  }
  for (const Pair& p : enters) {
    deliver(p.a, p.b, true);
    deliver(p.b, p.a, true);
  }
}

}  // namespace sky
