// The whole game as a player meets it, on the real content: the autopilot wins the first and the
// last campaign mission from a fresh save, a survival run ends with its records, the menu driven
// by scripted clicks buys, upgrades and equips a ship that the next mission then flies, and the
// same seed and input give the same run.

#include <gtest/gtest.h>

#include "app_test_support.h"

namespace {

using app_test::json_report;
using app_test::TempDir;

const nlohmann::json& key(const nlohmann::json& report, const char* name) {
  static const nlohmann::json absent;
  const auto& keys = report["changed_keys"];
  return keys.contains(name) ? keys[name]["new"] : absent;
}

TEST(Play, TheAutopilotWinsTheFirstMissionFromAFreshSave) {
  TempDir dir;
  const nlohmann::json r = json_report("run 1 --save " + dir.arg("profile.db"));
  ASSERT_TRUE(r.is_object());
  EXPECT_EQ(r["outcome"], "completed");
  EXPECT_EQ(r["autopilot"], true);
  EXPECT_GE(r["stars"].get<int>(), 1);
  EXPECT_GE(key(r, "Stars1").get<int>(), 1);
  EXPECT_EQ(key(r, "MissionData2"), 1) << "mission 2 opens";
  // Coins are banked as they are picked up and the panel pays its bonuses: the balance of a fresh
  // save ends at exactly the panel's total.
  EXPECT_EQ(key(r, "Sparkz").get<float>(), r["reward"].get<float>());
  EXPECT_GT(r["reward"].get<float>(), r["coins"].get<float>());
  EXPECT_EQ(r["log"]["error"], 0);
  // A hit loses the no-damage star, and a won mission never ends with the hull below 0.
  const nlohmann::json& hull = r["hull"];
  EXPECT_GT(hull["full"].get<float>(), 0.0f);
  EXPECT_GE(hull["lowest"].get<float>(), 0.0f);
  if (hull["hits"].get<int>() > 0) {
    EXPECT_LT(r["stars"].get<int>(), 3) << hull;
    EXPECT_LT(hull["lowest"].get<float>(), hull["full"].get<float>()) << hull;
  } else {
    EXPECT_EQ(hull["lowest"], hull["full"]);
  }
}

TEST(Play, TheAutopilotBeatsTheMainBossInTheLastMission) {
  const nlohmann::json r = json_report("run 5");
  ASSERT_TRUE(r.is_object());
  EXPECT_EQ(r["outcome"], "completed");
  EXPECT_GE(r["stars"].get<int>(), 1);
  EXPECT_EQ(key(r, "MissionData6"), 1);
}

TEST(Play, ASurvivalRunEndsInFailureWithItsThreeRecords) {
  TempDir dir;
  const nlohmann::json r = json_report("run 6 --seconds 900 --save " + dir.arg("profile.db"));
  ASSERT_TRUE(r.is_object());
  EXPECT_EQ(r["outcome"], "failed");
  // The ship is lost only when its hull falls below 0, after a hit; the figures outlive the ship.
  EXPECT_LT(r["hull"]["lowest"].get<float>(), 0.0f) << r["hull"];
  EXPECT_GE(r["hull"]["hits"].get<int>(), 1) << r["hull"];
  for (const char* record : {"HighScoreSurvival", "MaximumKills", "LongestDuration"})
    EXPECT_GT(key(r, record).get<float>(), 0.0f) << record;
}

TEST(Play, TheHangarBuysUpgradesAndEquipsAShipThatTheNextMissionFlies) {
  TempDir dir;
  const std::string save = " --save " + dir.arg("profile.db");
  // A returning player (the first launch's intro is behind them) with Sparkz to spend.
  ASSERT_EQ(app_test::skylance("prefs" + save + " set FirstTime int 1").status, 0);
  ASSERT_EQ(app_test::skylance("prefs" + save + " set Sparkz float 50000").status, 0);
  // Through the hangar: the next ship, buy it, upgrade it once, fly it.
  dir.write("hangar.jsonl",
            R"({"time": 1.0, "action": "click", "path": "/Canvas/Menu/Home/Card/Ships"}
{"time": 1.5, "action": "click", "path": "/Canvas/Menu/Ships/Next"}
{"time": 2.0, "action": "click", "path": "/Canvas/Menu/Ships/Card/Buy"}
{"time": 2.5, "action": "click", "path": "/Canvas/Menu/Ships/Card/Upgrade"}
{"time": 3.0, "action": "click", "path": "/Canvas/Menu/Ships/Card/Equip"}
)");
  const nlohmann::json menu =
      json_report("run MainMenu --seconds 4 --input " + dir.arg("hangar.jsonl") + save);
  ASSERT_TRUE(menu.is_object());
  EXPECT_EQ(key(menu, "ShipBought1"), 1);
  EXPECT_EQ(key(menu, "ShipSelected"), 1);
  EXPECT_EQ(key(menu, "PlayerLevel1").get<float>(), 2.0f);
  const float damage = key(menu, "PlayerDamage1").get<float>();
  EXPECT_LT(key(menu, "Sparkz").get<float>(), 50000.0f) << "the ship and the upgrade were paid";

  const nlohmann::json mission = json_report("run 1 --seconds 5" + save);
  ASSERT_TRUE(mission.is_object());
  EXPECT_EQ(mission["ship"]["index"], 1.0);
  EXPECT_EQ(mission["ship"]["damage"].get<float>(), damage);
}

// Two fingers in one frame on the menu's real hangar: one on Next, one on Falcon's Upgrade.
TEST(Play, NextAndUpgradeInOneFrameUpgradeTheShownShipAndBuyNothing) {
  TempDir dir;
  const std::string save = " --save " + dir.arg("profile.db");
  ASSERT_EQ(app_test::skylance("prefs" + save + " set Sparkz float 10000").status, 0);
  dir.write("fingers.jsonl",
            R"({"time": 0.2, "action": "click", "path": "/Canvas/Intro/Skip"}
{"time": 0.5, "action": "click", "path": "/Canvas/Menu/Tutorial/Skip"}
{"time": 0.8, "action": "click", "path": "/Canvas/Menu/Home/Card/Ships"}
{"time": 1.0, "action": "click", "path": "/Canvas/Menu/Ships/Next"}
{"time": 1.2, "action": "click", "path": "/Canvas/Menu/Ships/Previous"}
{"time": 1.5, "action": "pointer_down", "id": 0, "x": 1820, "y": 500}
{"time": 1.5, "action": "pointer_down", "id": 1, "x": 280, "y": 210}
{"time": 1.6, "action": "pointer_up", "id": 0, "x": 1820, "y": 500}
{"time": 1.6, "action": "pointer_up", "id": 1, "x": 280, "y": 210}
)");
  const nlohmann::json r =
      json_report("run MainMenu --seconds 3 --input " + dir.arg("fingers.jsonl") + save);
  ASSERT_TRUE(r.is_object());
  EXPECT_EQ(key(r, "ShipBought1"), 0) << "the Hornet is still for sale";
  EXPECT_EQ(key(r, "PlayerLevel1").get<float>(), 1.0f);
  EXPECT_EQ(key(r, "PlayerLevel0").get<float>(), 2.0f) << "the Falcon, shown, was upgraded";
  EXPECT_EQ(key(r, "Sparkz").get<float>(), 10000.0f - 975.0f);
}

// A damaged "ShipSelected" flies the first owned ship and says so, instead of a silent loss.
TEST(Play, AnEquippedIndexOfNoShipFliesTheFirstOwnedShip) {
  TempDir dir;
  const std::string save = " --save " + dir.arg("profile.db");
  ASSERT_EQ(app_test::skylance("prefs" + save + " set ShipSelected int -1").status, 0);
  const app_test::Result run = app_test::skylance("run 1 --seconds 5" + save);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(app_test::has(run, "outcome: running")) << run.output;
  EXPECT_TRUE(app_test::has(run,
                            "[warning] \"ShipSelected\" is -1, which names none of the 3 "
                            "ships of 'Ships': showing ship 0, the first owned"))
      << run.output;
  const nlohmann::json r = json_report("run 1 --seconds 5 --quiet" + save);
  ASSERT_TRUE(r.is_object());
  EXPECT_EQ(r["ship"]["index"], 0.0);
  EXPECT_GT(r["ship"]["damage"].get<float>(), 0.0f);
}

TEST(Play, TheSameSeedAndInputGiveTheSameRun) {
  TempDir dir;
  dir.write("fly.jsonl", R"({"time": 0.5, "action": "pointer_down", "id": 0, "x": 300, "y": 300}
{"time": 0.5, "action": "pointer_down", "id": 1, "x": 1600, "y": 300}
{"time": 0.6, "action": "pointer_drag", "id": 0, "x": 380, "y": 330}
{"time": 20.0, "action": "pointer_up", "id": 1, "x": 1600, "y": 300}
)");
  for (const std::string& args : {std::string("run 2 --seconds 40 --seed 9"),
                                  "run 1 --seconds 25 --seed 4 --input " + dir.arg("fly.jsonl")}) {
    SCOPED_TRACE(args);
    const nlohmann::json a = json_report(args);
    const nlohmann::json b = json_report(args);
    ASSERT_TRUE(a.is_object() && b.is_object());
    EXPECT_EQ(a["state_hash"], b["state_hash"]);
    EXPECT_EQ(a["score"], b["score"]);
    EXPECT_EQ(a["kills"], b["kills"]);
    EXPECT_EQ(a["changed_keys"], b["changed_keys"]);
  }
}

}  // namespace
