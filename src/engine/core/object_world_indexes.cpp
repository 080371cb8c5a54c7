// The object world's indexes: the creation-order lists each hook pass walks, each exact type's
// components and the queries by base type over them, each tag's objects; and their compaction.

#include "engine/core/object_world.h"

namespace sky {

// Keeps the lookup lists in step with non-template components and objects: adopt enters a
// component once its handle is set, and destroy_now takes it out before its slot is freed. A query
// points at the buckets of matching exact types, so testing one component settles its whole
// bucket. A bucket empty when the query is made holds it in unprobed until the next registration.
// Tag lists are keyed by interned strings that the objects point to.
void ObjectWorld::register_component(Component& c) {
  order_.push_back(c);
  starting_.push_back(c);
  const uint8_t own = c.tick_hooks();
  // Clears only tick bits that tick_hooks() leaves out: if own is kFrame, the late-frame and
  // physics bits go, while bits outside those three stay.
  c.hooks_ &= static_cast<uint8_t>(
      own | ~(Component::kFrame | Component::kLateFrame | Component::kPhysics));
  if (own & Component::kFrame) frame_hooks_.push_back(c);
  if (own & Component::kLateFrame) late_hooks_.push_back(c);
  if (own & Component::kPhysics) physics_hooks_.push_back(c);
  auto [it, added] = by_type_.try_emplace(c.kind());
  TypeBucket& bucket = it->second;
  if (added) {
    for (auto& [t, q] : queries_)
      if (q.matches(c)) q.buckets.push_back(&bucket);
  }
  for (TypeQuery* q : bucket.unprobed)
    if (q->matches(c)) q->buckets.push_back(&bucket);
  bucket.unprobed.clear();
  bucket.items.push_back(c);
  c.joined_ = !in_tick_;
  if (in_tick_) unjoined_.push_back(c.handle_);
}

void ObjectWorld::unregister_component(Component& c) {
  order_.remove(c);
  starting_.remove(c);
  frame_hooks_.remove(c);
  late_hooks_.remove(c);
  physics_hooks_.remove(c);
  if (auto it = by_type_.find(c.kind()); it != by_type_.end()) it->second.items.remove(c);
}

void ObjectWorld::index_add(Object& o) {
  // The tag must already be interned, as the find is unchecked. Ordering by seq_ puts a retagged
  // object at its creation position: 5 lands between 3 and 9.
  by_tag_.find(*o.tag_)->second.insert_ordered(o, [](const Object& x) { return x.seq_; });
}

const std::string& ObjectWorld::intern_tag(std::string_view tag) {
  auto it = by_tag_.find(tag);
  if (it == by_tag_.end()) it = by_tag_.emplace(std::string(tag), TagList{}).first;
  return it->first;
}

void ObjectWorld::index_remove(Object& o) {
  if (auto it = by_tag_.find(*o.tag_); it != by_tag_.end()) it->second.remove(o);
}

void ObjectWorld::on_tag_changed(Object& o, const std::string& old_tag) {
  if (o.template_) return;
  // tag_ already holds the new tag here, so the old list is reached through old_tag.
  if (auto it = by_tag_.find(old_tag); it != by_tag_.end()) it->second.remove(o);
  index_add(o);
}

const ObjectWorld::TypeQuery& ObjectWorld::add_query(const ComponentKind* kind,
                                                     bool (*matches)(const Component&)) const {
  TypeQuery& q = queries_.emplace(kind, TypeQuery{matches, {}}).first->second;
  for (auto& [t, bucket] : by_type_) {
    if (bucket.items.empty()) {
      bucket.unprobed.push_back(&q);  // nothing to test yet; its next member decides
    } else if (matches(*bucket.items.back())) {
      q.buckets.push_back(&bucket);
    }
  }
  return q;
}

// Between walks only: compaction moves positions.
void ObjectWorld::compact_lists() {
  order_.compact_if_sparse();
  starting_.compact_if_sparse();
  frame_hooks_.compact_if_sparse();
  late_hooks_.compact_if_sparse();
  physics_hooks_.compact_if_sparse();
  roots_.compact_if_sparse();
  template_roots_.compact_if_sparse();
  for (auto& [tag, list] : by_tag_) list.compact_if_sparse();
  for (auto& [type, bucket] : by_type_) bucket.items.compact_if_sparse();
  compact_schedules();
}

}  // namespace sky
