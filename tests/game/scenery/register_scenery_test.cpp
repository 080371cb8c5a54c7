// Every scenery component loads from content under its own name, with its authored fields.

#include <gtest/gtest.h>

#include <vector>

#include "../content_fixture.h"
#include "engine/content/loader.h"
#include "engine/testing/harness.h"
#include "game/scenery/Cameramover.h"
#include "game/scenery/Done_DestroyByTime.h"
#include "game/scenery/Done_Mover.h"
#include "game/scenery/Done_RandomRotator.h"
#include "game/scenery/OceanScroller.h"
#include "game/scenery/ParticleDestroy.h"
#include "game/scenery/Rotator.h"
#include "game/scenery/Scaler.h"
#include "game/scenery/mover.h"
#include "game/scenery/objectspacemover.h"
#include "game/scenery/orbmover.h"

namespace skylance {
namespace {

// Drone carries four movers whose field is called speed, each with its own value (-8, 2, 20, 4),
// so a value that landed in the wrong component would show. "#Spark" refers to a template and
// "/Ocean" to an object of the scene. Types written without fields, such as OrbRotator and
// MeshCombiner, are covered only by the build accepting them.
constexpr const char* kScene = R"({
  "templates": [ { "name": "Spark" } ],
  "objects": [
    { "name": "Ocean", "components": [
        { "type": "Renderer" }, { "type": "OceanScroller", "offsetSpeed": 0.1 } ] },
    { "name": "Drone", "components": [
        { "type": "Done_Mover", "speed": -8 }, { "type": "objectspacemover", "speed": 2 },
        { "type": "Rigidbody" }, { "type": "mover", "speed": 20 },
        { "type": "orbmover", "speed": 4 }, { "type": "Done_RandomRotator", "tumble": 5 } ] },
    { "name": "Orb", "components": [
        { "type": "Rotator", "RotationSpeed": 45 }, { "type": "OrbRotator" },
        { "type": "Scaler", "Multiplier": 0.5 }, { "type": "CanvasLookAt" } ] },
    { "name": "Wreck", "components": [
        { "type": "Done_DestroyByTime", "lifetime": 2, "Hits": "#Spark" },
        { "type": "ParticleDestroy", "Lifetime": 3 } ] },
    { "name": "Boundary", "components": [
        { "type": "BoxCollider", "size": [40, 40, 40] }, { "type": "Done_DestroyByBoundary" } ] },
    { "name": "Rig", "components": [
        { "type": "Rigidbody" }, { "type": "Cameramover", "speed": 1.5, "camera": "/Ocean" } ] },
    { "name": "Scenery", "components": [ { "type": "MeshFilter", "mesh": "cube" },
        { "type": "MeshCombiner" } ] }
  ]
})";

TEST(register_scenery, EveryComponentLoadsWithItsFields) {
  sky::Harness h;
  // An assertion rather than an expectation: the lines below dereference what find and get return,
  // so a failed build has to end the test here.
  ASSERT_TRUE(content_test::build(kScene, h.world()));
  sky::World& w = h.world();
  EXPECT_FLOAT_EQ(w.find("Ocean")->get<OceanScroller>()->offsetSpeed, 0.1f);
  // The test runs no frames before these reads, so the movers and the timed destroyers have had no
  // frame in which to change what was loaded.
  const sky::Object& drone = *w.find("Drone");
  EXPECT_FLOAT_EQ(drone.get<Done_Mover>()->speed, -8.0f);
  EXPECT_FLOAT_EQ(drone.get<objectspacemover>()->speed, 2.0f);
  EXPECT_FLOAT_EQ(drone.get<mover>()->speed, 20.0f);
  EXPECT_FLOAT_EQ(drone.get<orbmover>()->speed, 4.0f);
  EXPECT_FLOAT_EQ(drone.get<Done_RandomRotator>()->tumble, 5.0f);
  EXPECT_FLOAT_EQ(w.find("Orb")->get<Rotator>()->RotationSpeed, 45.0f);
  EXPECT_FLOAT_EQ(w.find("Orb")->get<Scaler>()->Multiplier, 0.5f);
  const auto* timer = w.find("Wreck")->get<Done_DestroyByTime>();
  EXPECT_FLOAT_EQ(timer->lifetime, 2.0f);
  // Pointers are compared, so Hits has to lead to the template itself; an object copied from it
  // would not do.
  EXPECT_EQ(timer->Hits.get(), w.find_template("Spark"));
  EXPECT_FLOAT_EQ(w.find("Wreck")->get<ParticleDestroy>()->Lifetime, 3.0f);
  const auto* rig = w.find("Rig")->get<Cameramover>();
  EXPECT_FLOAT_EQ(rig->speed, 1.5f);
  // The reference is written on Rig but names another object, so it has to resolve across the
  // scene.
  EXPECT_EQ(rig->camera.get(), w.find("Ocean"));
}

}  // namespace
}  // namespace skylance
