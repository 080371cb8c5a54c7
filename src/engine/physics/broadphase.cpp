#include "engine/physics/broadphase.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

void Broadphase::find_pairs(std::span<const Aabb> boxes, std::vector<Pair>& out) {
  found_.clear();
  large_ids_.clear();
  const size_t n = boxes.size();
  if (n < 2) return;
  size_kept(valid_, n);
  for (size_t i = 0; i < n; ++i) valid_[i] = is_valid(boxes[i]);
  choose_plane(boxes);
  choose_cell_size(boxes);
  fill_cells(boxes);
  pair_within_cells();
  pair_large(boxes);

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
    if (!valid_[i] || !std::isfinite(centre.x + centre.y + centre.z)) continue;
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
    if (!valid_[i]) continue;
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

int32_t Broadphase::cell_of(float x) const {
  return int32_t(std::floor(std::clamp(x * inverse_cell_, -kCellLimit, kCellLimit)));
}

void Broadphase::fill_cells(std::span<const Aabb> boxes) {
  // The cells each box covers; none for a broken or a large box.
  const size_t n = boxes.size();
  size_kept(large_, n);
  std::fill(large_.begin(), large_.end(), 0);
  size_kept(spans_, n);
  size_t entries = 0;
  for (size_t i = 0; i < n; ++i) {
    Span& s = spans_[i];
    s = {1, 0, 1, 0};
    if (!valid_[i]) continue;
    const Aabb& b = boxes[i];
    const Span covered{cell_of(b.min[axis_u_]), cell_of(b.max[axis_u_]), cell_of(b.min[axis_v_]),
                       cell_of(b.max[axis_v_])};
    const int64_t cells = int64_t(covered.u1 - covered.u0 + 1) * (covered.v1 - covered.v0 + 1);
    if (cells > kMaxCellsPerBox) {
      large_[i] = 1;
      large_ids_.push_back(uint32_t(i));
      continue;
    }
    s = covered;
    entries += size_t(cells);
  }

  // A counting sort by hash slot, a slot or more per entry (more would cost more to walk than
  // the few cells sharing a slot cost to tell apart): count, then place each box's copy in every
  // cell it covers.
  const size_t slots = std::bit_ceil(std::max<size_t>(16, entries));
  slot_mask_ = uint32_t(slots - 1);
  size_kept(offsets_, slots + 1);
  std::fill(offsets_.begin(), offsets_.end(), 0);
  for (const Span& s : spans_)
    for (int32_t u = s.u0; u <= s.u1; ++u)
      for (int32_t v = s.v0; v <= s.v1; ++v) ++offsets_[(hash_cell(u, v) & slot_mask_) + 1];
  for (size_t k = 0; k < slots; ++k) offsets_[k + 1] += offsets_[k];
  size_kept(by_slot_, entries);
  for (size_t i = 0; i < n; ++i) {
    const Span& s = spans_[i];
    for (int32_t u = s.u0; u <= s.u1; ++u) {
      for (int32_t v = s.v0; v <= s.v1; ++v) {
        const uint32_t first = (u == s.u0 ? kFirstU : 0u) | (v == s.v0 ? kFirstV : 0u);
        by_slot_[offsets_[hash_cell(u, v) & slot_mask_]++] = {boxes[i], u, v,
                                                              uint32_t(i) << 2 | first};
      }
    }
  }
  // Placing moves each slot's start to its end, the next slot's start; one shift puts it back.
  for (size_t k = slots; k > 0; --k) offsets_[k] = offsets_[k - 1];
  offsets_[0] = 0;
}

void Broadphase::pair_within_cells() {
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
        const uint32_t i = a.id >> 2, j = b.id >> 2;
        found_.emplace_back(std::min(i, j), std::max(i, j));
      }
    }
  }
}

void Broadphase::pair_large(std::span<const Aabb> boxes) {
  const auto n = uint32_t(boxes.size());
  for (uint32_t l : large_ids_) {
    const Aabb& big = boxes[l];
    for (uint32_t j = 0; j < n; ++j) {
      // Two large boxes meet once, from the earlier one.
      if (j == l || !valid_[j] || (large_[j] && j < l)) continue;
      if (meet(big, boxes[j])) found_.emplace_back(std::min(l, j), std::max(l, j));
    }
  }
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
