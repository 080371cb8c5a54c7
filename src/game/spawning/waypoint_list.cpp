#include "game/spawning/waypoint_list.h"

namespace skylance {
namespace {

void collect(const sky::Object& o, std::vector<sky::Ref<sky::Object>>& out) {
  if (!o.active()) return;  // an inactive object's descendants are inactive too
  out.push_back(o.ref());
  for (const sky::Ref<sky::Object>& child : o.children())
    if (child) collect(*child, out);
}

}  // namespace

std::vector<sky::Ref<sky::Object>> waypoint_list(const sky::Object& path) {
  std::vector<sky::Ref<sky::Object>> out;
  collect(path, out);
  return out;
}

}  // namespace skylance
