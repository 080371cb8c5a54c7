#include "game/enemies/Helicopter.h"

#include <string>

#include "engine/math/det_math.h"

namespace skylance {

namespace {
// A sway time scale of 0 would divide the clock by 0: the speed would be not-a-number and the
// helicopter would vanish from the play area at its first frame.
std::string not_zero(float seconds) {
  return seconds != 0.0f ? std::string() : std::string("must not be 0");
}

float sway_speed(double clock, float peak, float duration) {
  return peak * static_cast<float>(sky::sin(clock / duration));
}
}  // namespace

void Helicopter::reflect(sky::Fields& f) {
  f("DistanceHorizontal", DistanceHorizontal);
  f("DistanceVertical", DistanceVertical);
  f("durationHorizontal", durationHorizontal);
  f("durationVertical", durationVertical);
  f.need("durationHorizontal", [this] { return not_zero(durationHorizontal); });
  f.need("durationVertical", [this] { return not_zero(durationVertical); });
}

void Helicopter::on_start() {
  currentposition = object().position().z;
}

void Helicopter::on_frame() {
  moveSpeedHorizontal = sway_speed(time().physics_clock, DistanceHorizontal, durationHorizontal);
  object().translate({0.0f, 0.0f, time().delta * moveSpeedHorizontal});
}

void Helicopter::on_late_frame() {
  moveSpeedVertical = sway_speed(time().physics_clock, DistanceVertical, durationVertical);
  object().translate({-time().delta * moveSpeedVertical, 0.0f, 0.0f});  // own left is −x
}

}  // namespace skylance
