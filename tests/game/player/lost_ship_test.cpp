// A lost ship with a finger left on the fire area: once its hull is gone, dying or waiting on the
// continue question, the ship fires nothing, and nothing it fired before scores, counts or raises
// a record; a continue brings its guns back.

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/core/GameController.h"
#include "game/enemies/EnemyHP.h"
#include "game/player/PlayerHP.h"
#include "ship_scene.h"

namespace skylance {
namespace {

using ship_test::kOnFireArea;
using ship_test::ShipScene;

// The ship's scene with what a loss needs: a hull with its continue question, a survival
// controller whose records start at a best of 5, and shots that fly ahead (+z, 40 units a
// second) and hit what they touch. The ship sits at the origin, its guns at x = -1 and 1.
class LostShip : public ShipScene {
 public:
  LostShip() {
    sky::World& w = h.world();
    write(w.store(), Keys::PlayerHealth(3), 100.0f);
    write(w.store(), Keys::HighScoreSurvival(), 5.0f);

    sky::Object& hull_object = power->object();
    hull_object.add<sky::SphereCollider>().radius = 1.0f;
    hp = &hull_object.add<PlayerHP>();
    hp->index = 3;
    question = h.create("ContinueQuestion").ref();
    hp->CountinueQuestion = question;
    hull = hull_object.ref();

    sky::Object& ctl = h.create("GameController");
    ctl.set_tag("GameController");
    gc = &ctl.add<GameController>();
    gc->forSurvival = true;
    gc->GameOverPanel = h.create("GameOverPanel").ref();

    sky::Object& shot = *ship->shot;
    shot.add<sky::SphereCollider>().radius = 0.3f;
    shot.add<sky::Rigidbody>().velocity = {0.0f, 0.0f, 40.0f};
    h.frames(1);
  }

  void hold_fire() { h.world().pointer_down(1, kOnFireArea); }

  // The hull falls below 0: the continue question stops the game.
  void spend_hull() {
    hp->TakeDamge(200.0f);
    ASSERT_TRUE(hp->QuestionOpen());
  }
  // What the continue offer does when the player declines, or has watched the advert.
  void decline() {
    hp->IsAlive = false;
    h.world().time().time_scale = 1.0f;
    question->set_active(false);
  }
  void accept() {
    hp->currenthealth = hp->PlayerHitPoint;
    question->set_active(false);
    hp->IsAlive = true;
    h.world().time().time_scale = 1.0f;
  }

  // A drone of 1 health worth 10 points, in the guns' line of fire.
  sky::Ref<sky::Object> drone(float z) {
    sky::Object& o = h.create("Drone");
    o.set_tag("Minidrone");
    o.set_position({0.0f, 0.0f, z});
    o.add<sky::SphereCollider>().radius = 2.0f;
    EnemyHP& e = o.add<EnemyHP>();
    e.enemyhealth = 1.0f;
    e.scoreValue = 10.0f;
    e.miniDrone = true;
    return o.ref();
  }

  size_t shots() { return count_tagged("PlayerShot"); }
  size_t rockets() { return count_tagged("PlayerMissile"); }
  float record(Key<float> key) { return read(h.world().store(), key); }

  PlayerHP* hp = nullptr;
  GameController* gc = nullptr;
  sky::Ref<sky::Object> question, hull;
};

TEST(LostShip, WithAHeldFireFingerItFiresScoresAndCountsNothingMore) {
  LostShip s;
  s.hold_fire();
  s.h.seconds(1.0f);
  ASSERT_GE(s.shots(), 8u) << "volleys every 0.2 s from two guns";
  s.spend_hull();
  s.decline();
  s.h.frames(2);
  ASSERT_FALSE(s.hull) << "destroyed the frame after the decline";

  // The last volley is in flight between z = 2 and 10: the drone sits in its way.
  const sky::Ref<sky::Object> drone = s.drone(14.0f);
  const size_t in_flight = s.shots();
  s.ship->AddRocketOne(2.0f);
  s.ship->RocketOneFire();
  s.h.seconds(2.0f);

  EXPECT_LE(s.shots(), in_flight) << "no volley since the loss";
  EXPECT_EQ(s.rockets(), 0u);
  EXPECT_FALSE(drone) << "a shot fired before the loss still hits";
  EXPECT_EQ(s.gc->score, 0.0f);
  EXPECT_EQ(s.gc->TotalKills, 0.0f);
  EXPECT_EQ(s.record(Keys::HighScoreSurvival()), 5.0f);
  EXPECT_EQ(s.record(Keys::MaximumKills()), 0.0f);
}

TEST(LostShip, TheContinueQuestionSilencesTheGunsAndAContinueBringsThemBack) {
  LostShip s;
  s.hold_fire();
  s.h.seconds(0.5f);
  s.ship->AddRocketOne(2.0f);
  s.spend_hull();
  s.h.frames(5);  // time stands still while the question waits
  s.ship->RocketOneFire();
  EXPECT_EQ(s.rockets(), 0u) << "no rocket leaves a ship waiting on the question";

  // Only a volley fired after the continue may reach the drone.
  for (sky::Object* shot : s.h.world().find_all_with_tag("PlayerShot")) s.h.world().destroy(*shot);
  s.h.frames(1);
  ASSERT_EQ(s.shots(), 0u);
  s.accept();
  const sky::Ref<sky::Object> drone = s.drone(14.0f);
  s.h.seconds(1.0f);
  EXPECT_GT(s.shots(), 0u);
  EXPECT_FALSE(drone);
  EXPECT_EQ(s.gc->score, 10.0f);
  EXPECT_EQ(s.record(Keys::HighScoreSurvival()), 10.0f);
  s.ship->RocketOneFire();
  EXPECT_EQ(s.rockets(), 1u);
}

}  // namespace
}  // namespace skylance
