// The pickups as content authors write them: every authored field by its content name, and each
// type registered under its name.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../content_fixture.h"
#include "engine/testing/harness.h"
#include "game/pickups/GemPickup.h"
#include "game/pickups/HPUP.h"
#include "game/pickups/MPUP.h"
#include "game/pickups/PowerUPs.h"
#include "game/pickups/RocketPickup.h"
#include "game/pickups/ShieldPickUp.h"

namespace skylance {
namespace {

// Builds a small scene from JSON and checks that the pickup components take their values from the
// names written there. The first test reads the components back from the templates, without
// creating a pickup in play. The second needs no world: it asks for the registered names by type
// and compares whole lists. Renaming a field in code or content without the other side therefore
// shows up here.
constexpr const char* kScene = R"({
  "templates": [
    {"name": "Sparkle"},
    {"name": "Medkit", "components": [
      {"type": "HPUP", "HitpointUp": 25, "SparkzValue": 3, "PickUpEffect": "#Sparkle"}]},
    {"name": "Coin", "components": [
      {"type": "MPUP", "MPpointUp": 10, "SparkzValue": 40, "PickUpEffect": "#Sparkle"}]},
    {"name": "Gem", "components": [
      {"type": "GemPickup", "Gem": 2, "TotalGems": 0, "Pickupeffect": "#Sparkle"}]},
    {"name": "Shield", "components": [{"type": "ShieldPickUp"}]},
    {"name": "Rockets1", "components": [
      {"type": "RocketTypeOnePickup", "RocketAmount": 2, "PickupEffect": "#Sparkle"}]},
    {"name": "Rockets2", "components": [
      {"type": "RocketTypeTwoPickup", "RocketAmount": 5, "PickupEffect": "#Sparkle"}]},
    {"name": "Boost", "components": [{"type": "PowerUPs", "PowerupID": 2}]}
  ],
  "objects": [{"name": "Ship"}]})";

TEST(PickupContent, EveryAuthoredFieldLoadsUnderItsName) {
  sky::Harness h;
  // Stops the test on failure, because the lookups below dereference their results without a
  // check.
  ASSERT_TRUE(content_test::build(kScene, h.world()));
  sky::World& w = h.world();
  // An authored "#Sparkle" refers to the template itself, so the effect references are compared
  // with this address.
  const sky::Object* sparkle = w.find_template("Sparkle");
  // Each name passed in must be a template in kScene that carries the requested component;
  // otherwise the dereference below is of null.
  auto on = [&](const char* name) { return w.find_template(name); };

  const auto& medkit = *on("Medkit")->get<HPUP>();
  EXPECT_EQ(medkit.HitpointUp, 25.0f);
  EXPECT_EQ(medkit.SparkzValue, 3);
  EXPECT_EQ(medkit.PickUpEffect.get(), sparkle);
  const auto& coin = *on("Coin")->get<MPUP>();
  EXPECT_EQ(coin.MPpointUp, 10.0f);
  EXPECT_EQ(coin.SparkzValue, 40);
  EXPECT_EQ(coin.PickUpEffect.get(), sparkle);
  const auto& gem = *on("Gem")->get<GemPickup>();
  EXPECT_EQ(gem.Gem, 2);
  EXPECT_EQ(gem.Pickupeffect.get(), sparkle);
  // No field is authored for the shield, so there is only the component's presence to check.
  EXPECT_NE(on("Shield")->get<ShieldPickUp>(), nullptr);
  // The two rocket types share their field names, so the amounts differ, 2 and 5, to tell one
  // template from the other.
  EXPECT_EQ(on("Rockets1")->get<RocketTypeOnePickup>()->RocketAmount, 2.0f);
  EXPECT_EQ(on("Rockets2")->get<RocketTypeTwoPickup>()->RocketAmount, 5.0f);
  EXPECT_EQ(on("Rockets2")->get<RocketTypeTwoPickup>()->PickupEffect.get(), sparkle);
  EXPECT_EQ(on("Boost")->get<PowerUPs>()->PowerupID, 2);
}

TEST(PickupContent, EveryPickupTypeIsRegisteredWithItsContentNames) {
  // Both rocket types expose the same five names, so one list serves both rows.
  const std::vector<std::string> rockets{"RocketAmount", "PickupEffect", "Player",
                                         "PlayerController", "audioManager"};
  const struct {
    const char* type;
    std::vector<std::string> names;
  } cases[] = {
      {"HPUP", {"HitpointUp", "SparkzValue", "gameController", "PickUpEffect", "audioManager"}},
      {"MPUP", {"MPpointUp", "SparkzValue", "gameController", "PickUpEffect", "audioManager"}},
      {"GemPickup", {"Player", "Gem", "TotalGems", "Pickupeffect", "audioManager"}},
      {"ShieldPickUp", {"playerController"}},
      {"RocketTypeOnePickup", rockets},
      {"RocketTypeTwoPickup", rockets},
      {"PowerUPs", {"PowerupID"}},
  };
  // The lists are compared as a whole: an added, missing or reordered name fails, and the type is
  // printed to tell which row it was.
  for (const auto& c : cases) EXPECT_EQ(content_test::content_names(c.type), c.names) << c.type;
}

}  // namespace
}  // namespace skylance
