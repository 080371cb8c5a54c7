#pragma once
// Run-time callbacks a widget calls besides its authored bindings (a game component that builds
// its own panel listens to a button this way). They are not reflected and not copied: a copy of a
// widget starts with none, since a callback captures the object it was written for.

#include <functional>
#include <utility>
#include <vector>

namespace sky {

template <class... Args>
class Listeners {
 public:
  Listeners() = default;
  Listeners(const Listeners&) {}
  Listeners& operator=(const Listeners&) { return *this; }

  // Returns an id for remove.
  int add(std::function<void(Args...)> fn) {
    entries_.push_back({next_id_, std::move(fn)});
    return next_id_++;
  }
  void remove(int id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  void clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }

  // In the order added. A callback may add or remove listeners; this call still runs the ones
  // present when it began.
  void call(Args... args) const {
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    std::function<void(Args...)> fn;
  };
  std::vector<Entry> entries_;
  int next_id_ = 1;
};

}  // namespace sky
