// Copies: a deep copy of a template or a live object, its handles remapped to the copy, built
// inactive and activated once whole.

#include <unordered_map>

#include "engine/core/object_world.h"

namespace sky {

struct ObjectWorld::CopyMap {
  std::vector<std::pair<const Object*, Object*>> objects;  // parents before children
  std::unordered_map<const Object*, Object*> object_of;
  std::unordered_map<const Component*, Component*> component_of;
};

// The copy is built inactive, so no hook sees it half made.
void ObjectWorld::copy_tree(const Object& src, Ref<Object> parent, CopyMap& map,
                            Object*& out_root) {
  Object& dst = new_object(src.name_, parent, false);
  dst.active_self_ = false;
  set_active_flag(dst, false);
  if (!out_root) out_root = &dst;
  map.objects.emplace_back(&src, &dst);
  map.object_of[&src] = &dst;
  dst.set_tag(*src.tag_);
  dst.local_position_ = src.local_position_;
  dst.local_rotation_ = src.local_rotation_;
  dst.local_scale_ = src.local_scale_;
  for (Component* c : src.components_) map.component_of[c] = attach_copy(dst, *c);
  for (const auto& ch : src.children_)
    if (const Object* c = ch.get()) copy_tree(*c, dst.ref(), map, out_root);
}

namespace {
// Points every handle that targets the original hierarchy at the copy's counterpart.
class Remapper : public Fields {
 public:
  Remapper(ObjectWorld& world, const std::unordered_map<const Object*, Object*>& objects,
           const std::unordered_map<const Component*, Component*>& components)
      : world_(world), objects_(objects), components_(components) {}
  void field(std::string_view, const Field& f) override {
    for_each_ref(f, [this](const Field& r) {
      auto* ref = static_cast<RefBase*>(r.data);
      if (r.kind == FieldKind::object_ref) {
        if (auto it = objects_.find(world_.resolve(ref->handle())); it != objects_.end())
          ref->assign(&world_, it->second->ref().handle());
      } else {
        if (auto it = components_.find(world_.resolve_component(ref->handle()));
            it != components_.end())
          ref->assign(&world_, it->second->handle());
      }
    });
  }

 private:
  ObjectWorld& world_;
  const std::unordered_map<const Object*, Object*>& objects_;
  const std::unordered_map<const Component*, Component*>& components_;
};
}  // namespace

Object& ObjectWorld::instantiate(const Object& original, glm::vec3 position, glm::quat rotation,
                                 Ref<Object> parent) {
  begin_build();
  CopyMap map;
  Object* root = nullptr;
  copy_tree(original, parent, map, root);
  root->set_position(position);
  root->set_rotation(rotation);
  Remapper remap(*this, map.object_of, map.component_of);
  for (auto& [src, dst] : map.component_of) dst->reflect(remap);
  // Activation last: creation hooks run, once the copy is whole, for what is active in it.
  for (auto& [src, dst] : map.objects) dst->active_self_ = src->active_self_;
  Object* p = parent.get();
  root->refresh_active(p ? p->active_in_hierarchy_ : true);
  end_build();
  return *root;
}

Object& ObjectWorld::instantiate(const Object& original, Ref<Object> parent) {
  return instantiate(original, original.position(), original.rotation(), parent);
}

}  // namespace sky
