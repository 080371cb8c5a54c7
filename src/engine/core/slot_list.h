#pragma once
// A list that keeps its items in the order they joined, and whose items know their place in it
// (a position member named by the list). Removing an item nulls its slot at once, so that lists
// walked while hooks run never shift under the walk; the list is compacted, in order, once holes
// outnumber items (amortised O(1) a removal). Walks skip null slots. The last slot is always
// live, so back() is the newest item.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace sky {

inline constexpr uint32_t kNotListed = UINT32_MAX;

template <class T, uint32_t T::*Pos>
class SlotList {
 public:
  // Slots, holes included: walk by index up to this and skip nulls.
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  T* operator[](size_t i) const { return items_[i]; }
  T* back() const { return items_.empty() ? nullptr : items_.back(); }
  const std::vector<T*>& slots() const { return items_; }

  void push_back(T& item) {
    item.*Pos = static_cast<uint32_t>(items_.size());
    items_.push_back(&item);
  }

  void remove(T& item) {
    uint32_t& p = item.*Pos;
    if (p == kNotListed) return;
    items_[p] = nullptr;
    p = kNotListed;
    ++holes_;
    while (!items_.empty() && !items_.back()) {
      items_.pop_back();
      --holes_;
    }
  }

  // Places the item by `key` (the list is kept ordered by it); the newest key goes last at once.
  template <class Key>
  void insert_ordered(T& item, Key key) {
    if (items_.empty() || key(*items_.back()) < key(item)) return push_back(item);
    compact();
    auto at = std::upper_bound(items_.begin(), items_.end(), &item,
                               [&](const T* a, const T* b) { return key(*a) < key(*b); });
    at = items_.insert(at, &item);
    renumber(static_cast<size_t>(at - items_.begin()));
  }

  // Never during a walk of this list: positions move.
  void compact_if_sparse() {
    if (holes_ > 8 && holes_ * 2 > items_.size()) compact();
    give_back_room();
  }
  void compact() {
    if (holes_ == 0) return;
    std::erase(items_, nullptr);
    holes_ = 0;
    renumber(0);
  }

 private:
  // A list that was long once (the start list of a big scene, the hook lists of components
  // that turned out not to have the hook) gives its room back.
  void give_back_room() {
    if (items_.capacity() >= 1024 && items_.size() < items_.capacity() / 4) items_.shrink_to_fit();
  }
  void renumber(size_t from) {
    for (size_t i = from; i < items_.size(); ++i) items_[i]->*Pos = static_cast<uint32_t>(i);
  }

  std::vector<T*> items_;
  size_t holes_ = 0;
};

}  // namespace sky
