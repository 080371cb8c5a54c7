// The spawning and path components as content authors write them: a mission's spawners, streams
// and path templates load and run; every field keeps its content name; and the authoring errors
// the spawners cannot work with are refused at load, at the object and field that hold them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../content_fixture.h"
#include "engine/content/loader.h"
#include "engine/testing/harness.h"
#include "game/enemies/EnemyHP.h"
#include "game/spawning/SideWaveSpawner.h"
#include "game/spawning/WaveSpawnerFront.h"
#include "game/spawning/asteroidSpawner.h"

namespace skylance {
namespace {

// References in this scene take three forms: "#Drone" names a template, "./P0" a child of the
// object that holds the component, and "/Streams/One" a path from the scene root. DronePath's tag
// has to match the follower type name WaypointsDroneType3, because Drone3's follower looks for its
// path by that tag. The anchors A0 to A2 are inactive so that they give positions without joining
// the waypoint list. The Back spawner leaves waypoints 1 and 2 null on purpose: it needs four
// slots, but only the first and the last must be set.
constexpr const char* kScene = R"({
  "templates": [
    {"name": "Bolt", "tag": "EnemyShot"},
    {"name": "Marker", "components": [{"type": "Waypoints", "radius": 0.5}]},
    {"name": "Drone", "tag": "Minidrone", "components": [
      {"type": "EnemyHP", "miniDrone": true, "enemyhealth": 10, "scoreValue": 5},
      {"type": "Done_Mover", "speed": 3},
      {"type": "EnemyAttack", "shot": "#Bolt", "shotSpawns": ["./Gun"], "fireRate": 2}],
     "children": [{"name": "Gun"}]},
    {"name": "Drone3", "tag": "Minidrone", "components": [
      {"type": "EnemyHP", "miniDrone": true, "enemyhealth": 10},
      {"type": "WaypointsDroneType3", "Speed": 6, "Accuracy": 1, "RotSpeed": 3}]},
    {"name": "Jet", "tag": "Airjet", "components": [
      {"type": "EnemyHP", "Airjet": true, "enemyhealth": 20},
      {"type": "objectspacemover", "speed": 5},
      {"type": "EnemyAttack", "shot": "#Bolt", "shotSpawns": ["./Gun"], "fireRate": 1},
      {"type": "sinMovement", "speed": 2, "Spread": 10}],
     "children": [{"name": "Gun"}]},
    {"name": "Rock", "tag": "Enemy", "components": [
      {"type": "EnemyHP", "enemyhealth": 50}, {"type": "objectspacemover", "speed": 2}]},
    {"name": "Sentinel", "tag": "Enemy", "components": [
      {"type": "WaypointsSentinel", "Speed": 4, "Accuracy": 0.5, "StartTime": 2}]},
    {"name": "Coin", "tag": "Pickup"},
    {"name": "DronePath", "tag": "WaypointsDroneType3", "components": [
      {"type": "WaypoinsGenerator", "AnchorPoints": ["./A0", "./A1", "./A2"],
       "waypoint": "#Marker", "LimitOne": "/Limits/Left", "LimitTwo": "/Limits/Right"},
      {"type": "WaypointRemover", "Minidrone": true}],
     "children": [
       {"name": "A0", "active": false},
       {"name": "A1", "active": false, "position": [0, 0, 20]},
       {"name": "A2", "active": false, "position": [0, 0, 40]}]}
  ],
  "objects": [
    {"name": "Limits", "children": [
      {"name": "Left", "position": [-20, 0, 0], "components": [{"type": "positions"}]},
      {"name": "Right", "position": [20, 0, 0], "components": [{"type": "positions"}]}]},
    {"name": "Front", "position": [0, 10, 80], "components": [
      {"type": "WaveSpawnerFront",
       "spawnposition": ["./P0", "./P1", "./P2", "./P3", "./P4", "./P5"],
       "enemy": ["#Drone", "#Drone", "#Drone3", "#Jet", "#Jet", "#Sentinel", "#Jet"],
       "waypoints": ["#DronePath", "#DronePath", "#DronePath", "#DronePath", "#DronePath"],
       "DroneType1Count": 1, "DroneType2Count": 1, "DroneType3Count": 2, "HelicopterCount": 1,
       "AirjetCount": 1, "SentinelCount": 1, "startwait": 1,
       "wavewait": [1, 1, 1, 1, 1, 1, 1], "SpawnWait": [1, 1, 1, 1, 1, 1, 1]}],
     "children": [{"name": "P0"}, {"name": "P1", "position": [-8, 0, 0]},
                  {"name": "P2", "position": [8, 0, 0]}, {"name": "P3", "position": [-4, 0, 0]},
                  {"name": "P4", "position": [4, 0, 0]}, {"name": "P5", "position": [0, 4, 0]}]},
    {"name": "Right", "position": [40, 10, 0], "components": [
      {"type": "WaveSpawnerRight", "spawnposition": ["./P0", "./P1"],
       "enemy": ["#Drone", "#Drone3", "#Jet", "#Jet", "#Jet"],
       "waypoints": ["#DronePath", "#DronePath", "#DronePath"], "DroneType2Count": 1,
       "DroneType3Count": 1, "HelicopterCount": 1, "AirjetCount": 1, "startwait": 2,
       "wavewait": [1, 1, 1, 1, 1], "SpawnWait": [1, 1, 1, 1, 1]}],
     "children": [{"name": "P0"}, {"name": "P1", "position": [0, 0, 5]}]},
    {"name": "Left", "position": [-40, 10, 0], "components": [
      {"type": "WaveSpawnLeft", "spawnposition": ["./P0", "./P1"],
       "enemy": ["#Drone", "#Drone3", "#Jet", "#Jet", "#Jet"],
       "waypoints": ["#DronePath", "#DronePath", "#DronePath"], "AirjetCount": 2,
       "wavewait": [1, 1, 1, 1, 1], "SpawnWait": [1, 1, 1, 1, 1]}],
     "children": [{"name": "P0"}, {"name": "P1"}]},
    {"name": "Back", "position": [0, 10, -40], "components": [
      {"type": "WaveSpawnerBack", "spawnposition": ["./P0", "./P1"],
       "enemy": ["#Drone3", "#Jet", "#Jet"],
       "waypoints": ["#DronePath", null, null, "#DronePath"], "DroneType3Count": 1,
       "AirjetCount": 1, "startwait": 3, "wavewait": [2, 2, 2], "SpawnWait": [1, 1, 1]}],
     "children": [{"name": "P0"}, {"name": "P1"}]},
    {"name": "Streams", "children": [
      {"name": "One", "position": [-30, 5, 100]}, {"name": "Two", "position": [30, 5, 100]},
      {"name": "Drones", "components": [
        {"type": "DroneSpawner", "SpawnPointOne": "/Streams/One", "SpawnPointTwo": "/Streams/Two",
         "MiniDrones": ["#Drone"], "spawnDelay": 1, "WaveDelay": 3, "HazardCount": 2,
         "StartWait": 1, "Movespeed": -6, "Enemydamage": 4, "EnemyHealth": 15}]},
      {"name": "Helicopters", "components": [
        {"type": "helicopterSpawner", "SpawnPointOne": "/Streams/One",
         "SpawnPointTwo": "/Streams/Two", "Helicopter": ["#Jet"], "spawnDelay": 2,
         "WaveDelay": 4, "HazardCount": 1, "StartWait": 2, "Movespeed": -4, "Enemydamage": 6,
         "EnemyHealth": 30}]},
      {"name": "Airjets", "components": [
        {"type": "AirjetSpawner", "SpawnPointOne": "/Streams/One", "SpawnPointTwo": "/Streams/Two",
         "Airjets": ["#Jet"], "spawnDelay": 2, "WaveDelay": 4, "HazardCount": 1,
         "StartWait": 2, "Movespeed": -8, "Enemydamage": 6, "EnemyHealth": 25}]},
      {"name": "Asteroids", "components": [
        {"type": "asteroidSpawner", "SpawnPointOne": "/Streams/One",
         "SpawnPointTwo": "/Streams/Two", "Asteroids": ["#Rock"], "spawnDelay": 1,
         "WaveDelay": 2, "HazardCount": 1.5, "StartWait": 0, "Movespeed": -3,
         "EnemyHealth": 70}]},
      {"name": "Pickups", "components": [
        {"type": "PickupSpawner", "SpawnPointOne": "/Streams/One",
         "SpawnPointTwo": "/Streams/Two", "Pickups": ["#Coin"], "spawnDelay": 2,
         "StartWait": 1}]},
      {"name": "Wave", "position": [0, 5, 120], "components": [
        {"type": "WaveSpawner", "enemy": "#Rock", "StartDelayTime": 1,
         "RestartDelayTime": 1}]}]}
  ]})";

using content_test::game_registry;

// Runs the whole mission once and then samples its state: references resolved, authored numbers
// kept, copies spawned, stream values written into the templates, and nothing logged. The
// assertions on spawned objects are lower bounds or non-empty checks, so they hold without pinning
// exact spawn times or positions.
TEST(SpawningContent, AMissionsSpawnersStreamsAndPathsLoadAndRun) {
  const sky::ComponentRegistry registry = game_registry();
  std::vector<sky::ContentError> errors;
  // Preparing needs no world: it checks the text against the registry and yields either a scene or
  // a list of errors. Building is a separate step below, so an authoring error stops the test
  // before any object exists.
  std::optional<sky::PreparedScene> prepared = sky::prepare_scene_text(
      kScene, "spawning.json", std::filesystem::temp_directory_path(), registry, errors);
  // This has to be an ASSERT, since a failure leaves the test here and the empty optional is never
  // dereferenced below. The joined errors then say what was wrong with the text.
  ASSERT_TRUE(prepared) << sky::join_errors(errors);

  // A frame of 0.25 s is exact in binary, so the frame times add up without rounding drift.
  sky::Harness h(sky::WorldOptions{}, 0.25f);
  sky::build_scene(*prepared, h.world());
  sky::World& w = h.world();
  // Eight seconds are 32 frames of 0.25 s. The largest startwait in the scene is Back's 3, which
  // leaves every spawner time to get past its start delay before the checks below look for copies.
  h.seconds(8.0f);

  // The pointer is dereferenced in the next check, so a missing component must end the test here.
  const auto* front = w.find_component<WaveSpawnerFront>();
  ASSERT_NE(front, nullptr);
  // Index 5 is the last of Front's six spawn points. Comparing references shows that "./P5" was
  // resolved from Front itself to the very object that a lookup by path finds, and not merely to
  // one of the same name.
  EXPECT_EQ(front->spawnposition[5], w.find("Front/P5")->ref());
  // Left is the only wave spawner authored with an AirjetCount of 2; the others have 1. Reading it
  // after the run also shows that spawning leaves the authored count as it was.
  EXPECT_EQ(w.find_component<WaveSpawnLeft>()->AirjetCount, 2);
  // Paths made by the wave spawners carry their generated markers.
  const std::vector<sky::Object*> paths = w.find_all_with_tag("WaypointsDroneType3");
  // Guards paths[0] in the next check: with no path copied, indexing the empty vector would be
  // undefined behaviour.
  ASSERT_FALSE(paths.empty());
  // The first 3 are the authored anchors A0 to A2, which count as children although they are
  // inactive. The second 3 are the waypoints that WaypoinsGenerator adds to a copy, one per
  // anchor. A bare count of 3 would mean that the generator had not run.
  EXPECT_EQ(paths[0]->child_count(), 3u + 3u);
  // Drone and Drone3 share the tag Minidrone, so copies from the wave spawners and from the drone
  // stream are counted together. At least four must be present at the eight second mark.
  EXPECT_GT(w.find_all_with_tag("Minidrone").size(), 3u);
  // Jet also fills the helicopter slots of this scene, so this total mixes the wave spawners'
  // helicopters and airjets with the copies from both of those streams.
  EXPECT_GT(w.find_all_with_tag("Airjet").size(), 2u);
  // PickupSpawner is the only component that refers to Coin, so one object with this tag is enough
  // to show that its stream ran.
  EXPECT_FALSE(w.find_all_with_tag("Pickup").empty());
  // The streams write their values into their templates every frame.
  EXPECT_EQ(w.find_template("Rock")->get<EnemyHP>()->enemyhealth, 70.0f);
  // Drone is authored with an enemyhealth of 10 and Rock with 50, so finding 15 and 70 means that
  // the streams' EnemyHealth replaced the authored numbers. The change is made on the template
  // itself, which the wave spawners using the same template share.
  EXPECT_EQ(w.find_template("Drone")->get<EnemyHP>()->enemyhealth, 15.0f);
  // The fraction matters: a HazardCount stored as an integer would come back as 1. Since 1.5 is
  // exact in a float, plain equality is enough.
  EXPECT_EQ(w.find_component<asteroidSpawner>()->HazardCount, 1.5f);
  // The streamed message is evaluated only when the check fails, that is, when there is at least
  // one line, so front() is never called on an empty log.
  EXPECT_TRUE(h.log().lines().empty()) << h.log().lines().front().text;
}

// Content files name these types and fields; a rename or a slip in a name must show up here.
TEST(SpawningContent, EverySpawningTypeIsRegisteredWithItsContentNames) {
  using List = std::vector<std::string>;
  // Shared by WaveSpawnerRight and WaveSpawnLeft. The lists are compared as vectors, so the order
  // of the names counts as well as their spelling, and reordering reflected fields fails the test
  // too.
  const List side = {"spawnposition",   "enemy",           "waypoints",   "DroneType2Count",
                     "DroneType3Count", "HelicopterCount", "AirjetCount", "startwait",
                     "wavewait",        "SpawnWait"};
  // Builds the expected names of a stream spawner. Only the name of the template array and the
  // presence of Enemydamage differ between the streams, so stream("MiniDrones", true) gives 11
  // names and stream("Asteroids", false) gives 10. PickupSpawner has too few of these fields to
  // fit and is spelled out in the table.
  auto stream = [](const char* array, bool armed) {
    List names = {"SpawnPointOne", "SpawnPointTwo", "position",  array,      "spawnDelay",
                  "WaveDelay",     "HazardCount",   "StartWait", "Movespeed"};
    // Enemydamage has to be added before EnemyHealth, because the comparison is by position.
    if (armed) names.push_back("Enemydamage");
    names.push_back("EnemyHealth");
    return names;
  };
  // The list includes state that a follower fills in while it runs, such as Waypoints and
  // _ParentWaypoint, next to the tuning values that authors set. Those names are therefore held
  // fixed here as well.
  const List follower = {"Waypoints", "_ParentWaypoint", "currentWP",
                         "Speed",     "Accuracy",        "RotSpeed"};
  // A copy, so that the two sentinel names added next do not leak into the list the three forward
  // flyers are compared with.
  List sentinel = follower;
  sentinel.insert(sentinel.end(), {"StartTime", "WaitTime"});
  // One row per type, with the exact list of its content names. A field added to a type needs its
  // name added here at the matching place, or the comparison fails.
  const struct {
    const char* type;
    List names;
  } cases[] = {
      {"WaveSpawnerFront",
       {"spawnposition", "enemy", "waypoints", "DroneType1Count", "DroneType2Count",
        "DroneType3Count", "HelicopterCount", "AirjetCount", "SentinelCount", "startwait",
        "wavewait", "SpawnWait", "position"}},
      {"WaveSpawnerRight", side},
      {"WaveSpawnLeft", side},
      {"WaveSpawnerBack",
       {"spawnposition", "enemy", "waypoints", "DroneType3Count", "AirjetCount", "startwait",
        "wavewait", "SpawnWait"}},
      {"DroneSpawner", stream("MiniDrones", true)},
      {"helicopterSpawner", stream("Helicopter", true)},
      {"AirjetSpawner", stream("Airjets", true)},
      {"asteroidSpawner", stream("Asteroids", false)},
      {"PickupSpawner",
       {"SpawnPointOne", "SpawnPointTwo", "position", "Pickups", "spawnDelay", "StartWait"}},
      {"WaveSpawner", {"enemy", "StartDelayTime", "RestartDelayTime", "WaveCount"}},
      {"WaypoinsGenerator", {"AnchorPoints", "waypoint", "LimitOne", "LimitTwo", "position"}},
      {"WaypointsDroneType3", follower},
      {"WaypointsHelicopter", follower},
      {"WaypointsAirjetType2", follower},
      {"WaypointsSentinel", sentinel},
      {"WaypointRemover",
       {"Minidrone", "Helicopter", "Airjet", "minidrone", "helicopter", "airjet"}},
      {"sinMovement",
       {"speed", "MaxWaveSpread", "Spread", "Startvalue", "TotalValue", "increament"}},
      {"Waypoints", {"radius"}},
      {"positions", {}},
  };
  const sky::ComponentRegistry registry = game_registry();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // For positions the expected list is empty, so the name comparison alone would say little
    // about whether the type is registered. An unknown type ends the whole test here, and the rows
    // after it are not run.
    ASSERT_NE(registry.create(c.type), nullptr);  // a marker reflects nothing, but is known
    // Unlike the check above, a mismatch here lets the loop go on, so one run reports each type
    // whose names have drifted.
    EXPECT_EQ(content_test::content_names(c.type), c.names);
  }
}

// Each case authors object "/X" (on the last line of kTemplates) with one component; the scene's
// templates: a complete drone, drones lacking a hull, a mover or a gun, and a gunless rock.
constexpr const char* kTemplates = R"({"templates": [
  {"name": "Drone", "components": [{"type": "EnemyHP"}, {"type": "Done_Mover"}, {"type": "EnemyAttack", "fireRate": 1}]},
  {"name": "NoHull", "components": [{"type": "Done_Mover"}, {"type": "EnemyAttack", "fireRate": 1}]},
  {"name": "NoMover", "components": [{"type": "EnemyHP"}, {"type": "EnemyAttack", "fireRate": 1}]},
  {"name": "NoGun", "components": [{"type": "EnemyHP"}, {"type": "Done_Mover"}]},
  {"name": "Rock", "components": [{"type": "EnemyHP"}, {"type": "objectspacemover"}]}],
 "objects": [{"name": "A"}, {"name": "B"},
  {"name": "X", "components": [)";

// A fragment without braces or a trailing comma: each case pastes it after the "type" entry and
// adds its own comma before the next field. A and B are the plain objects declared in kTemplates.
constexpr const char* kPoints = R"("SpawnPointOne": "/A", "SpawnPointTwo": "/B")";

// Loads one small scene per case and compares the complete error text. Each refused case is built
// with a single flaw and everything else long enough or set, so exactly one error is expected and
// its message shows which rule was broken.
TEST(SpawningContent, RefusesWhatTheSpawnersCannotWorkWithNamingTheObjectAndField) {
  // Held as a std::string because two string literals cannot be joined with +; with one operand a
  // std::string, the pieces in the table concatenate.
  const std::string points = kPoints;
  // Three references to plain scene objects, reused wherever a list of three is wanted. They are
  // long enough for Back's enemies and for the side spawners' paths, but one short of the four
  // paths Back needs. A and B have no components, yet an accepted Back case uses them as enemies:
  // Back wants its slots set, whereas the streams also look for components in their templates.
  const std::string three = R"(["/A", "/B", "/A"])";
  // The cases cover arrays that are too short, null elements, unset references and stream
  // templates that lack a component. Accepted cases sit beside them to mark where a rule ends,
  // such as the rock stream that needs no gun and the null path slots Back does not read. Element
  // errors carry a zero-based index, so 'enemy[6]' is the seventh and last enemy. The required
  // mover depends on the stream: Done_Mover belongs to the drone template, while helicopterSpawner
  // asks for objectspacemover.
  const struct {
    const char* name;
    std::string component;  // the JSON of X's component
    const char* message;    // "" for accepted content
  } cases[] = {
      {"a complete drone stream",
       R"({"type": "DroneSpawner", )" + points + R"(, "MiniDrones": ["#Drone"]})", ""},
      {"a rock stream needs no gun",
       R"({"type": "asteroidSpawner", )" + points + R"(, "Asteroids": ["#Rock"]})", ""},
      {"front spawner short of enemies",
       R"({"type": "WaveSpawnerFront", "spawnposition": ["/A","/A","/A","/A","/A","/A"],
           "enemy": ["#Drone","#Drone","#Drone","#Drone","#Drone","#Drone"],
           "waypoints": ["#Drone","#Drone","#Drone","#Drone","#Drone"],
           "wavewait": [1,1,1,1,1,1,1], "SpawnWait": [1,1,1,1,1,1,1]})",
       "object '/X': field 'enemy' of WaveSpawnerFront needs at least 7 elements, has 6"},
      {"side spawner short of spawn points",
       R"({"type": "WaveSpawnerRight", "spawnposition": ["/A"], "enemy": ["#Drone","#Drone","#Drone","#Drone","#Drone"],
           "waypoints": )" +
           three + R"(, "wavewait": [1,1,1,1,1], "SpawnWait": [1,1,1,1,1]})",
       "object '/X': field 'spawnposition' of WaveSpawnerRight needs at least 2 elements, has 1"},
      {"back spawner short of paths",
       R"({"type": "WaveSpawnerBack", "spawnposition": ["/A", "/B"], "enemy": )" + three +
           R"(, "waypoints": )" + three + R"(, "wavewait": [1,1,1], "SpawnWait": [1,1,1]})",
       "object '/X': field 'waypoints' of WaveSpawnerBack needs at least 4 elements, has 3"},
      {"back spawner with a spawn point null",
       R"({"type": "WaveSpawnerBack", "spawnposition": ["/A", null], "enemy": )" + three +
           R"(, "waypoints": ["#Drone", null, null, "#Drone"], "wavewait": [1,1,1], "SpawnWait": [1,1,1]})",
       "object '/X': field 'spawnposition[1]' of WaveSpawnerBack must be set"},
      {"back spawner with the paths it never reads null",
       R"({"type": "WaveSpawnerBack", "spawnposition": ["/A", "/B"], "enemy": )" + three +
           R"(, "waypoints": ["#Drone", null, null, "#Drone"], "wavewait": [1,1,1], "SpawnWait": [1,1,1]})",
       ""},
      {"back spawner with its airjet path null",
       R"({"type": "WaveSpawnerBack", "spawnposition": ["/A", "/B"], "enemy": )" + three +
           R"(, "waypoints": ["#Drone", null, null, null], "wavewait": [1,1,1], "SpawnWait": [1,1,1]})",
       "object '/X': field 'waypoints[3]' of WaveSpawnerBack must be set"},
      {"front spawner with an enemy template null",
       R"({"type": "WaveSpawnerFront", "spawnposition": ["/A","/A","/A","/A","/A","/A"],
           "enemy": ["#Drone","#Drone","#Drone","#Drone","#Drone","#Drone",null],
           "waypoints": ["#Drone","#Drone","#Drone","#Drone","#Drone"],
           "wavewait": [1,1,1,1,1,1,1], "SpawnWait": [1,1,1,1,1,1,1]})",
       "object '/X': field 'enemy[6]' of WaveSpawnerFront must be set"},
      {"left spawner short of waits",
       R"({"type": "WaveSpawnLeft", "spawnposition": ["/A", "/B"], "enemy": ["#Drone","#Drone","#Drone","#Drone","#Drone"],
           "waypoints": )" +
           three + R"(, "wavewait": [1,1,1,1,1], "SpawnWait": [1,1,1,1]})",
       "object '/X': field 'SpawnWait' of WaveSpawnLeft needs at least 5 elements, has 4"},
      {"stream template without a hull",
       R"({"type": "DroneSpawner", )" + points + R"(, "MiniDrones": ["#Drone", "#NoHull"]})",
       "object '/X': field 'MiniDrones[1]' of DroneSpawner needs an object with a EnemyHP "
       "component; "
       "'#NoHull' has none"},
      {"stream template null",
       R"({"type": "DroneSpawner", )" + points + R"(, "MiniDrones": ["#Drone", null]})",
       "object '/X': field 'MiniDrones[1]' of DroneSpawner must be set"},
      {"stream template without its mover",
       R"({"type": "helicopterSpawner", )" + points + R"(, "Helicopter": ["#NoMover"]})",
       "object '/X': field 'Helicopter[0]' of helicopterSpawner needs an object with a "
       "objectspacemover "
       "component; '#NoMover' has none"},
      {"stream template without a gun",
       R"({"type": "AirjetSpawner", )" + points + R"(, "Airjets": ["#Rock"]})",
       "object '/X': field 'Airjets[0]' of AirjetSpawner needs an object with a EnemyAttack "
       "component; "
       "'#Rock' has none"},
      {"empty template array", R"({"type": "asteroidSpawner", )" + points + R"(, "Asteroids": []})",
       "object '/X': field 'Asteroids' of asteroidSpawner needs at least 1 element, has 0"},
      {"unset spawn point",
       R"({"type": "DroneSpawner", "SpawnPointOne": "/A", "MiniDrones": ["#Drone"]})",
       "object '/X': field 'SpawnPointTwo' of DroneSpawner must be set"},
      {"pickup stream without pickups", R"({"type": "PickupSpawner", )" + points + R"(})",
       "object '/X': field 'Pickups' of PickupSpawner needs at least 1 element, has 0"},
      {"pickup stream without a spawn point",
       R"({"type": "PickupSpawner", "SpawnPointOne": null, "SpawnPointTwo": "/B", "Pickups": ["#Rock"]})",
       "object '/X': field 'SpawnPointOne' of PickupSpawner must be set"},
      {"wave spawner without its enemy", R"({"type": "WaveSpawner", "StartDelayTime": 1})",
       "object '/X': field 'enemy' of WaveSpawner must be set"},
      {"generator without its marker",
       R"({"type": "WaypoinsGenerator", "LimitOne": "/A", "LimitTwo": "/B"})",
       "object '/X': field 'waypoint' of WaypoinsGenerator must be set"},
  };
  // Lines are counted from 1, so the line X starts on is the number of line breaks before it plus
  // one. kTemplates has 7 breaks, which gives 8. Counting them keeps the check right when a
  // template line is added or removed.
  const int x_line =
      1 + static_cast<int>(std::count(kTemplates, kTemplates + std::strlen(kTemplates), '\n'));
  const sky::ComponentRegistry registry = game_registry();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The closing text ends, in order, X's component list, X itself, the object list and the
    // scene, all of which kTemplates leaves open.
    const std::string text = std::string(kTemplates) + c.component + "]}]}";
    // Declared inside the loop so that errors from one case do not add to the count of the next.
    std::vector<sky::ContentError> errors;
    // Only success or failure is kept. No world is built, which shows that the content is refused
    // at load and not when a spawner first runs.
    const bool ok = sky::prepare_scene_text(text, "x.json", std::filesystem::temp_directory_path(),
                                            registry, errors)
                        .has_value();
    // An empty message marks content that must load. The continue is needed because the checks
    // below expect an error and index into the list.
    if (std::string(c.message).empty()) {
      EXPECT_TRUE(ok) << sky::join_errors(errors);
      continue;
    }
    EXPECT_FALSE(ok);
    // Requires exactly one error, so a flaw that sets off a second, follow-on error also fails. It
    // is an ASSERT because errors[0] is read straight after.
    ASSERT_EQ(errors.size(), 1u) << sky::join_errors(errors);
    // The whole text is compared, so the object path, the field with its index, the type name and
    // the wording, even "1 element" against "2 elements", are all fixed by this test.
    EXPECT_EQ(errors[0].message, c.message);
    // A lower bound is enough: X's component is the last content in the text and only closing
    // brackets follow it. Cases written over several lines may report a line beyond x_line, so
    // equality would be too strict.
    EXPECT_GE(errors[0].pos.line, x_line) << errors[0].text();  // within X's component
  }
}

}  // namespace
}  // namespace skylance
