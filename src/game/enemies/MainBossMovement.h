#pragma once
// The main boss's patrol. The boss flies straight to one waypoint of its waypoint set (the holder
// tagged "WaypointsBoss" and all its descendants), holds there for `StartTime` seconds and flies
// on to a waypoint drawn at random, which may be the one it holds at. It leaves the first
// waypoint it reaches at once. The patrol stops for good when `isAlive` is cleared (the fall).

#include <vector>

#include "engine/world/world.h"

namespace skylance {

class MainBossMovement : public sky::Component {
  SKY_COMPONENT(MainBossMovement)
 public:
  // The holder first, then its descendants depth first; found before the first frame.
  std::vector<sky::Ref<sky::Object>> Waypoints;
  sky::Ref<sky::Object> ParentWaypoint;  // the holder tagged "WaypointsBoss"
  float Speed = 0.0f;                    // units per second
  float RotationSpeed = 0.0f;            // not read: the boss's facing is MainBoss's
  float Accuracy = 0.0f;                 // units: a waypoint is reached closer than this
  float StartTime = 0.0f;                // seconds held at a waypoint
  bool isAlive = false;                  // the patrol runs while set

  void reflect(sky::Fields& f) override;
  void on_start() override;
  void on_late_frame() override;

 private:
  void GetToWaypoint();

  int currentWP = 0;      // index in Waypoints of the waypoint flown to
  float WaitTime = 0.0f;  // seconds of hold left
};

}  // namespace skylance
