#pragma once
// The physics step of the world: integrates rigid bodies, then finds which colliders overlap and
// delivers trigger enter and exit to the components of both objects.
//
// Colliders and bodies are kept in the order they were enabled. Each knows its place in that
// list, so enabling and disabling cost the same however many there are: a disabled one leaves a
// hole, and the holes are closed once per step, in the same pass that reads every collider. The
// order is what trigger events go by, and what the contacts kept from the last step are numbered
// in. Every buffer is kept between steps, so a steady step allocates nothing.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/broadphase.h"
#include "engine/physics/contact_changes.h"
#include "engine/physics/shapes.h"

namespace sky {

class Collider;
class Rigidbody;

class Physics {
 public:
  void add(Collider& c);
  void remove(Collider& c);
  void add(Rigidbody& b);
  void remove(Rigidbody& b);
  void step(ObjectWorld& world, float seconds);
  size_t overlapping_pairs() const { return touching_.size(); }
  // The colliders that came into play at the last step: created, enabled or activated since the
  // step before, in enabling order. A volume that holds the play area reads them to learn of what
  // began outside it, which no contact reports. Valid until the next step's detection; a handle
  // may have died since.
  const std::vector<Handle>& arrivals() const { return arrivals_; }
  // Every enabled collider in enabling order, with empty handles for the holes of this step.
  const std::vector<Handle>& colliders() const { return colliders_; }

 private:
  // Closes the holes of an enabling-order list in order, giving each item left its new place and
  // calling keep(item, old place, new place); true when anything was dropped.
  template <class T, class Keep>
  static bool close_holes(ObjectWorld& world, std::vector<Handle>& list, Keep&& keep);
  void renumbering_begins();
  void renumber_contacts();
  void drop_until(size_t was, size_t is);
  void integrate(ObjectWorld& world, float seconds);
  void read_colliders(ObjectWorld& world);
  void detect(ObjectWorld& world);
  void deliver(ObjectWorld& world, Handle self, Handle other, bool enter);

  std::vector<Handle> colliders_;  // enabled colliders in enabling order; empty handles are holes
  std::vector<Handle> bodies_;     // the same for bodies
  size_t collider_holes_ = 0, body_holes_ = 0;
  // A collider as read at the start of detection, by its place in colliders_: what the exact test
  // needs of it together, as the pairs reach their later collider in no particular order. Most
  // volumes are spheres, kept here whole; a box is kept aside in boxes_read_.
  struct Reading {
    Sphere sphere;    // the volume when it is a sphere
    uint32_t object;  // the object's index: colliders of one object never meet
    uint32_t shape;   // kTrigger and kUnturned, and the box's place in boxes_read_ or kNoBox
  };
  static constexpr uint32_t kTrigger = 1u << 31;
  // A box lined up with the world's axes: its bounds are the box itself.
  static constexpr uint32_t kUnturned = 1u << 30;
  static constexpr uint32_t kNoBox = kUnturned - 1;
  static bool overlap(const Reading& a, const Reading& b, const std::vector<Box>& boxes);
  // This step's place of the collider at `was` in the last step's numbering, or kGone.
  uint32_t renumbered(uint32_t was) const;

  std::vector<Reading> readings_;
  std::vector<Box> boxes_read_;
  std::vector<Aabb> boxes_;  // the bounds, NaN for a collider that takes no part this step
  // The places the last closing of holes dropped, in order, out of numbered_ places: every other
  // place moved down by the count of those before it.
  std::vector<uint32_t> dropped_;
  size_t numbered_ = 0;
  std::vector<uint8_t> took_part_;  // by place: the collider took part in the last step
  std::vector<Handle> arrivals_;
  std::vector<ContactPair> touching_;    // overlapping pairs, sorted, numbered as colliders_
  std::vector<ContactPair> candidates_;  // then the overlapping ones among them
  std::vector<ContactPair> began_, ceased_;
  // The colliders of each contact that ceased, then of each that began, by handle.
  std::vector<std::pair<Handle, Handle>> events_;
  Broadphase broadphase_;
};

}  // namespace sky
