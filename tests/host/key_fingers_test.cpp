// The keyboard flies the mission ship through two virtual fingers: held steering keys keep a
// finger on the flight pad dragged their way, the fire key keeps one on the fire area, both at
// once, and releasing the keys lifts them.

#include "host/key_fingers.h"

#include <gtest/gtest.h>

#include <sstream>

#include "game/player/SimpleTouchPad.h"
#include "game/player/TouchAreaButton.h"
#include "host/game_session.h"

namespace {

using skylance_host::HeldKeys;
using skylance_host::KeyFingers;

// Mission 1 played by a person whose keys are `keys`, handed over by the input pump each tick.
class KeyFlight {
 public:
  KeyFlight() {
    skylance_host::GameOptions o;
    o.content_dir = SKYLANCE_CONTENT_DIR;
    o.scene = "Mission1";
    skylance_host::SessionHooks hooks;
    hooks.input_pump = [this] {
      sky::World& w = session_->world();
      for (const skylance_host::FingerAction& a : fingers_.update(w, keys)) {
        using Kind = skylance_host::FingerAction::Kind;
        if (a.kind == Kind::down) w.pointer_down(a.id, a.at);
        if (a.kind == Kind::drag) w.pointer_drag(a.id, a.at);
        if (a.kind == Kind::up) w.pointer_up(a.id, a.at);
      }
    };
    std::ostringstream err;
    int status = -1;
    session_ = skylance_host::GameSession::open(o, err, status, "test", std::move(hooks));
    EXPECT_TRUE(session_) << err.str();
  }

  void seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) session_->tick(1.0 / 60.0);
  }
  sky::World& world() { return session_->world(); }
  glm::vec3 ship() { return world().find_with_tag("PlayerPointer")->position(); }
  const skylance::SimpleTouchPad& pad() {
    return *world().find_component<skylance::SimpleTouchPad>();
  }
  bool firing() { return world().find_component<skylance::TouchAreaButton>()->CanFire(); }

  HeldKeys keys;

 private:
  KeyFingers fingers_;
  std::unique_ptr<skylance_host::GameSession> session_;
};

TEST(KeyFingers, AHeldKeyMovesTheMissionShipAndReleasingItLiftsTheFinger) {
  struct Case {
    const char* what;
    glm::vec2 steer;
    float dx, dz;  // the sign the ship's move must have along x and z (0: either)
  };
  const Case cases[] = {
      {"right", {1, 0}, 1, 0},
      {"left", {-1, 0}, -1, 0},
      {"up and right", {1, 1}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeyFlight idle, flight;
    idle.seconds(0.2);
    flight.seconds(0.2);
    flight.keys.steer = c.steer;
    idle.seconds(1.0);
    flight.seconds(1.0);
    EXPECT_TRUE(flight.pad().touched);
    const glm::vec3 moved = flight.ship() - idle.ship();
    if (c.dx != 0) {
      EXPECT_GT(moved.x * c.dx, 2.0f);
    }
    if (c.dz != 0) {
      EXPECT_GT(moved.z * c.dz, 0.5f);
    }
    flight.keys = {};
    flight.seconds(0.1);
    EXPECT_FALSE(flight.pad().touched);
  }
}

TEST(KeyFingers, SteeringAndFiringHoldTwoFingersAtOnce) {
  KeyFlight flight;
  flight.keys = {{1, 0}, true};
  flight.seconds(0.5);
  EXPECT_TRUE(flight.pad().touched);
  EXPECT_TRUE(flight.firing());
  EXPECT_FALSE(flight.world().find_all_with_tag("PlayerShot").empty());
  flight.keys.steer = {};  // the fire key still held: only the pad's finger lifts
  flight.seconds(0.1);
  EXPECT_FALSE(flight.pad().touched);
  EXPECT_TRUE(flight.firing());
  flight.keys.fire = false;
  flight.seconds(0.1);
  EXPECT_FALSE(flight.firing());
}

}  // namespace
