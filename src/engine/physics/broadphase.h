#pragma once
// Sweep-and-prune over axis-aligned bounds: finds every pair of trigger volumes whose bounds
// overlap, for the exact shape test to confirm.
//
// The proxies are sorted by their lower bound along one sweep axis and each is compared only with
// those that start before it ends on that axis, so the cost follows the number of near pairs, not
// the square of the count. The sweep axis is the one along which the proxies' centres spread most;
// it changes only when another axis spreads clearly more (1.5 times the variance), because the
// order kept from the last physics step is what makes the sort cheap.
//
// That kept order is repaired by insertion (binary search, one block move per misplaced proxy),
// which is linear for a coherent scene; when too much is out of place (a new scene, a switched
// axis, a shuffled input) it is radix-sorted instead, linear whatever the order.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/physics/shapes.h"

namespace sky {

class Broadphase {
 public:
  struct Proxy {
    uint32_t id;  // unique among the proxies of one call
    Aabb box;
  };
  using Pair = std::pair<uint32_t, uint32_t>;

  // Appends to `out` every pair of proxies whose boxes overlap (touching included), as
  // (smaller id, larger id), the appended pairs sorted, so the result does not depend on the
  // order of `proxies`. A proxy with a NaN bound pairs with nothing.
  //
  // Between calls the object keeps the sweep order by position in `proxies`: passing the
  // colliders in the same order each physics step lets the sort do almost no work. The order
  // may change freely (results stay exact); it only costs a full sort that step.
  void find_pairs(std::span<const Proxy> proxies, std::vector<Pair>& out);

  // The sweep axis in use (0 = x, 1 = y, 2 = z).
  int axis() const { return axis_; }

 private:
  struct Key {
    float min;       // lower bound on the sweep axis; +infinity for a NaN box
    uint32_t index;  // position in the proxies of the call
  };

  void choose_axis(std::span<const Proxy> proxies);
  void refresh_keys(std::span<const Proxy> proxies);
  void sort_keys();
  void radix_sort_keys();
  void sweep();

  int axis_ = 0;
  std::vector<Key> keys_;        // sweep order, kept from the last call
  std::vector<Key> scratch_;     // the radix sort's second buffer
  std::vector<Aabb> boxes_;      // the proxies' boxes in sweep order
  std::vector<uint32_t> ids_;    // the proxies' ids in sweep order
  std::vector<uint64_t> found_;  // overlapping pairs as (smaller id << 32 | larger id)
};

}  // namespace sky
