#pragma once
// The physics step of the world: integrates rigid bodies, then finds which colliders overlap and
// delivers trigger enter and exit to the components of both objects.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/broadphase.h"

namespace sky {

class Collider;
class Rigidbody;

class Physics {
 public:
  void add(Collider& c);
  void remove(const Collider& c);
  void add(Rigidbody& b);
  void remove(const Rigidbody& b);
  void step(World& world, float seconds);
  size_t overlapping_pairs() const { return touching_.size(); }

 private:
  void integrate(World& world, float seconds);
  void detect(World& world);

  std::vector<Handle> colliders_;  // enabled colliders in enabling order
  std::vector<Handle> bodies_;
  // Pairs of collider slots (index into colliders_ at detection time is not stable, so handles).
  struct Pair {
    Handle a, b;  // a enabled before b
    bool operator==(const Pair&) const = default;
  };
  std::vector<Pair> touching_;
  std::vector<Pair> next_;
  std::vector<Broadphase::Proxy> proxies_;
  std::vector<std::pair<uint32_t, uint32_t>> candidates_;
  std::vector<Collider*> live_;
  Broadphase broadphase_;
};

}  // namespace sky
