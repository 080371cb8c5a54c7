#pragma once
// A uniform grid over the plane the colliders spread on: finds every pair of trigger volumes whose
// axis-aligned bounds overlap, for the exact shape test to confirm.
//
// Each box goes into every grid cell its bounds cover on the plane's two axes, and only boxes that
// share a cell are compared, so at a given density a box meets the same few neighbours however
// many boxes there are: the cost grows with the count, not its square nor its square root. The
// plane is the two axes along which the boxes' centres spread most (the ocean's x and z), and the
// cell side is a power of two just above the size of most boxes (nine in ten), so a box covers one
// to four cells. The few boxes that would cover more than 64 cells (the play area's boundary,
// which holds everything) are compared with every box instead, which costs the same as the pairs
// they make.
//
// The grid is a hash of cell coordinates, so boxes may lie anywhere, and it is built afresh each
// physics step from buffers kept between steps: every collider of a flight moves every step, so a
// grid kept up to date would redo the same work, and the buffers make a steady step allocate
// nothing.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/physics/shapes.h"

namespace sky {

class Broadphase {
 public:
  using Pair = std::pair<uint32_t, uint32_t>;

  // Appends to `out` every pair (i, j), i < j, of positions in `boxes` whose boxes overlap
  // (touching included), sorted. A box with a NaN bound, or with a lower bound above its upper
  // one, pairs with nothing.
  void find_pairs(std::span<const Aabb> boxes, std::vector<Pair>& out);

 private:
  // A box's copy in one cell it covers.
  struct Entry {
    Aabb box;
    int32_t u, v;  // the cell's coordinates on the plane's two axes
    uint32_t id;   // the box's position << 2, with kFirstU and kFirstV
  };
  // Set when the cell is the box's first along the plane's first or second axis.
  static constexpr uint32_t kFirstU = 2, kFirstV = 1;
  struct Span {
    int32_t u0, u1, v0, v1;  // the cells a box covers; none when u1 < u0
  };

  void choose_plane(std::span<const Aabb> boxes);
  void choose_cell_size(std::span<const Aabb> boxes);
  void fill_cells(std::span<const Aabb> boxes);
  void pair_within_cells();
  void pair_large(std::span<const Aabb> boxes);
  void sort_found(size_t count);
  int32_t cell_of(float x) const;

  int axis_u_ = 0, axis_v_ = 2;  // the plane
  float inverse_cell_ = 0.0f;
  uint32_t slot_mask_ = 0;
  std::vector<uint8_t> valid_;       // per box: pairs at all
  std::vector<uint8_t> large_;       // per box: compared with every box
  std::vector<Span> spans_;          // per box
  std::vector<uint32_t> large_ids_;  // the large boxes, in order
  std::vector<Entry> by_slot_;       // the boxes' copies, grouped by hash slot
  std::vector<uint32_t> offsets_;    // per hash slot: where its entries begin in by_slot_
  std::vector<Pair> found_;          // pairs as found, then sorted
  std::vector<Pair> scratch_;        // the pair sort's second buffer
  std::vector<uint32_t> counts_;     // the pair sort's counts per box
};

}  // namespace sky
