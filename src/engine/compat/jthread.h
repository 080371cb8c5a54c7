#pragma once
// std::jthread. Include this instead of <thread> where jthread is used. The web build's C++
// library (emscripten 3.1.6) lacks it; there a thread that joins when it is destroyed stands in,
// without stop tokens (nothing here asks a thread to stop). The web build has no thread support
// and starts no thread (see threads.h); this lets the threaded code compile there.

#include <thread>

#if !defined(__cpp_lib_jthread)
#include <utility>

namespace std {

class jthread {
 public:
  jthread() noexcept = default;
  template <class F, class... Args>
  explicit jthread(F&& f, Args&&... args)
      : thread_(std::forward<F>(f), std::forward<Args>(args)...) {}
  jthread(jthread&&) noexcept = default;
  jthread& operator=(jthread&& other) noexcept {
    if (this != &other) {
      join_if_running();
      thread_ = std::move(other.thread_);
    }
    return *this;
  }
  ~jthread() { join_if_running(); }

  bool joinable() const noexcept { return thread_.joinable(); }
  void join() { thread_.join(); }
  void detach() { thread_.detach(); }
  thread::id get_id() const noexcept { return thread_.get_id(); }

 private:
  void join_if_running() {
    if (thread_.joinable()) thread_.join();
  }
  thread thread_;
};

}  // namespace std
#endif
