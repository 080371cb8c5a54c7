#pragma once
// Typed slots for the parts a world's owner holds (its physics, its services...), so that engine
// code below the owner reaches a sibling part through the object world alone. A part is keyed by
// the address of one variable per type, as component kinds are: no names, no type_info.

#include <utility>
#include <vector>

namespace sky {

template <class Part>
struct PartKey {
  static constexpr char key = 0;
};

class PartSlots {
 public:
  // A part registered twice keeps the newest.
  void add(const void* key, void* part) {
    for (auto& [k, p] : slots_)
      if (k == key) {
        p = part;
        return;
      }
    slots_.emplace_back(key, part);
  }
  void* find(const void* key) const {
    for (const auto& [k, p] : slots_)
      if (k == key) return p;
    return nullptr;
  }

 private:
  std::vector<std::pair<const void*, void*>> slots_;  // a handful: a scan beats a hash
};

}  // namespace sky
