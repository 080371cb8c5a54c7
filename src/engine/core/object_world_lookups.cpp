// The object world's lookups: by tag, by type, by scene path, templates by name and the roots.
// Answers come in creation order, active objects only, never templates.

#include "engine/core/object_world.h"

namespace sky {

Object* ObjectWorld::find_with_tag(std::string_view tag) const {
  auto it = by_tag_.find(tag);
  if (it == by_tag_.end()) return nullptr;
  for (Object* o : it->second.slots())
    if (o && o->active()) return o;
  return nullptr;
}

std::vector<Object*> ObjectWorld::find_all_with_tag(std::string_view tag) const {
  std::vector<Object*> out;
  auto it = by_tag_.find(tag);
  if (it == by_tag_.end()) return out;
  for (Object* o : it->second.slots())
    if (o && o->active()) out.push_back(o);
  return out;
}

// The earliest-created active component among several types' buckets.
Component* ObjectWorld::first_active(const TypeQuery& q) const {
  Component* best = nullptr;
  for (const TypeBucket* b : q.buckets)
    for (Component* c : b->items.slots())
      if (c && c->object().active()) {
        if (!best || c->seq_ < best->seq_) best = c;
        break;
      }
  return best;
}

Object* ObjectWorld::find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Object* r : roots_.slots()) {
    if (!r || r->name_ != head) continue;
    if (slash == std::string_view::npos) return r;
    if (Object* o = r->find_child(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

Object* ObjectWorld::find_template(std::string_view name) const {
  for (Object* t : template_roots_.slots())
    if (t && t->name_ == name) return t;
  return nullptr;
}

std::vector<Object*> ObjectWorld::roots() const {
  std::vector<Object*> out;
  out.reserve(roots_.size());
  for (Object* r : roots_.slots())
    if (r) out.push_back(r);
  return out;
}

}  // namespace sky
