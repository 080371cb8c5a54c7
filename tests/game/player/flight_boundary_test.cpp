// The ship's volleys and the play-area boundary: shots that fly out are cleaned up as they leave,
// an object tagged "Hierarchy" crosses the boundary and stays.

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "game/scenery/Done_DestroyByBoundary.h"
#include "ship_scene.h"

namespace skylance {
namespace {

TEST(FlightBoundary, ShotsLeavingThePlayAreaGoButHierarchyObjectsStay) {
  ship_test::ShipScene s;
  sky::Object& area = s.h.create("Boundary");
  area.set_tag("Boundary");
  area.add<sky::BoxCollider>().size = {40.0f, 10.0f, 40.0f};
  area.add<Done_DestroyByBoundary>();

  sky::Object* shot = s.ship->shot.get();
  shot->add<sky::Rigidbody>().velocity = {0.0f, 0.0f, 40.0f};
  shot->add<sky::SphereCollider>().radius = 0.2f;

  sky::Object& rig = s.h.create("CameraRig");
  rig.set_tag("Hierarchy");
  rig.add<sky::Rigidbody>().velocity = {0.0f, 0.0f, 40.0f};
  rig.add<sky::SphereCollider>().radius = 0.2f;

  s.h.frames(1);
  s.h.press(1, ship_test::kOnFireArea);
  s.h.release(1, ship_test::kOnFireArea);  // one volley
  ASSERT_EQ(s.count_tagged("PlayerShot"), 2u);
  s.h.seconds(0.3f);  // 12 units out: still inside
  EXPECT_EQ(s.count_tagged("PlayerShot"), 2u);
  s.h.seconds(0.5f);  // past the edge at z = 20
  EXPECT_EQ(s.count_tagged("PlayerShot"), 0u);
  EXPECT_NE(s.h.world().find("CameraRig"), nullptr);
  EXPECT_GT(rig.position().z, 20.0f);
  EXPECT_NE(s.h.world().find("Ship"), nullptr);  // the band kept the ship inside
}

}  // namespace
}  // namespace skylance
