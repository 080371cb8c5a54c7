#pragma once
// The wall clock a host paces its frames by, behind an interface so that the pacing rule can be
// pinned on a clock a test moves by hand. Seconds, from any fixed start, never going back.

namespace skylance_host {

class FrameClock {
 public:
  virtual ~FrameClock() = default;
  // Seconds since the clock's start.
  virtual double now() = 0;
  // Returns once now() has reached `seconds` (at once when it has).
  virtual void wait_until(double seconds) = 0;
};

// The machine's steady clock, sleeping the thread while it waits.
class SteadyClock : public FrameClock {
 public:
  SteadyClock();
  double now() override;
  void wait_until(double seconds) override;

 private:
  long long start_ns_;
};

}  // namespace skylance_host
