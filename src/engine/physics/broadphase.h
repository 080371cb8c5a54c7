#pragma once
// A uniform grid over the plane the colliders spread on: finds every pair of trigger volumes whose
// axis-aligned bounds overlap, for the exact shape test to confirm.
//
// The plane is the two axes along which the boxes' centres spread most (the ocean's x and z), and
// the cell side is a power of two just above the size of most boxes (nine in ten). Such a box
// (small: it covers at most two cells along each axis) is entered once, in the cell of its lower
// corner, and meets only the boxes of that cell and the eight around it; each pair of cells is
// walked from one side only. The cells lie in one array, row by row, over the rectangle the small
// boxes' corners cover, so a cell's neighbours are the next cell and three cells of the next row:
// the walk reads two runs of memory in order. At a given density a box meets the same few
// neighbours however many boxes there are: the cost grows with the count, not its square nor its
// square root.
//
// The other boxes: one covering up to 64 cells (medium) looks in the cells its own cells reach
// for the small boxes it meets, and meets the other medium ones through a hash of every cell each
// covers; one covering more (the play area's boundary, which holds everything) is compared with
// every box instead, which costs the same as the pairs it makes. When the small boxes lie so far
// apart that their rectangle would hold many cells per box, every box goes through the hash.
//
// Everything is built afresh each physics step from buffers kept between steps: every collider of
// a flight moves every step, so a grid kept up to date would redo the same work, and the buffers
// make a steady step allocate nothing.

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
  // A small box in its cell of the array.
  struct Item {
    Aabb box;
    uint32_t id;    // the box's position
    uint32_t cell;  // its place in the array of cells
  };
  // A box's copy in one hashed cell it covers.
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
  enum Kind : uint8_t { kNone, kSmall, kMedium, kLarge };

  void choose_plane(std::span<const Aabb> boxes);
  void choose_cell_size(std::span<const Aabb> boxes);
  void sort_kinds(std::span<const Aabb> boxes);
  bool lay_out_cells();
  void fill_array(std::span<const Aabb> boxes);
  void pair_in_array();
  void pair_medium_with_small(std::span<const Aabb> boxes);
  void fill_hash(std::span<const Aabb> boxes);
  void pair_in_hash();
  void pair_large(std::span<const Aabb> boxes);
  // Where up to `more` pairs can be written past the kept ones. The pair passes write every pair
  // they test and keep it by counting it only if the boxes meet: whether a neighbour overlaps is
  // a coin toss the branch predictor loses.
  Pair* room(size_t more) {
    if (found_.size() < found_count_ + more) grow_found(more);
    return found_.data() + found_count_;
  }
  void grow_found(size_t more);
  void sort_found(size_t count);
  inline Span span_of(const Aabb& b) const;  // the cells a valid box covers
  uint32_t cell_index(int32_t u, int32_t v) const;

  int axis_u_ = 0, axis_v_ = 2;  // the plane
  float inverse_cell_ = 0.0f;
  std::vector<uint8_t> kind_;        // per box
  std::vector<Span> spans_;          // per box
  std::vector<uint32_t> small_ids_;  // each kind's boxes, in order
  std::vector<uint32_t> medium_ids_;
  std::vector<uint32_t> large_ids_;
  // The array of cells: the small boxes' lower corners lie in rows u_low_ on and columns v_low_
  // on; one row more and one column more on each side stay empty, so that the neighbours of every
  // cell with boxes exist and never wrap.
  int32_t u_low_ = 0, v_low_ = 0;
  uint32_t rows_ = 0, columns_ = 0;
  std::vector<uint32_t> cell_begin_;  // per cell, and one past the last: where its items begin
  std::vector<Item> items_;           // the small boxes, by cell
  // The hash of cells, for the boxes in hashed_ids_.
  std::vector<uint32_t> hashed_ids_;
  uint32_t slot_mask_ = 0;
  std::vector<Entry> by_slot_;     // the boxes' copies, grouped by hash slot
  std::vector<uint32_t> offsets_;  // per hash slot: where its entries begin in by_slot_
  std::vector<Pair> found_;        // pairs as found, then sorted
  size_t found_count_ = 0;         // how many of found_ are kept while finding
  size_t last_pairs_ = 0;          // how many the last step found
  std::vector<Pair> scratch_;      // the pair sort's second buffer
  std::vector<uint32_t> counts_;   // the pair sort's counts per box
};

}  // namespace sky
