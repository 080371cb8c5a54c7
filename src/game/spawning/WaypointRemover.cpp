/*
 * Checks the enemy kinds through one table, so a kind's flag, tag, delay and result list sit
 * together in a row and the frame routine has no code of its own per kind.
 */
#include "game/spawning/WaypointRemover.h"

namespace skylance {
namespace {

// CheckActiveDrones, CheckActiveHelicopters and CheckActiveAirjet, in this order.
struct KindCheck {
  bool WaypointRemover::*flag;
  const char* tag;
  float delay;  // seconds from the first frame without one to the removal
  std::vector<sky::Ref<sky::Object>> WaypointRemover::*found;
};

}  // namespace

void WaypointRemover::reflect(sky::Fields& f) {
  f("Minidrone", Minidrone);
  f("Helicopter", Helicopter);
  f("Airjet", Airjet);
  f("minidrone", minidrone);
  f("helicopter", helicopter);
  f("airjet", airjet);
}

void WaypointRemover::on_frame() {
  static constexpr KindCheck kChecks[] = {
      {&WaypointRemover::Minidrone, "Minidrone", 5.0f, &WaypointRemover::minidrone},
      {&WaypointRemover::Helicopter, "Helicopter", 2.0f, &WaypointRemover::helicopter},
      {&WaypointRemover::Airjet, "Airjet", 2.0f, &WaypointRemover::airjet},
  };
  for (const KindCheck& check : kChecks) {
    if (!(this->*check.flag)) continue;
    std::vector<sky::Ref<sky::Object>>& found = this->*check.found;
    // Rebuilt from nothing on each frame, so the list never carries over an object found earlier.
    found.clear();
    for (sky::Object* o : world().find_all_with_tag(check.tag)) found.push_back(o->ref());
    // Each kind asks on its own: with Minidrone and Helicopter both set and only drones left, the
    // path still goes after 2 s.
    if (found.empty()) world().destroy(object(), check.delay);
  }
}

}  // namespace skylance
