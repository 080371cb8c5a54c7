// Who flies a host's mission: with no input the autopilot, as in `run`; in a window (a session
// with the player's input pump) the player, unless the autopilot is asked for, and then it flies
// exactly as it does in `run`.

#include "host/game_session.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using skylance_host::GameSession;

struct Flight {
  const char* what;
  bool person;     // a window's input pump is installed
  bool autopilot;  // the options ask for the autopilot
};

// The state hash after two seconds of mission 1.
uint64_t hash_after_flight(const Flight& f) {
  skylance_host::GameOptions o;
  o.content_dir = SKYLANCE_CONTENT_DIR;
  o.scene = "1";
  o.autopilot = f.autopilot;
  skylance_host::SessionHooks hooks;
  if (f.person) hooks.input_pump = [] {};
  std::ostringstream err;
  int status = -1;
  auto session = GameSession::open(o, err, status, "test", std::move(hooks));
  EXPECT_TRUE(session) << err.str();
  if (!session) return 0;
  for (int i = 0; i < 120; ++i) session->tick(1.0 / 60.0);
  return session->state_hash();
}

TEST(GameSession, APersonFliesTheirOwnMissionUnlessTheyAskForTheAutopilot) {
  const uint64_t run = hash_after_flight({"as run flies it", false, false});
  EXPECT_EQ(hash_after_flight({"a window asking for the autopilot", true, true}), run);
  EXPECT_NE(hash_after_flight({"a window left to the player", true, false}), run)
      << "nobody at the controls: the ship stays where it started";
}

}  // namespace
