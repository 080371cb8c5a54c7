#pragma once
// std::bit_cast. Include this instead of <bit> where bit_cast is used. The web build's C++
// library (emscripten 3.1.6) lacks it; its compiler's builtin does the same work there.

#include <bit>

#if !defined(__cpp_lib_bit_cast)
#include <type_traits>

namespace std {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

}  // namespace std
#endif
