/*
 * Measures seconds from construction on the steady clock and waits by sleeping for the time left.
 */
#include "host/frame_clock.h"

#include <chrono>
#include <thread>

namespace skylance_host {

namespace {

long long steady_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

SteadyClock::SteadyClock() : start_ns_(steady_ns()) {}

double SteadyClock::now() {
  // Subtracting whole nanoseconds before converting keeps digits a large raw count could lose in a
  // double.
  return static_cast<double>(steady_ns() - start_ns_) * 1e-9;
}

void SteadyClock::wait_until(double seconds) {
  const double left = seconds - now();
  if (left > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

}  // namespace skylance_host
