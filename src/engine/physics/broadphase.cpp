#include "engine/physics/broadphase.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <limits>
#include <utility>

namespace sky {
namespace {

// Another axis must spread this many times more (variance of the centres) before the sweep moves
// to it: switching costs a full re-sort, and an axis that barely wins saves little.
constexpr double kAxisSwitchRatio = 1.5;

// Insertion sort is linear on the nearly sorted order of a coherent scene but quadratic on a
// shuffled one (a new scene, a switched axis, proxies passed in another order). Past this many
// shifted entries per proxy it gives up and radix-sorts from scratch, which is linear anyway.
constexpr size_t kInsertionMovesPerProxy = 16;

double centre_variance(std::span<const Broadphase::Proxy> proxies, int axis) {
  double sum = 0.0;
  double sum_sq = 0.0;
  for (const auto& p : proxies) {
    const double c = 0.5 * (double(p.box.min[axis]) + double(p.box.max[axis]));
    sum += c;
    sum_sq += c * c;
  }
  const double n = double(proxies.size());
  return sum_sq / n - (sum / n) * (sum / n);
}

}  // namespace

void Broadphase::find_pairs(std::span<const Proxy> proxies, std::vector<Pair>& out) {
  if (proxies.size() < 2) {
    keys_.clear();
    return;
  }
  choose_axis(proxies);
  refresh_keys(proxies);
  sort_keys();

  const size_t n = keys_.size();
  boxes_.resize(n);
  ids_.resize(n);
  for (size_t k = 0; k < n; ++k) {
    boxes_[k] = proxies[keys_[k].index].box;
    ids_[k] = proxies[keys_[k].index].id;
  }
  sweep();
  // One 64-bit key per pair, smaller id on top: sorts into pair order, faster than pairs do.
  std::sort(found_.begin(), found_.end());
  out.reserve(out.size() + found_.size());
  for (uint64_t f : found_) out.emplace_back(uint32_t(f >> 32), uint32_t(f));
}

void Broadphase::choose_axis(std::span<const Proxy> proxies) {
  double spread[3];
  for (int a = 0; a < 3; ++a) spread[a] = centre_variance(proxies, a);
  const int best = int(std::max_element(spread, spread + 3) - spread);
  // A fresh order has nothing to keep, so it takes the best axis outright.
  if (keys_.empty() || spread[best] > kAxisSwitchRatio * spread[axis_]) axis_ = best;
}

void Broadphase::refresh_keys(std::span<const Proxy> proxies) {
  // Keep the last order for the positions that still exist; new positions go at the end.
  const auto n = uint32_t(proxies.size());
  if (keys_.size() != n) {
    const auto old_n = uint32_t(keys_.size());
    std::erase_if(keys_, [n](const Key& k) { return k.index >= n; });
    for (uint32_t i = old_n; i < n; ++i) keys_.push_back({0.0f, i});
  }
  // NaN would break the sort's ordering; such a proxy goes last and its box overlaps nothing.
  constexpr float kLast = std::numeric_limits<float>::infinity();
  for (Key& k : keys_) {
    const float m = proxies[k.index].box.min[axis_];
    k.min = std::isnan(m) ? kLast : m;
  }
}

void Broadphase::sort_keys() {
  // Insertion sort that finds each place by binary search and shifts with one block move: a
  // shot that respawned across the play area costs one memmove, not a swap per proxy passed.
  const auto by_min = [](const Key& a, const Key& b) { return a.min < b.min; };
  const size_t budget = kInsertionMovesPerProxy * keys_.size();
  size_t moves = 0;
  for (auto it = keys_.begin() + 1; it < keys_.end(); ++it) {
    if (!(it->min < (it - 1)->min)) continue;
    const Key key = *it;
    const auto place = std::upper_bound(keys_.begin(), it, key, by_min);
    moves += size_t(it - place);
    if (moves > budget) {
      radix_sort_keys();
      return;
    }
    std::move_backward(place, it, it + 1);
    *place = key;
  }
}

void Broadphase::radix_sort_keys() {
  // Least significant byte first, four stable passes over the bounds' bits made to order as
  // unsigned integers: linear in the count whatever the order it starts from.
  const auto bits = [](float f) {
    const uint32_t u = std::bit_cast<uint32_t>(f);
    return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
  };
  size_t counts[4][256] = {};
  for (const Key& k : keys_) {
    const uint32_t b = bits(k.min);
    for (int pass = 0; pass < 4; ++pass) ++counts[pass][(b >> (8 * pass)) & 0xffu];
  }
  scratch_.resize(keys_.size());
  for (int pass = 0; pass < 4; ++pass) {
    size_t offset = 0;
    for (size_t& c : counts[pass]) offset += std::exchange(c, offset);
    for (const Key& k : keys_) scratch_[counts[pass][(bits(k.min) >> (8 * pass)) & 0xffu]++] = k;
    keys_.swap(scratch_);
  }
}

void Broadphase::sweep() {
  found_.clear();
  const size_t n = keys_.size();
  for (size_t i = 0; i < n; ++i) {
    const Aabb& a = boxes_[i];
    const float end = a.max[axis_];
    for (size_t j = i + 1; j < n && keys_[j].min <= end; ++j) {
      // Both bounds on every axis, without branches: whether a neighbour overlaps is a coin toss
      // the branch predictor loses.
      const Aabb& b = boxes_[j];
      const bool meet = (a.min.x <= b.max.x) & (b.min.x <= a.max.x) & (a.min.y <= b.max.y) &
                        (b.min.y <= a.max.y) & (a.min.z <= b.max.z) & (b.min.z <= a.max.z);
      if (!meet) continue;
      assert(ids_[i] != ids_[j] && "proxy ids must be unique");
      const uint64_t lo = std::min(ids_[i], ids_[j]);
      const uint64_t hi = std::max(ids_[i], ids_[j]);
      found_.push_back(lo << 32 | hi);
    }
  }
}

}  // namespace sky
