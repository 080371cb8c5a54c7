#pragma once
// Trigger volumes in world space and the exact tests between them. The caller has already applied
// the object's transform, the collider's centre offset and its scale; distances are metres.
//
// Every test is closed: shapes that only touch (distance exactly 0) overlap, and so does a shape
// lying wholly inside another, which is how the play-area boundary box sees everything in it.

#include <variant>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace sky {

struct Sphere {
  glm::vec3 centre{0.0f};
  float radius = 0.0f;  // metres, not negative
};

struct Box {
  glm::vec3 centre{0.0f};
  // Turns the box's own axes into world axes. Expected to be unit length; it is normalised before
  // use, so drift from composing parent rotations does not shear the box.
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 half_extents{0.0f};  // metres along the box's own x, y, z; none negative
};

using Shape = std::variant<Sphere, Box>;

// Axis-aligned bounds in world space. A box with any NaN bound overlaps nothing.
struct Aabb {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
};

inline bool overlaps(const Aabb& a, const Aabb& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
         a.min.z <= b.max.z && b.min.z <= a.max.z;
}

// The smallest axis-aligned box holding the shape (tight for rotated boxes too).
Aabb bounds(const Shape& shape);

// True when the two volumes share at least one point.
bool overlap(const Shape& a, const Shape& b);

bool overlap(const Sphere& a, const Sphere& b);
bool overlap(const Sphere& sphere, const Box& box);
// Separating-axis test over the 3 + 3 face normals and the 9 edge-pair axes. Moving one box into
// the other's frame rounds, so boxes that touch face to face would come out apart about half the
// time; a slack of 1e-5 of the boxes' size keeps them touching (and so boxes closer than that
// count as touching). The same slack keeps an edge pair that is parallel, whose axis is zero,
// from ever separating on rounding noise.
bool overlap(const Box& a, const Box& b);

}  // namespace sky
