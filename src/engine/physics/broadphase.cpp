#include "engine/physics/broadphase.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/compat/bit_cast.h"

namespace sky {
namespace {

// A box covering more cells than this is compared with every box rather than entered in them.
constexpr int64_t kMaxCellsPerBox = 64;
// The cell side fits this share of the boxes (their larger extent on the plane) in one cell.
constexpr double kFittingShare = 0.9;
// Cell sides stay within these powers of two (metres): far below, cell coordinates of a wide
// play area would not fit 32 bits; far above, everything would share a cell.
constexpr int kSmallestCellExponent = -6;
constexpr int kLargestCellExponent = 20;
// Cell coordinates are clamped to this, so a box at a huge or infinite distance still gets a
// cell (shared with everything that far out) instead of an overflowing one.
constexpr float kCellLimit = 1e9f;

// Sizes a buffer kept between steps. It grows to twice what is asked, so that a step needing a
// little more than any before does not leave the next ones allocating again; the contents are
// left to the caller.
template <class T>
void size_kept(std::vector<T>& v, size_t n) {
  if (v.capacity() < n) v.reserve(2 * n);
  v.resize(n);
}

bool is_valid(const Aabb& b) {
  // False for NaN too.
  return b.min.x <= b.max.x && b.min.y <= b.max.y && b.min.z <= b.max.z;
}

uint32_t hash_cell(int32_t u, int32_t v) {
  uint32_t h = uint32_t(u) * 0x9e3779b1u ^ uint32_t(v) * 0x85ebca77u;
  return h ^ (h >> 15);
}

// Branch-free on purpose: whether a neighbour overlaps is a coin toss the predictor loses.
bool meet(const Aabb& a, const Aabb& b) {
  return (a.min.x <= b.max.x) & (b.min.x <= a.max.x) & (a.min.y <= b.max.y) & (b.min.y <= a.max.y) &
         (a.min.z <= b.max.z) & (b.min.z <= a.max.z);
}

Broadphase::Pair ordered(uint32_t i, uint32_t j) {
  return {std::min(i, j), std::max(i, j)};
}

}  // namespace

void Broadphase::find_pairs(std::span<const Aabb> boxes, std::vector<Pair>& out) {
  // Room for twice the last step's pairs, grown to four times: a step finding a few more pairs
  // than any before does not grow the list again.
  last_pairs_ = found_.size();
  if (found_.capacity() < 2 * last_pairs_) found_.reserve(4 * last_pairs_);
  found_count_ = 0;
  const size_t n = boxes.size();
  if (n < 2) return;
  size_kept(kind_, n);
  for (size_t i = 0; i < n; ++i) kind_[i] = is_valid(boxes[i]) ? kSmall : kNone;
  choose_plane(boxes);
  choose_cell_size(boxes);
  sort_kinds(boxes);
  hashed_ids_.clear();
  if (lay_out_cells()) {
    fill_array(boxes);
    pair_in_array();
    pair_medium_with_small(boxes);
  } else {
    hashed_ids_.insert(hashed_ids_.end(), small_ids_.begin(), small_ids_.end());
  }
  hashed_ids_.insert(hashed_ids_.end(), medium_ids_.begin(), medium_ids_.end());
  fill_hash(boxes);
  pair_in_hash();
  pair_large(boxes);

  found_.resize(found_count_);
  sort_found(n);
  const size_t start = out.size();
  size_kept(out, start + found_.size());
  std::copy(found_.begin(), found_.end(), out.begin() + std::ptrdiff_t(start));
}

void Broadphase::choose_plane(std::span<const Aabb> boxes) {
  // The axis the centres spread least along is left out of the grid (the ocean's height); a tie
  // leaves out y. Boxes reaching infinity have no centre to count.
  double sum[3] = {}, sum_sq[3] = {};
  double count = 0.0;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const glm::vec3 centre = 0.5f * (boxes[i].min + boxes[i].max);
    if (kind_[i] == kNone || !std::isfinite(centre.x + centre.y + centre.z)) continue;
    for (int a = 0; a < 3; ++a) {
      sum[a] += double(centre[a]);
      sum_sq[a] += double(centre[a]) * double(centre[a]);
    }
    count += 1.0;
  }
  const auto spread = [&](int a) {
    return count > 0 ? sum_sq[a] / count - (sum[a] / count) * (sum[a] / count) : 0.0;
  };
  int flat = 1;
  for (int a : {0, 2})
    if (spread(a) < spread(flat)) flat = a;
  axis_u_ = flat == 0 ? 1 : 0;
  axis_v_ = flat == 2 ? 1 : 2;
}

void Broadphase::choose_cell_size(std::span<const Aabb> boxes) {
  // A histogram by binary exponent of each box's larger extent on the plane: the cell side is
  // the power of two above the bucket where the fitting share is reached.
  uint32_t histogram[256] = {};
  uint32_t count = 0;
  for (size_t i = 0; i < boxes.size(); ++i) {
    if (kind_[i] == kNone) continue;
    const Aabb& b = boxes[i];
    const float extent = std::max(b.max[axis_u_] - b.min[axis_u_], b.max[axis_v_] - b.min[axis_v_]);
    ++histogram[(std::bit_cast<uint32_t>(extent) >> 23) & 0xffu];
    ++count;
  }
  const auto wanted = uint32_t(std::ceil(kFittingShare * count));
  int biased = 0;
  for (uint32_t seen = 0; biased < 255; ++biased) {
    seen += histogram[biased];
    if (seen >= wanted) break;
  }
  const int exponent = std::clamp(biased - 127 + 1, kSmallestCellExponent, kLargestCellExponent);
  inverse_cell_ = std::ldexp(1.0f, -exponent);
}

Broadphase::Span Broadphase::span_of(const Aabb& b) const {
  // The bounds read as plain floats: indexing the vector type by a variable axis goes through a
  // switch. The floor is exact and branch-free: a float at or above 2^24 is whole already, and
  // one below converts to int exactly.
  float low[3], high[3];
  std::memcpy(low, &b.min, sizeof low);
  std::memcpy(high, &b.max, sizeof high);
  const auto cell = [inverse = inverse_cell_](float bound) {
    const float x = std::min(std::max(bound * inverse, -kCellLimit), kCellLimit);
    const auto toward_zero = int32_t(x);
    return toward_zero - int32_t(float(toward_zero) > x);
  };
  return {cell(low[axis_u_]), cell(high[axis_u_]), cell(low[axis_v_]), cell(high[axis_v_])};
}

uint32_t Broadphase::cell_index(int32_t u, int32_t v) const {
  return uint32_t(u - u_low_) * columns_ + uint32_t(v - v_low_);
}

void Broadphase::sort_kinds(std::span<const Aabb> boxes) {
  // The cells each box covers, what kind of box that makes it, and the rectangle of the small
  // boxes' lower corners.
  const size_t n = boxes.size();
  size_kept(spans_, n);
  small_ids_.clear();
  medium_ids_.clear();
  large_ids_.clear();
  int32_t u_min = std::numeric_limits<int32_t>::max(), u_max = std::numeric_limits<int32_t>::min();
  int32_t v_min = u_min, v_max = u_max;
  for (size_t i = 0; i < n; ++i) {
    if (kind_[i] == kNone) continue;
    const Aabb& b = boxes[i];
    const Span s = span_of(b);
    spans_[i] = s;
    const int64_t cells = int64_t(s.u1 - s.u0 + 1) * (s.v1 - s.v0 + 1);
    if (cells > kMaxCellsPerBox) {
      kind_[i] = kLarge;
      large_ids_.push_back(uint32_t(i));
    } else if (s.u1 - s.u0 > 1 || s.v1 - s.v0 > 1) {
      kind_[i] = kMedium;
      medium_ids_.push_back(uint32_t(i));
    } else {
      small_ids_.push_back(uint32_t(i));
      u_min = std::min(u_min, s.u0);
      u_max = std::max(u_max, s.u0);
      v_min = std::min(v_min, s.v0);
      v_max = std::max(v_max, s.v0);
    }
  }
  u_low_ = u_min;
  v_low_ = v_min - 1;  // one empty column before the first
  rows_ = small_ids_.empty() ? 0 : uint32_t(int64_t(u_max) - u_min + 2);
  columns_ = small_ids_.empty() ? 0 : uint32_t(int64_t(v_max) - v_min + 3);
}

bool Broadphase::lay_out_cells() {
  // An empty cell costs a step of the walk, a box some tens: up to some sixteen cells a box the
  // array still beats the hash.
  const int64_t cells = int64_t(rows_) * columns_;
  if (cells > 16 * int64_t(small_ids_.size()) + 4096) return false;
  size_kept(cell_begin_, size_t(cells) + 1);
  return true;
}

void Broadphase::fill_array(std::span<const Aabb> boxes) {
  // A counting sort by cell: count, then place each small box in its cell.
  std::fill(cell_begin_.begin(), cell_begin_.end(), 0);
  for (uint32_t i : small_ids_) ++cell_begin_[cell_index(spans_[i].u0, spans_[i].v0) + 1];
  const size_t cells = cell_begin_.size() - 1;
  for (size_t k = 0; k < cells; ++k) cell_begin_[k + 1] += cell_begin_[k];
  size_kept(items_, small_ids_.size());
  for (uint32_t i : small_ids_) {
    const uint32_t cell = cell_index(spans_[i].u0, spans_[i].v0);
    items_[cell_begin_[cell]++] = {boxes[i], i, cell};
  }
  // Placing moves each cell's start to its end, the next cell's start; one shift puts it back.
  for (size_t k = cells; k > 0; --k) cell_begin_[k] = cell_begin_[k - 1];
  cell_begin_[0] = 0;
}

void Broadphase::pair_in_array() {
  // A small box overlaps only small boxes whose lower corner lies in its own cell or one of the
  // eight around it. From each cell: the later boxes of the cell, the next cell along the row,
  // and the three cells below it in the next row; the other four see this cell from their side.
  // The last row and the edge columns are empty, so the neighbours always exist.
  const auto count = uint32_t(items_.size());
  for (uint32_t x = 0; x < count; ++x) {
    const Item& a = items_[x];
    const uint32_t row_end = cell_begin_[a.cell + 2];
    const uint32_t below = cell_begin_[a.cell + columns_ - 1];
    const uint32_t below_end = cell_begin_[a.cell + columns_ + 2];
    Pair* out = room((row_end - x - 1) + (below_end - below));
    size_t kept = 0;
    for (uint32_t y = x + 1; y < row_end; ++y) {
      out[kept] = ordered(a.id, items_[y].id);
      kept += meet(a.box, items_[y].box);
    }
    for (uint32_t y = below; y < below_end; ++y) {
      out[kept] = ordered(a.id, items_[y].id);
      kept += meet(a.box, items_[y].box);
    }
    found_count_ += kept;
  }
}

void Broadphase::pair_medium_with_small(std::span<const Aabb> boxes) {
  // A small box reaches at most one cell past its corner, so the small boxes a medium one meets
  // have their corners in its cells or in the row and column before them.
  if (rows_ == 0) return;
  const int32_t u_last = u_low_ + int32_t(rows_) - 2, v_last = v_low_ + int32_t(columns_) - 2;
  for (uint32_t m : medium_ids_) {
    const Span& s = spans_[m];
    const int32_t u0 = std::max(s.u0 - 1, u_low_), u1 = std::min(s.u1, u_last);
    const int32_t v0 = std::max(s.v0 - 1, v_low_ + 1), v1 = std::min(s.v1, v_last);
    if (v1 < v0) continue;
    const Aabb& box = boxes[m];
    for (int32_t u = u0; u <= u1; ++u) {
      const uint32_t begin = cell_begin_[cell_index(u, v0)];
      const uint32_t end = cell_begin_[cell_index(u, v1) + 1];
      Pair* out = room(end - begin);
      size_t kept = 0;
      for (uint32_t y = begin; y < end; ++y) {
        out[kept] = ordered(m, items_[y].id);
        kept += meet(box, items_[y].box);
      }
      found_count_ += kept;
    }
  }
}

void Broadphase::fill_hash(std::span<const Aabb> boxes) {
  // A counting sort by hash slot, a slot or more per entry (more would cost more to walk than
  // the few cells sharing a slot cost to tell apart): count, then place each box's copy in every
  // cell it covers.
  size_t entries = 0;
  for (uint32_t i : hashed_ids_) {
    const Span& s = spans_[i];
    entries += size_t(s.u1 - s.u0 + 1) * size_t(s.v1 - s.v0 + 1);
  }
  const size_t slots = std::bit_ceil(std::max<size_t>(16, entries));
  slot_mask_ = uint32_t(slots - 1);
  size_kept(offsets_, slots + 1);
  std::fill(offsets_.begin(), offsets_.end(), 0);
  if (hashed_ids_.empty()) return;
  for (uint32_t i : hashed_ids_) {
    const Span& s = spans_[i];
    for (int32_t u = s.u0; u <= s.u1; ++u)
      for (int32_t v = s.v0; v <= s.v1; ++v) ++offsets_[(hash_cell(u, v) & slot_mask_) + 1];
  }
  for (size_t k = 0; k < slots; ++k) offsets_[k + 1] += offsets_[k];
  size_kept(by_slot_, entries);
  for (uint32_t i : hashed_ids_) {
    const Span& s = spans_[i];
    for (int32_t u = s.u0; u <= s.u1; ++u) {
      for (int32_t v = s.v0; v <= s.v1; ++v) {
        const uint32_t first = (u == s.u0 ? kFirstU : 0u) | (v == s.v0 ? kFirstV : 0u);
        by_slot_[offsets_[hash_cell(u, v) & slot_mask_]++] = {boxes[i], u, v, i << 2 | first};
      }
    }
  }
  for (size_t k = slots; k > 0; --k) offsets_[k] = offsets_[k - 1];
  offsets_[0] = 0;
}

void Broadphase::pair_in_hash() {
  if (hashed_ids_.size() < 2) return;
  const size_t slots = size_t(slot_mask_) + 1;
  for (size_t k = 0; k < slots; ++k) {
    const uint32_t begin = offsets_[k], end = offsets_[k + 1];
    for (uint32_t x = begin; x + 1 < end; ++x) {
      const Entry& a = by_slot_[x];
      for (uint32_t y = x + 1; y < end; ++y) {
        const Entry& b = by_slot_[y];
        // Cells that share a slot are told apart by their coordinates, and a pair covering
        // several cells together is reported by the first of them only: the cell where one of
        // the two begins along each axis.
        if (a.u != b.u || a.v != b.v) continue;
        const uint32_t first = (a.id | b.id) & (kFirstU | kFirstV);
        if (first != (kFirstU | kFirstV) || !meet(a.box, b.box)) continue;
        *room(1) = ordered(a.id >> 2, b.id >> 2);
        ++found_count_;
      }
    }
  }
}

void Broadphase::pair_large(std::span<const Aabb> boxes) {
  const auto n = uint32_t(boxes.size());
  for (uint32_t l : large_ids_) {
    const Aabb& big = boxes[l];
    Pair* out = room(n);
    size_t kept = 0;
    for (uint32_t j = 0; j < n; ++j) {
      // Two large boxes meet once, from the earlier one.
      const uint8_t kind = kind_[j];
      const bool counted = j != l && kind != kNone && (kind != kLarge || j > l);
      out[kept] = ordered(l, j);
      kept += counted & meet(big, boxes[j]);
    }
    found_count_ += kept;
  }
}

void Broadphase::grow_found(size_t more) {
  // Grown as at the start of a step, so that the next start does not grow it again.
  const size_t wanted = found_count_ + more;
  found_.resize(found_count_);  // what lies past the pairs kept need not be copied
  if (found_.capacity() < wanted) found_.reserve(4 * std::max(wanted, last_pairs_));
  found_.resize(wanted);
}

void Broadphase::sort_found(size_t n) {
  // Two stable counting sorts, by the later box and then by the earlier one: linear in the pairs
  // and the boxes, whatever order the pairs were found in.
  size_kept(scratch_, found_.size());
  const auto pass = [this, n](const std::vector<Pair>& from, std::vector<Pair>& to, auto key) {
    size_kept(counts_, n + 1);
    std::fill(counts_.begin(), counts_.end(), 0);
    for (const Pair& p : from) ++counts_[key(p) + 1];
    for (size_t k = 0; k < n; ++k) counts_[k + 1] += counts_[k];
    for (const Pair& p : from) to[counts_[key(p)]++] = p;
  };
  pass(found_, scratch_, [](const Pair& p) { return p.second; });
  pass(scratch_, found_, [](const Pair& p) { return p.first; });
}

}  // namespace sky
