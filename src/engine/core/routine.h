#pragma once
// Timed routines: C++20 coroutines owned by a component and resumed by the world between frames.
//   sky::Routine Blink() { for (;;) { co_await sky::wait_seconds(0.5f); toggle(); } }
//   start_routine(Blink());
// Waits run on game time. A routine ends when its object is deactivated or destroyed; its frame
// is destroyed then, so locals are released and nothing after the wait runs.

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/compat/coroutine.h"

namespace sky {

struct Time;

class Routine {
 public:
  struct promise_type {
    const Time* time = nullptr;  // set by the world when the routine starts
    double wake_clock = 0.0;     // game clock at which the wait ends
    int64_t wake_frame = 0;      // earliest frame in which the routine may resume

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    // The game logic has no exceptions; one escaping a routine is a programming error.
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  // Gives the coroutine to the scheduler, which destroys it when it ends.
  Handle release() { return std::exchange(h_, {}); }

 private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_{};
};

// co_await wait_seconds(s): resumes in the first frame whose game clock has passed s seconds
// from now, and never in the current frame (wait_seconds(0) resumes in the next frame).
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
inline WaitSeconds wait_seconds(float seconds) {
  return {seconds};
}

// co_await next_frame(): resumes in the next frame.
inline WaitSeconds next_frame() {
  return {0.0f};
}

}  // namespace sky
