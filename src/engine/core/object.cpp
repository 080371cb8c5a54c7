/*
 * Keeps an object's place in the scene hierarchy: its names and paths, its active flag and its
 * transform. Only the local position, rotation and scale are stored, so each world value is worked
 * out on demand by walking up the parent handles, and the world setters solve back to local values
 * against the parent. Changes that the world indexes, such as tag, activation and parent, are
 * passed on to ObjectWorld.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "engine/core/object_world.h"
#include "engine/math/math.h"

namespace sky {

void Object::set_tag(std::string tag) {
  if (tag == *tag_) return;
  // Refers to the world's interned string, not to tag_ itself, so it still reads as the old tag
  // after tag_ is repointed.
  const std::string& old = *tag_;
  tag_ = &world_->intern_tag(tag);
  world_->on_tag_changed(*this, old);
}

std::string Object::path() const {
  std::string p = name_;
  for (Object* o = parent_object(); o; o = o->parent_object()) p = o->name_ + "/" + p;
  return p;
}

void Object::set_active(bool active) {
  if (active == active_self_) return;
  active_self_ = active;
  Object* p = parent_object();
  // A root has no parent to hold it back, so it counts as having an active one.
  refresh_active(p ? p->active_in_hierarchy_ : true);
}

// Recomputes the hierarchy flag below this object and tells the world of every change, parents
// before children so that a child's on_create sees an active parent.
void Object::refresh_active(bool parent_active) {
  const bool was = active_in_hierarchy_;
  active_in_hierarchy_ = !template_ && !destroying_ && parent_active && active_self_;
  if (was != active_in_hierarchy_) world_->on_activation_changed(*this, was);
  // The walk goes on even where this flag did not change; a child that is inactive itself stays so
  // whatever its parent does.
  for (const auto& ch : children_)
    if (Object* c = ch.get()) c->refresh_active(active_in_hierarchy_);
}

glm::vec3 Object::local_euler_angles() const {
  return to_euler_degrees(local_rotation_);
}
void Object::set_local_euler_angles(glm::vec3 d) {
  local_rotation_ = euler_degrees(d);
}

void Object::parent_world(glm::vec3& pos, glm::quat& rot, glm::vec3& scale) const {
  pos = glm::vec3(0.0f);
  rot = glm::identity<glm::quat>();
  scale = glm::vec3(1.0f);
  if (Object* p = parent_object()) {
    pos = p->position();
    rot = p->rotation();
    scale = p->lossy_scale();
  }
}

glm::vec3 Object::position() const {
  Object* p = parent_object();
  return p ? p->transform_point(local_position_) : local_position_;
}

glm::quat Object::rotation() const {
  Object* p = parent_object();
  return p ? glm::normalize(p->rotation() * local_rotation_) : local_rotation_;
}

glm::vec3 Object::lossy_scale() const {
  Object* p = parent_object();
  // Multiplies axis by axis and ignores rotations between the levels, so it is exact only while no
  // rotated child sits under an uneven scale.
  return p ? p->lossy_scale() * local_scale_ : local_scale_;
}

void Object::set_position(glm::vec3 world) {
  Object* p = parent_object();
  if (!p) {
    local_position_ = world;
    return;
  }
  const glm::vec3 s = p->lossy_scale();
  const glm::vec3 local = glm::inverse(p->rotation()) * (world - p->position());
  // Undoes the parent's scale last, the reverse of transform_point: an offset of 6 under a scale
  // of 2 is stored as 3. An axis with scale 0 cannot be inverted and gets 0 instead of a division
  // by zero.
  local_position_ = glm::vec3(s.x != 0 ? local.x / s.x : 0.0f, s.y != 0 ? local.y / s.y : 0.0f,
                              s.z != 0 ? local.z / s.z : 0.0f);
}

void Object::set_rotation(glm::quat world) {
  Object* p = parent_object();
  local_rotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Object::euler_angles() const {
  return to_euler_degrees(rotation());
}
void Object::set_euler_angles(glm::vec3 d) {
  set_rotation(euler_degrees(d));
}
glm::vec3 Object::forward() const {
  return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Object::right() const {
  return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Object::up() const {
  return rotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Object::transform_point(glm::vec3 local) const {
  return position() + rotation() * (lossy_scale() * local);
}

glm::vec3 Object::transform_direction(glm::vec3 local) const {
  return rotation() * local;
}

void Object::translate(glm::vec3 delta, Space space) {
  // The delta is turned but not scaled: under a parent scale of 2, a delta of 1 still moves the
  // object one world unit.
  set_position(position() + (space == Space::self ? rotation() * delta : delta));
}

void Object::rotate(glm::vec3 euler, Space space) {
  const glm::quat q = euler_degrees(euler);
  if (space == Space::self) {
    // Multiplying on the right turns about the object's own axes; the world case multiplies on the
    // left of the world rotation.
    local_rotation_ = glm::normalize(local_rotation_ * q);
  } else {
    set_rotation(q * rotation());
  }
}

void Object::rotate_around_axis(glm::vec3 axis, float degrees, Space space) {
  const glm::quat q = angle_axis_degrees(degrees, axis);
  if (space == Space::self) {
    local_rotation_ = glm::normalize(local_rotation_ * q);
  } else {
    set_rotation(q * rotation());
  }
}

void Object::look_at(glm::vec3 target, glm::vec3 up) {
  set_rotation(look_rotation(target - position(), up));
}

void Object::set_parent(Ref<Object> parent, bool keep_world) {
  Object* np = parent.get();
  if (np == parent_object()) return;
  // Starts at the new parent itself, so making an object its own parent is refused too.
  for (Object* a = np; a; a = a->parent_object())
    if (a == this) return;  // would make a cycle
  // Read before the reparent, because these values come from the old parent chain.
  const glm::vec3 wp = position();
  const glm::quat wr = rotation();
  const glm::vec3 ws = lossy_scale();
  world_->reparent(*this, np);
  if (keep_world) {
    set_position(wp);
    set_rotation(wr);
    // Where the new parent's scale is 0 on an axis, the old world scale is kept as the local one.
    const glm::vec3 ps = np ? np->lossy_scale() : glm::vec3(1.0f);
    local_scale_ = glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                             ps.z != 0 ? ws.z / ps.z : ws.z);
  }
  refresh_active(np ? np->active_in_hierarchy_ : true);
}

Object* Object::find_child(std::string_view path) const {
  const Object* cur = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    // Without a slash the count is npos, which takes the whole remainder. The first child with a
    // matching name is followed for good: if two are called "Panel" and only the second has a
    // "Button", "Panel/Button" gives null. An empty path gives this object.
    const std::string_view part = path.substr(0, slash);
    const Object* next = nullptr;
    for (const auto& ch : cur->children_)
      if (Object* c = ch.get(); c && c->name_ == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(cur);
}

double Object::destroy_due() const {
  double due = std::numeric_limits<double>::infinity();
  // With a request here for 12 and one on the parent for 10, the result is 10.
  for (const Object* o = this; o; o = o->parent_object())
    if (o->destroy_requested_) due = std::min(due, o->destroy_due_);
  return due;
}

Object* Object::root() {
  Object* o = this;
  while (Object* p = o->parent_object()) o = p;
  return o;
}

Component* Object::attach(std::unique_ptr<Component> component) {
  return world_->attach(*this, std::move(component));
}

SlabPool& Object::component_pool(const ComponentKind* kind, size_t size, size_t align) {
  return world_->component_pool(kind, size, align);
}

void Object::adopt(Component& c, SlabPool& pool) {
  world_->adopt(*this, c, &pool);
}

}  // namespace sky
