/*
 * Turns a textual object path into the ObjectDesc it names, or into null with a reason. The path
 * is split at its slashes, its first character picks the start (a top-level object, a template or
 * the holder), and a walk follows the remaining names through the child indexes. When the path was
 * written for an object that the holder copies, it is resolved from that original and the result
 * is then carried, copy by copy, to the holder's own parts.
 */
#include "engine/content/reference_path.h"

#include <vector>

namespace sky {

namespace {

// Empty pieces are kept, so "Gun//Muzzle" gives "Gun", "" and "Muzzle" and walk() can report the
// gap. The result holds at least one piece, so callers may read segments[0]. The views point into
// the caller's text.
std::vector<std::string_view> split(std::string_view s) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (;;) {
    const size_t slash = s.find('/', start);
    out.push_back(s.substr(start, slash == std::string_view::npos ? slash : slash - start));
    if (slash == std::string_view::npos) return out;
    start = slash + 1;
  }
}

template <class List>
std::vector<std::string> names_of(const List& list) {
  std::vector<std::string> out;
  for (const auto& o : list) out.push_back(o->name);
  return out;
}

// Walks `segments[from..]` down (and, for relative paths, up) from `cur`.
const ObjectDesc* walk(const ObjectDesc* cur, const std::vector<std::string_view>& segments,
                       size_t from, bool relative, std::string& why) {
  for (size_t i = from; i < segments.size(); ++i) {
    const std::string_view seg = segments[i];
    if (seg.empty()) {
      why = "empty name in the path";
      return nullptr;
    }
    if (relative && seg == ".") continue;
    if (relative && seg == "..") {
      if (!cur->parent) {
        why = "'..' would leave '" + cur->path() + "', the top of its hierarchy";
        return nullptr;
      }
      cur = cur->parent;
      continue;
    }
    const ObjectDesc* next = cur->child(seg);
    if (!next) {
      why = "no object '" + std::string(seg) + "' under '" + cur->path() + "'" +
            did_you_mean(seg, cur->child_names());
      return nullptr;
    }
    cur = next;
  }
  return cur;
}

// `target` as the copy rooted at `root` holds it: its own part when `target` lies in what the
// copy was made from (copies keep their parts' names), else `target` itself.
const ObjectDesc* in_copy(const ObjectDesc& root, const ObjectDesc* target) {
  // For the target "#Enemy/Gun/Muzzle" and a root whose origin is "#Enemy", this gathers Muzzle,
  // then Gun; the reverse walk asks the copy for Gun, then that for Muzzle.
  std::vector<std::string_view> names;
  for (const ObjectDesc* o = target; o; o = o->parent) {
    if (o != root.origin) {
      names.push_back(o->name);
      continue;
    }
    const ObjectDesc* at = &root;
    for (auto it = names.rbegin(); it != names.rend() && at; ++it) at = at->child(*it);
    return at ? at : target;
  }
  return target;
}

}  // namespace

const ObjectDesc* resolve_reference(const SceneDescription& scene, const ObjectDesc& holder,
                                    std::string_view path, std::string& why) {
  if (path.empty()) {
    why = "an empty reference (write null for none)";
    return nullptr;
  }
  if (path[0] == '/' || path[0] == '#') {
    const bool tmpl = path[0] == '#';
    const std::vector<std::string_view> segments = split(path.substr(1));
    const std::string_view head = segments[0];
    if (head.empty()) {
      why = "empty name in the path";
      return nullptr;
    }
    const ObjectDesc* root = tmpl ? scene.find_template(head) : scene.find_object(head);
    if (!root) {
      why = tmpl ? "no template '" + std::string(head) + "'" +
                       did_you_mean(head, names_of(scene.templates))
                 : "no object '" + std::string(head) + "' at the top of the scene" +
                       did_you_mean(head, names_of(scene.objects));
      return nullptr;
    }
    // The head is already resolved, so the walk starts at 1; '..' is no step up here but looked up
    // as a name.
    return walk(root, segments, 1, false, why);
  }
  const std::vector<std::string_view> segments = split(path);
  if (segments[0] != "." && segments[0] != "..") {
    why = "a reference starts with '/' (scene path), '#' (template), './' or '../' (relative)";
    return nullptr;
  }
  return walk(&holder, segments, 0, true, why);
}

const ObjectDesc* resolve_reference(const SceneDescription& scene, const ObjectDesc& holder,
                                    int depth, std::string_view path, std::string& why) {
  if (depth == 0) return resolve_reference(scene, holder, path, why);
  std::vector<const ObjectDesc*> chain{&holder};
  for (int i = 0; i < depth && chain.back()->origin; ++i) chain.push_back(chain.back()->origin);
  const ObjectDesc* target = resolve_reference(scene, *chain.back(), path, why);
  // Begins with the copy made from the chain's last object and ends at the holder: a chain of
  // three runs i = 1, then i = 0. Each chain[i] visited has an origin, so it must have an
  // instance_root too.
  for (size_t i = chain.size() - 1; i-- > 0 && target;)
    target = in_copy(*chain[i]->instance_root, target);
  return target;
}

}  // namespace sky
