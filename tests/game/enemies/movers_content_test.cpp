// The movers and aimed guns as content authors write them: every authored field by its content
// name, the operations buttons bind, and the authoring mistakes rejected at load.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "combat_content_names.h"
#include "engine/testing/harness.h"
#include "game/core/AudioManager.h"
#include "game/enemies/AiDrone.h"
#include "game/enemies/EnemyShot.h"
#include "game/enemies/Helicopter.h"
#include "game/enemies/Torrets.h"
#include "game/enemies/Torrets1.h"
#include "game/enemies/Turner.h"
#include "game/enemies/tank1.h"

namespace skylance {
namespace {

// Feeds authored JSON through the content loader and compares what comes out with what was
// written. One test prepares this scene, builds it into a harness world, reads the components back
// before anything ticks, then runs a single frame to show that the loaded references and numbers
// drive the guns. Another wraps faulty components in a minimal scene and expects preparation to
// fail with exact messages. The last needs no scene: it compares the registry's reflected names
// with literal lists and creates an instance of each listed type.
constexpr const char* kScene = R"({
  "templates": [
    {"name": "Shell"},
    {"name": "Cannon", "components": [{"type": "EnemyShot", "speed": 0}]}
  ],
  "objects": [
    {"name": "Audio", "tag": "AudioManager", "components": [{"type": "AudioManager"}]},
    {"name": "Drone", "components": [
      {"type": "AiDrone", "RotSpeed": 4, "MoveSpeed": 6, "awayfromplayer": 8}]},
    {"name": "Heli", "components": [
      {"type": "Helicopter", "DistanceHorizontal": 2, "DistanceVertical": 1.5,
       "durationHorizontal": 0.8, "durationVertical": 1.25}]},
    {"name": "Tank", "components": [
      {"type": "tank1", "target": "/Drone", "range": 25, "playerTag": "Convoy",
       "SpawnPosition": "./Barrel", "Tankshot": "#Shell"}],
     "children": [{"name": "Barrel", "position": [0, 1, 1]}]},
    {"name": "Turret", "components": [
      {"type": "Torrets"},
      {"type": "Torrets1", "target": null, "range": 30, "WaitForNextFire": 0.75,
       "playerTag": "Convoy", "PartToRotate": "./Head", "TurnSpeed": 5,
       "SpawnPositions": ["./Head/L", "./Head/R"], "CannonShot": "#Cannon",
       "EnemyDamagePoint": 6, "audioManager": "/Audio", "_audiomanagerObject": "/Audio"}],
     "children": [{"name": "Head", "components": [{"type": "Turner"}],
                   "children": [{"name": "L"}, {"name": "R"}]}]},
    {"name": "Truck", "tag": "Convoy", "position": [0, 0, 10]}
  ]})";

using combat_test::arg;
using combat_test::prepare;
using combat_test::reflected_names;

// The field checks must come before the first frame, because that frame's target search overwrites
// both guns' `target`.
TEST(MoverContent, EveryAuthoredFieldLoadsUnderItsName) {
  std::vector<sky::ContentError> errors;
  std::optional<sky::PreparedScene> prepared = prepare(kScene, "movers.json", errors);
  // Stops the test here on failure, since the optional is dereferenced below; the joined loader
  // errors then tell which field was refused.
  ASSERT_TRUE(prepared) << sky::join_errors(errors);
  sky::Harness h;
  sky::build_scene(*prepared, h.world());
  sky::World& w = h.world();

  const auto& drone = *w.find("Drone")->get<AiDrone>();
  EXPECT_EQ(drone.RotSpeed, 4.0f);
  EXPECT_EQ(drone.MoveSpeed, 6.0f);
  EXPECT_EQ(drone.awayfromplayer, 8.0f);

  const auto& heli = *w.find("Heli")->get<Helicopter>();
  EXPECT_EQ(heli.DistanceHorizontal, 2.0f);
  EXPECT_EQ(heli.DistanceVertical, 1.5f);
  EXPECT_EQ(heli.durationHorizontal, 0.8f);
  EXPECT_EQ(heli.durationVertical, 1.25f);

  const auto& tank = *w.find("Tank")->get<tank1>();
  // "/Drone" is a path from the scene root, "./Barrel" below starts at the tank itself, and
  // "#Shell" names a template. The drone is only a starting target that proves the reference
  // loads; it has no "Convoy" tag.
  EXPECT_EQ(tank.target.get(), w.find("Drone"));
  EXPECT_EQ(tank.range, 25.0f);
  EXPECT_EQ(tank.playerTag, "Convoy");
  EXPECT_EQ(tank.SpawnPosition.get(), w.find("Tank/Barrel"));
  EXPECT_EQ(tank.Tankshot.get(), w.find_template("Shell"));

  sky::Object& base = *w.find("Turret");
  EXPECT_NE(base.get<Torrets>(), nullptr);
  EXPECT_NE(w.find("Turret/Head")->get<Turner>(), nullptr);
  const auto& turret = *base.get<Torrets1>();
  // An explicit null is accepted for this reference and leaves it empty.
  EXPECT_EQ(turret.target, nullptr);
  EXPECT_EQ(turret.range, 30.0f);
  EXPECT_EQ(turret.WaitForNextFire, 0.75f);
  EXPECT_EQ(turret.playerTag, "Convoy");
  EXPECT_EQ(turret.PartToRotate.get(), w.find("Turret/Head"));
  EXPECT_EQ(turret.TurnSpeed, 5.0f);
  // Must be fatal: the next two lines index the list. The muzzles are expected in their authored
  // order, L before R.
  ASSERT_EQ(turret.SpawnPositions.size(), 2u);
  EXPECT_EQ(turret.SpawnPositions[0].get(), w.find("Turret/Head/L"));
  EXPECT_EQ(turret.SpawnPositions[1].get(), w.find("Turret/Head/R"));
  EXPECT_EQ(turret.CannonShot.get(), w.find_template("Cannon"));
  EXPECT_EQ(turret.EnemyDamagePoint, 6);
  // The same path "/Audio" is used for both fields: this one resolves to the component on that
  // object, the next to the object itself.
  EXPECT_EQ(turret.audioManager.get(), w.find("Audio")->get<AudioManager>());
  EXPECT_EQ(turret._audiomanagerObject.get(), w.find("Audio"));

  // Both guns take the truck by its authored tag: a volley from each muzzle with the turret's
  // damage, and the tank's shell from its barrel.
  h.frames(1);
  // The truck stands 10 units from both guns, which sit at the origin, so it is inside the ranges
  // of 30 and 25. For the tank this replaces the authored drone.
  EXPECT_EQ(turret.target.get(), w.find("Truck"));
  EXPECT_EQ(tank.target.get(), w.find("Truck"));
  const std::vector<EnemyShot*> shots = w.find_components<EnemyShot>();
  ASSERT_EQ(shots.size(), 2u);
  // The "Cannon" template authors no damage, so the 6 can only come from the turret's
  // `EnemyDamagePoint`, stamped on each shot.
  for (const EnemyShot* shot : shots) EXPECT_EQ(shot->ShotDamagePoint, 6.0f);
  int shells = 0;
  // Fired shells are root objects named after their template, and the template itself is not among
  // the roots. Each match adds 1.
  for (const sky::Object* root : w.roots()) shells += root->name() == "Shell";
  EXPECT_EQ(shells, 1);
}

TEST(MoverContent, AuthoringMistakesAreRejectedWithTheirObjectAndField) {
  const struct {
    const char* what;
    const char* component;
    // The complete list in the order reported. Omitted time scales give the same errors as an
    // authored 0, both in one pass; the tank's null `Tankshot` adds no message, only its missing
    // `SpawnPosition` does.
    std::vector<std::string> errors;
  } cases[] = {
      {"a forward–back sway of time scale 0",
       R"({"type": "Helicopter", "durationHorizontal": 0, "durationVertical": 1})",
       {"object '/Enemy': field 'durationHorizontal' of Helicopter must not be 0"}},
      {"a side-to-side sway of time scale 0",
       R"({"type": "Helicopter", "durationHorizontal": 1, "durationVertical": 0})",
       {"object '/Enemy': field 'durationVertical' of Helicopter must not be 0"}},
      {"sway time scales left out",
       R"({"type": "Helicopter", "DistanceHorizontal": 2})",
       {"object '/Enemy': field 'durationHorizontal' of Helicopter must not be 0",
        "object '/Enemy': field 'durationVertical' of Helicopter must not be 0"}},
      {"a tank without a muzzle",
       R"({"type": "tank1", "range": 10, "Tankshot": null})",
       {"object '/Enemy': field 'SpawnPosition' of tank1 must be set"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The row's component becomes the only one on a root object called "Enemy", which is why the
    // messages name '/Enemy'.
    const std::string text =
        std::string(R"({"objects": [{"name": "Enemy", "components": [)") + c.component + "]}]}";
    std::vector<sky::ContentError> errors;
    EXPECT_FALSE(prepare(text, "enemy.json", errors));
    std::vector<std::string> messages;
    for (const sky::ContentError& e : errors) messages.push_back(e.message);
    // Comparing whole lists also catches an additional, missing or reordered message, not just a
    // wrong one.
    EXPECT_EQ(messages, c.errors);
  }
}

// Content files name these types, their fields and the operations buttons bind; a rename or a
// slip in a name must show up here.
TEST(MoverContent, EveryMoverTypeIsRegisteredWithItsContentNames) {
  // Operations are listed as their name followed by their argument kind; this is the suffix for
  // those that take no argument.
  const std::string none = arg(sky::ArgKind::none);
  const struct {
    const char* type;
    std::vector<std::string> names;
  } cases[] = {
      {"AiDrone", {"RotSpeed", "MoveSpeed", "awayfromplayer"}},
      {"Helicopter",
       {"DistanceHorizontal", "DistanceVertical", "durationHorizontal", "durationVertical"}},
      {"tank1",
       {"target", "range", "playerTag", "SpawnPosition", "Tankshot", "UpdateTarget" + none,
        "Shoot" + none}},
      {"Torrets1",
       {"target", "range", "WaitForNextFire", "playerTag", "PartToRotate", "TurnSpeed",
        "SpawnPositions", "CannonShot", "EnemyDamagePoint", "audioManager", "_audiomanagerObject",
        "UpdateTarget" + none, "Shoot" + none}},
      {"Torrets", {}},
      {"Turner", {}},
  };
  for (const auto& c : cases) {
    // Order counts too: fields come first, then operations, so reordering a type's registration
    // also needs a change here.
    EXPECT_EQ(reflected_names(c.type), c.names) << c.type;
    // For `Torrets` and `Turner`, whose lists are empty, creating an instance is what shows that
    // content can use the type.
    EXPECT_TRUE(combat_test::game_registry().create(c.type)) << c.type << " is not registered";
  }
}

}  // namespace
}  // namespace skylance
