// The autopilot on the ship's test scene: it flies with the pad, holds the fire area, lines up
// with an enemy ahead, keeps clear of an enemy shot, and answers the continue question.

#include "app/autopilot.h"

#include <gtest/gtest.h>

#include "../game/player/ship_scene.h"
#include "engine/math/math.h"
#include "engine/platform/headless_services.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/enemies/EnemyHP.h"
#include "game/enemies/EnemyShot.h"
#include "game/player/PlayerHP.h"

namespace skylance_app {
namespace {

using skylance::ship_test::ShipScene;

// The scene ticked with the autopilot's fingers, for `seconds` of frames.
void fly(ShipScene& s, Autopilot& pilot, float seconds) {
  // The cast drops any part of a frame left over.
  const int frames = static_cast<int>(seconds / s.h.frame_seconds());
  for (int i = 0; i < frames; ++i) {
    // The pilot acts first, so the frame that follows runs on its current input.
    pilot.before_tick();
    s.h.frames(1);
  }
}

TEST(Autopilot, FliesWithThePadAndHoldsTheFireArea) {
  ShipScene s;
  Autopilot pilot(s.h.world());
  fly(s, pilot, 1.0f);
  EXPECT_TRUE(s.pad->touched);
  EXPECT_TRUE(s.fire->CanFire());
  // At least four plays are needed, so one brief tap on the fire area would not pass.
  EXPECT_GT(s.plays("PlayerShot"), 3);
}

TEST(Autopilot, LinesUpWithTheNearestEnemyAhead) {
  // Both sides are tried because a ship that just drifts one way would pass one of them. For 6 it
  // must end between 4.5 and 7.5.
  for (const float side : {-6.0f, 6.0f}) {
    SCOPED_TRACE(side);
    ShipScene s;
    sky::Object& enemy = s.h.create("Drone");
    enemy.set_tag("Minidrone");
    enemy.set_position({side, 0.0f, 40.0f});
    // Health this high is meant to keep the target alive under the pilot's fire for the whole
    // flight.
    enemy.add<skylance::EnemyHP>().enemyhealth = 1e6f;
    Autopilot pilot(s.h.world());
    fly(s, pilot, 2.0f);
    EXPECT_NEAR(s.ship_position().x, side, 1.5f);
  }
}

TEST(Autopilot, KeepsClearOfAShotComingAtTheShip) {
  ShipScene s;
  Autopilot pilot(s.h.world());
  // The start is measured after a short flight, so the pilot is already steering when the shot
  // appears.
  fly(s, pilot, 0.2f);
  const glm::vec3 start = s.ship_position();
  // A shot a little to the ship's right, flying straight back at it.
  sky::Object& shot = s.h.create("EnemyShot");
  shot.set_position(start + glm::vec3(0.5f, 0.0f, 8.0f));
  shot.set_rotation(sky::euler_degrees({0.0f, 180.0f, 0.0f}));
  shot.add<skylance::EnemyShot>().speed = 10.0f;
  fly(s, pilot, 0.5f);
  // The shot began 0.5 to the right, so ending over 1 to the left leaves more than 1.5 between the
  // ship and the shot's starting x.
  EXPECT_LT(s.ship_position().x, start.x - 1.0f) << "moved away from the shot's side";
}

TEST(Autopilot, AnswersTheContinueQuestionWithTheAdvertOrDeclines) {
  for (const bool accept : {true, false}) {
    SCOPED_TRACE(accept ? "watch the advert" : "decline");
    ShipScene s;
    // The 150 damage dealt below exceeds this stored 100, and the test then requires the question
    // to be open.
    write(s.h.world().store(), skylance::Keys::PlayerHealth(0), 100.0f);
    sky::Object& hull = s.h.create("Hull2");
    auto& hp = hull.add<skylance::PlayerHP>();
    sky::Object& question = s.h.create("ContinueQuestion");
    hp.CountinueQuestion = question.ref();
    // The listeners keep a reference to this list, so it is declared outside the loop that makes
    // the buttons.
    std::vector<std::string> pressed;
    for (const char* op : {"ShowRewardedAd", "ChoseDeath"}) {
      sky::Object& o = s.h.create(op, question.ref());
      auto& rect = o.add<sky::RectTransform>();
      // At 200 wide, the buttons span -400 to -200 and 200 to 400 around their parent's centre, so
      // one tap cannot hit both.
      rect.position = {std::string(op) == "ChoseDeath" ? 300.0f : -300.0f, 0.0f};
      rect.size = {200.0f, 100.0f};
      auto& button = o.add<sky::Button>();
      button.on_click.push_back(sky::Binding{{}, "x", op, {}});
      button.listeners.add([&pressed, op] { pressed.push_back(op); });
    }
    s.h.frames(1);
    hp.TakeDamge(150.0f);
    ASSERT_TRUE(hp.QuestionOpen());
    Autopilot pilot(s.h.world(), AutopilotOptions{accept});
    fly(s, pilot, 0.5f);
    // Pressing twice or pressing both buttons fails here, and stopping on an empty list protects
    // the index below.
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0], accept ? "ShowRewardedAd" : "ChoseDeath");
    EXPECT_FALSE(s.pad->touched) << "no flying while the question is up";
  }
}

}  // namespace
}  // namespace skylance_app
