#pragma once
// A scene object: name, tag, active flag, a transform in a parent hierarchy, and an ordered list
// of components. Objects are made and destroyed by the ObjectWorld; others hold Ref<Object> to
// them.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/slab_pool.h"

namespace sky {

enum class Space { self, world };

class alignas(64) Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // --- identity -------------------------------------------------------------------------------
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return *tag_; }
  void set_tag(std::string tag);
  // Scene path from the root, "Canvas/Panel/Button".
  std::string path() const;
  Ref<Object> ref() const { return Ref<Object>(world_, handle_); }
  World& world() const;  // defined with World, as Component::world
  ObjectWorld& object_world() const { return *world_; }
  bool is_template() const { return template_; }

  // --- activation -----------------------------------------------------------------------------
  bool active_self() const { return active_self_; }
  // Active itself and every ancestor; what hooks and lookups go by. Templates are never active.
  bool active() const { return active_in_hierarchy_; }
  void set_active(bool active);

  // --- destruction ----------------------------------------------------------------------------
  // The game clock at which this object goes: the earliest destroy request on it or an ancestor
  // (children go with their parent); infinity while nothing is requested.
  double destroy_due() const;

  // --- transform: local -----------------------------------------------------------------------
  glm::vec3 local_position() const { return local_position_; }
  glm::quat local_rotation() const { return local_rotation_; }
  glm::vec3 local_scale() const { return local_scale_; }
  void set_local_position(glm::vec3 p) { local_position_ = p; }
  void set_local_rotation(glm::quat r) { local_rotation_ = glm::normalize(r); }
  void set_local_scale(glm::vec3 s) { local_scale_ = s; }
  glm::vec3 local_euler_angles() const;  // degrees
  void set_local_euler_angles(glm::vec3 degrees);

  // --- transform: world -----------------------------------------------------------------------
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossy_scale() const;  // product of the scales up the chain
  void set_position(glm::vec3 p);
  void set_rotation(glm::quat r);
  glm::vec3 euler_angles() const;  // degrees
  void set_euler_angles(glm::vec3 degrees);
  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;
  glm::vec3 transform_point(glm::vec3 local) const;
  glm::vec3 transform_direction(glm::vec3 local) const;

  // Moves by `delta`, measured along the object's own axes (self) or the world's.
  void translate(glm::vec3 delta, Space space = Space::self);
  // Rotates by Euler degrees (z, then x, then y) about the object's own axes or the world's.
  void rotate(glm::vec3 euler_degrees, Space space = Space::self);
  void rotate_around_axis(glm::vec3 axis, float degrees, Space space = Space::self);
  void look_at(glm::vec3 target, glm::vec3 up = {0, 1, 0});

  // --- hierarchy ------------------------------------------------------------------------------
  Ref<Object> parent() const {
    return parent_ == Handle{} ? Ref<Object>() : Ref<Object>(world_, parent_);
  }
  // keep_world: the object keeps its world placement under the new parent.
  void set_parent(Ref<Object> parent, bool keep_world = true);
  const std::vector<Ref<Object>>& children() const { return children_; }
  size_t child_count() const { return children_.size(); }
  Object* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  // Finds a descendant by a relative path of names, "Panel/Button".
  Object* find_child(std::string_view path) const;
  Object* root();

  // --- components -----------------------------------------------------------------------------
  // Made in place in the world's pool for T.
  template <class T, class... Args>
  T& add(Args&&... args) {
    SlabPool& pool = component_pool(&ComponentKindOf<T>::value, sizeof(T), alignof(T));
    void* at = pool.allocate();
    T* c;
    try {
      c = ::new (at) T(std::forward<Args>(args)...);
    } catch (...) {
      pool.release(at);
      throw;
    }
    adopt(*c, pool);
    return *c;
  }
  template <class T>
  T* get() const {
    for (Component* c : components_)
      if (is_component_of_type<T>(*c)) return static_cast<T*>(c);
    return nullptr;
  }
  template <class T>
  Ref<T> get_ref() const {
    T* t = get<T>();
    return t ? t->template ref_as<T>() : Ref<T>();
  }
  // First component of type T on this object or its descendants (depth first, in order).
  template <class T>
  T* get_in_children(bool include_inactive = false) const {
    if (T* t = get<T>(); t && (include_inactive || active())) return t;
    for (const auto& ch : children_)
      if (ch)
        if (T* t = ch->get_in_children<T>(include_inactive)) return t;
    return nullptr;
  }
  template <class T>
  void get_all_in_children(std::vector<T*>& out, bool include_inactive = false) const {
    if (include_inactive || active())
      for (Component* c : components_)
        if (is_component_of_type<T>(*c)) out.push_back(static_cast<T*>(c));
    for (const auto& ch : children_)
      if (ch) ch->get_all_in_children<T>(out, include_inactive);
  }
  const std::vector<Component*>& components() const { return components_; }
  Component* attach(std::unique_ptr<Component> component);

 private:
  friend class ObjectWorld;
  Object() = default;
  SlabPool& component_pool(const ComponentKind* kind, size_t size, size_t align);
  void adopt(Component& c, SlabPool& pool);
  void refresh_active(bool parent_active);
  void parent_world(glm::vec3& pos, glm::quat& rot, glm::vec3& scale) const;
  Object* parent_object() const;  // null for a root

  // What every pass of the tick reads (the hooks' active test, the transform, the parent) comes
  // first and fills one cache line: at tens of thousands of objects the passes fetch each object
  // from memory, and one line per object is what they wait for. The rest fills two more lines.
  bool active_in_hierarchy_ = false;
  bool active_self_ = true;
  bool template_ = false;
  bool destroying_ = false;
  bool destroy_requested_ = false;
  glm::vec3 local_position_{0.0f};
  glm::quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 local_scale_{1.0f};
  Handle parent_{};  // in world_, empty for a root
  ObjectWorld* world_ = nullptr;

  Handle handle_{};
  uint64_t seq_ = 0;  // creation order
  std::string name_;
  // One of the world's tags, shared by every object that carries it (most carry one of a few).
  const std::string* tag_ = nullptr;
  double destroy_due_ = 0.0;        // game clock at which a pending destroy takes effect
  uint64_t destroy_turn_ = 0;       // order of its first destroy request
  uint32_t tag_pos_ = kNotListed;   // in its tag's bucket
  uint32_t root_pos_ = kNotListed;  // in the root or template-root list, when it has no parent

  std::vector<Ref<Object>> children_;
  std::vector<Component*> components_;  // owned by the world's component slots
};

}  // namespace sky
