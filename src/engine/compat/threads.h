#pragma once
// Whether this build can start threads at all. The web build is made without thread support
// (emscripten without -pthread): code with a single-threaded path takes it there.

namespace sky::compat {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool threads_available = false;
#else
inline constexpr bool threads_available = true;
#endif

}  // namespace sky::compat
