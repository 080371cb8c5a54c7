// The chasing drone and the helicopter's sway, as a player sees them move.

#include <gtest/gtest.h>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/math/math.h"
#include "game/enemies/AiDrone.h"
#include "game/enemies/Helicopter.h"
#include "movers_scene.h"

namespace skylance {
namespace {

using movers_test::Arena;

AiDrone& drone(Arena& a, glm::vec3 at, float away) {
  sky::Object& o = a.point("Drone", at);  // facing +z, away from a ship at the origin
  AiDrone& d = o.add<AiDrone>();
  d.awayfromplayer = away;
  return d;
}

TEST(MoverFlight, ADroneClosesInUntilItsDistanceThenOnlyTurns) {
  Arena a;
  AiDrone& d = drone(a, {0.0f, 0.0f, 20.0f}, 5.0f);
  sky::Object& o = d.object();
  a.h.seconds(1.0f);
  EXPECT_LT(o.forward().z, 0.0f);  // came round towards the ship
  a.h.seconds(15.0f);
  const float settled = glm::length(o.position());
  EXPECT_LE(settled, 5.0f);
  EXPECT_GT(settled, 5.0f - d.MoveSpeed * 0.02f);  // stopped within one frame's flight
  EXPECT_NEAR(glm::dot(o.forward(), -glm::normalize(o.position())), 1.0f, 1e-3f);
  a.h.seconds(1.0f);
  EXPECT_EQ(glm::length(o.position()), settled);
}

TEST(MoverFlight, ADroneWithinItsDistanceTurnsToFaceTheShipButDoesNotMove) {
  Arena a;
  AiDrone& d = drone(a, {0.0f, 0.0f, 3.0f}, 5.0f);
  sky::Object& o = d.object();
  a.h.seconds(3.0f);
  EXPECT_EQ(o.position(), glm::vec3(0.0f, 0.0f, 3.0f));
  EXPECT_NEAR(o.forward().z, -1.0f, 1e-3f);
}

// Peak speed D and time scale T: a sway swings 2 × D × T units end to end. The helicopter is
// turned to fly along +x, so its own left axis is +z.
TEST(MoverFlight, AHelicopterSwaysAlongItsOwnAxesBySineSpeeds) {
  const struct {
    const char* what;
    float forward, side;     // peak speeds
    float x_swing, z_swing;  // end to end
  } cases[] = {
      {"forward and back only", 2.0f, 0.0f, 4.0f, 0.0f},
      {"side to side only (DistanceHorizontal 0)", 0.0f, 2.0f, 0.0f, 4.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Arena a;
    sky::Object& o = a.point("Helicopter", {});
    o.set_rotation(sky::euler_degrees({0.0f, 90.0f, 0.0f}));
    Helicopter& heli = o.add<Helicopter>();
    heli.DistanceHorizontal = c.forward;
    heli.durationHorizontal = 1.0f;
    heli.DistanceVertical = c.side;
    heli.durationVertical = 1.0f;
    glm::vec3 low(0.0f), high(0.0f);
    for (int frame = 0; frame < 400; ++frame) {  // 8 s, more than one period of 2π s
      a.h.frames(1);
      low = glm::min(low, o.position());
      high = glm::max(high, o.position());
    }
    EXPECT_NEAR(high.x - low.x, c.x_swing, 0.05f);
    EXPECT_NEAR(high.z - low.z, c.z_swing, 0.05f);
    EXPECT_NEAR(high.y - low.y, 0.0f, 1e-6f);
  }
}

TEST(MoverFlight, HelicoptersSwayInThePhaseOfTheSharedClock) {
  Arena a;
  auto helicopter = [&a](const char* name) -> sky::Object& {
    sky::Object& o = a.point(name, {});
    Helicopter& heli = o.add<Helicopter>();
    heli.DistanceHorizontal = 3.0f;
    heli.durationHorizontal = 0.7f;
    heli.DistanceVertical = 1.5f;
    heli.durationVertical = 0.4f;
    return o;
  };
  sky::Object& early = helicopter("Early");
  a.h.seconds(1.3f);
  sky::Object& late = helicopter("Late");
  a.h.frames(2);  // the late one moves from its second frame on
  const glm::vec3 apart = early.position() - late.position();
  for (int frame = 0; frame < 100; ++frame) {
    a.h.frames(1);
    const glm::vec3 now = early.position() - late.position();
    ASSERT_NEAR(now.x, apart.x, 1e-4f);
    ASSERT_NEAR(now.z, apart.z, 1e-4f);
  }
}

}  // namespace
}  // namespace skylance
