// The player's input as every host hands it over: touch fingers numbered as a touch screen
// numbers them, a finger the device reports twice pressed once, nothing pressed while the host
// is paused, and the screen's size recorded only when it changes, at the tick it takes effect.

#include "host/player_input.h"

#include <gtest/gtest.h>

#include <sstream>

#include "host/frame_pacer.h"
#include "host/game_session.h"
#include "host/session_recorder.h"
#include "host/window_adverts.h"

namespace {

using skylance_host::PlayerInput;

// The main menu played by a person through a PlayerInput, its adverts the window's.
class Player {
 public:
  Player() {
    skylance_host::GameOptions o;
    o.content_dir = SKYLANCE_CONTENT_DIR;
    skylance_host::SessionHooks hooks;
    hooks.install_services = [this](sky::World& world, sky::HeadlessServices& services) {
      adverts_ = &world.services().provide<sky::AdService>(
          std::make_unique<skylance_host::WindowAdverts>(world, services.settings.adverts));
    };
    hooks.input_pump = [this] { input->apply_sent(); };
    std::ostringstream err;
    int status = -1;
    session_ = skylance_host::GameSession::open(o, err, status, "test", std::move(hooks));
    EXPECT_TRUE(session_) << err.str();
    input = std::make_unique<PlayerInput>(*session_, *adverts_, recorder,
                                          [](glm::vec2) { return false; });
  }
  void tick() { session_->tick(skylance_host::FramePacer::kStep); }
  sky::World& world() { return session_->world(); }

  skylance_host::SessionRecorder recorder;
  std::unique_ptr<PlayerInput> input;

 private:
  skylance_host::WindowAdverts* adverts_ = nullptr;
  std::unique_ptr<skylance_host::GameSession> session_;
};

TEST(PlayerInput, FingersTakeTheLowestFreeNumberFromOne) {
  Player p;
  PlayerInput& in = *p.input;
  in.finger_down(5001, {100, 100});
  in.finger_down(5002, {200, 100});
  in.finger_down(5002, {210, 100});  // reported twice: still one press
  in.finger_drag(5002, {220, 100});
  in.finger_up(5001, {100, 100});
  in.finger_down(5003, {300, 100});  // takes the freed number 1
  in.finger_drag(4999, {0, 0});      // never pressed: nothing
  in.finger_up(4999, {0, 0});
  EXPECT_TRUE(in.any_finger_down());
  const std::vector<std::string> lines = p.recorder.lines();
  const char* expected[] = {
      R"({"time":0.0,"action":"pointer_down","id":1,"x":100.0,"y":100.0})",
      R"({"time":0.0,"action":"pointer_down","id":2,"x":200.0,"y":100.0})",
      R"({"time":0.0,"action":"pointer_drag","id":2,"x":220.0,"y":100.0})",
      R"({"time":0.0,"action":"pointer_up","id":1,"x":100.0,"y":100.0})",
      R"({"time":0.0,"action":"pointer_down","id":1,"x":300.0,"y":100.0})",
  };
  ASSERT_EQ(lines.size(), std::size(expected));
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]);
  in.finger_up(5002, {0, 0});
  in.finger_up(5003, {0, 0});
  EXPECT_FALSE(in.any_finger_down());
}

TEST(PlayerInput, APausedHostTakesNoPressButLetsFingersGo) {
  Player p;
  PlayerInput& in = *p.input;
  in.finger_down(1, {100, 100});
  in.escape();  // the menu has no pause menu: the host pauses
  ASSERT_TRUE(in.paused());
  in.finger_down(2, {200, 200});
  in.mouse_down({300, 300});
  in.finger_up(1, {100, 100});
  const std::vector<std::string> lines = p.recorder.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("pointer_down"), std::string::npos);
  EXPECT_NE(lines[1].find("pointer_up"), std::string::npos);
}

TEST(PlayerInput, TheScreenIsRecordedWhenItChangesAtTheTickItTakesEffect) {
  Player p;
  PlayerInput& in = *p.input;
  in.set_screen({1920, 1080});  // the runner's own: nothing to say
  for (int i = 0; i < 30; ++i) p.tick();
  in.set_screen({2337.5f, 1080});
  in.set_screen({2337.5f, 1080});
  EXPECT_EQ(p.world().screen_size(), glm::vec2(2337.5f, 1080));
  const std::vector<std::string> lines = p.recorder.lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], R"({"time":0.5,"action":"screen","width":2337.5,"height":1080.0})");
}

}  // namespace
