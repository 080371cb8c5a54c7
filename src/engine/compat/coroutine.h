#pragma once
// std::coroutine_handle, std::coroutine_traits, std::suspend_always and std::suspend_never.
// Include this instead of <coroutine>. The web build's C++ library (emscripten 3.1.6) offers no
// <coroutine> in C++20 mode although its compiler implements coroutines, so there the few types
// the compiler looks up are defined over its coroutine builtins, as the standard header does.
// Elsewhere this is the standard header.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <cstddef>
#include <memory>
#include <type_traits>

namespace std {

template <class R, class = void>
struct coroutine_traits_base {};
template <class R>
struct coroutine_traits_base<R, void_t<typename R::promise_type> > {
  using promise_type = typename R::promise_type;
};
template <class R, class... Args>
struct coroutine_traits : coroutine_traits_base<R> {};

template <class Promise = void>
struct coroutine_handle;

template <>
struct coroutine_handle<void> {
  constexpr coroutine_handle() noexcept = default;
  constexpr coroutine_handle(nullptr_t) noexcept {}
  coroutine_handle& operator=(nullptr_t) noexcept {
    frame_ = nullptr;
    return *this;
  }
  constexpr void* address() const noexcept { return frame_; }
  static constexpr coroutine_handle from_address(void* frame) noexcept {
    coroutine_handle h;
    h.frame_ = frame;
    return h;
  }
  constexpr explicit operator bool() const noexcept { return frame_ != nullptr; }
  bool done() const { return __builtin_coro_done(frame_); }
  void operator()() const { resume(); }
  void resume() const { __builtin_coro_resume(frame_); }
  void destroy() const { __builtin_coro_destroy(frame_); }

 protected:
  void* frame_ = nullptr;
};

template <class Promise>
struct coroutine_handle : coroutine_handle<void> {
  constexpr coroutine_handle() noexcept = default;
  constexpr coroutine_handle(nullptr_t) noexcept {}
  coroutine_handle& operator=(nullptr_t) noexcept {
    frame_ = nullptr;
    return *this;
  }
  static constexpr coroutine_handle from_address(void* frame) noexcept {
    coroutine_handle h;
    h.frame_ = frame;
    return h;
  }
  static coroutine_handle from_promise(Promise& promise) noexcept {
    return from_address(__builtin_coro_promise(std::addressof(promise), alignof(Promise), true));
  }
  Promise& promise() const {
    return *static_cast<Promise*>(__builtin_coro_promise(frame_, alignof(Promise), false));
  }
};

constexpr bool operator==(coroutine_handle<> a, coroutine_handle<> b) noexcept {
  return a.address() == b.address();
}

struct suspend_always {
  constexpr bool await_ready() const noexcept { return false; }
  constexpr void await_suspend(coroutine_handle<>) const noexcept {}
  constexpr void await_resume() const noexcept {}
};

struct suspend_never {
  constexpr bool await_ready() const noexcept { return true; }
  constexpr void await_suspend(coroutine_handle<>) const noexcept {}
  constexpr void await_resume() const noexcept {}
};

}  // namespace std
#endif
