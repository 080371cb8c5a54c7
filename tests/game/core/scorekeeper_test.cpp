// The main menu's best-score label.

#include "game/core/scorekeeper.h"

#include <gtest/gtest.h>

#include "engine/store/pref_store.h"
#include "engine/testing/harness.h"

namespace skylance {
namespace {

// Runs one frame of a menu holding a scorekeeper and a label, and checks that the label then shows
// the number stored under "HighScore" as its shortest decimal text.
TEST(scorekeeper, ShowsTheStoredCampaignBestBeforeTheFirstFrame) {
  const struct {
    float stored;
    const char* shown;
  } cases[] = {{1500.0f, "1500"}, {12.5f, "12.5"}, {0.0f, "0"}};
  for (const auto& c : cases) {
    sky::Harness h;
    // Zero is left unwritten, so the last case covers a store without a best.
    if (c.stored != 0.0f) h.world().store().set_float("HighScore", c.stored);
    h.world().store().set_float("HighScoreSurvival", 999.0f);  // another mode's best
    auto& label = h.create("HighScore").add<sky::Label>();
    h.create("Menu").add<scorekeeper>().HighScoreText = label.ref_as<sky::Label>();
    h.frames(1);
    EXPECT_EQ(label.text, c.shown);
  }
}

}  // namespace
}  // namespace skylance
