/*
 * Two vectors count as equal when the length of their difference is within the tolerance; both
 * overloads of near fix the vector type and the default tolerance, then hand on to one template.
 */
#pragma once
// Vector comparison with a tolerance for the scenery tests, printing both sides on failure.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <sstream>

namespace skylance::scenery_test {

template <class V>
::testing::AssertionResult near_vec(const V& actual, const V& expected, float tolerance) {
  // The length counts all components together: 0.00008 off in both x and y gives about 0.000113
  // and fails at 1e-4. A NaN fails too, since the comparison is then false.
  if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
  std::ostringstream out;
  out << "got (";
  for (int i = 0; i < V::length(); ++i) out << (i ? ", " : "") << actual[i];
  out << "), expected (";
  for (int i = 0; i < V::length(); ++i) out << (i ? ", " : "") << expected[i];
  out << ")";
  return ::testing::AssertionFailure() << out.str();
}

inline ::testing::AssertionResult near(glm::vec2 actual, glm::vec2 expected,
                                       float tolerance = 1e-4f) {
  return near_vec(actual, expected, tolerance);
}
inline ::testing::AssertionResult near(glm::vec3 actual, glm::vec3 expected,
                                       float tolerance = 1e-4f) {
  return near_vec(actual, expected, tolerance);
}

}  // namespace skylance::scenery_test
