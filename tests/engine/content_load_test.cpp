// Loading good content: placements and fields arrive in the world, references resolve by scene
// path, template name and relative path (across included files too), copies of templates point
// at their own parts, and creation hooks see every field set.

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "content_test_support.h"
#include "engine/content/json_source.h"
#include "engine/content/loader.h"
#include "engine/testing/harness.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"

namespace sky {
namespace {

using content_test::Probe;
using content_test::Spawner;
using content_test::TempDir;

// The tests turn JSON text into objects in a fresh world and read the result back, or compare the
// reported errors where content is meant to fail. load() checks the text against the registry and
// then builds the prepared scene; object(), probe() and tmpl() look up what was built. googletest
// constructs the fixture anew for each test, so the folder, the registry and the world start clean
// and no test depends on another's objects.
class ContentLoad : public ::testing::Test {
 protected:
  // Prepares and builds a scene given as text; includes are found in dir.
  bool load(const std::string& text, const std::string& label = "scene.json") {
    // Errors are collected here and must stay empty even when a scene comes back, so a scene that
    // loads but still reports something fails the test with the joined messages.
    std::vector<ContentError> errors;
    std::optional<PreparedScene> p = prepare_scene_text(text, label, dir.path(), registry, errors);
    EXPECT_TRUE(errors.empty()) << join_errors(errors);
    // The EXPECT above does not stop anything; returning false lets the caller's ASSERT_TRUE end
    // the test before it looks up objects that were never built.
    if (!p) return false;
    // No frame is run here. A test that needs one before its checks calls h.frames(1) itself.
    build_scene(*p, h.world());
    return true;
  }
  // The path is written without a leading slash, unlike authored references. It must name an
  // existing object, since the result is a reference; ASSERT_NE is no option in a function that
  // returns a value, so a miss is reported with EXPECT_NE.
  Object& object(std::string_view path) {
    Object* o = h.world().find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  Probe& probe(std::string_view path) { return *object(path).get<Probe>(); }
  // Templates have their own lookup, by bare name: the '#' belongs to the authored reference
  // syntax and is not part of the name.
  Object& tmpl(std::string_view name) { return *h.world().find_template(name); }

  // TempDir names its folder after the running test, which works here because the fixture is
  // constructed while its test is current.
  TempDir dir;
  // Holds the engine's components plus Probe, Spawner, Sensor and Range. Declared before the
  // harness, so it is destroyed after it.
  ComponentRegistry registry = content_test::test_registry();
  Harness h;
};

// Compares each component with a tolerance of 0.0001, because rotations go through sines and
// cosines and rarely come out exact.
bool near(glm::vec3 a, glm::vec3 b) {
  return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

TEST_F(ContentLoad, PlacementsAndEveryFieldKindArrive) {
  ASSERT_TRUE(load(R"({
    "objects": [
      {"name": "Ship", "tag": "PlayerPointer", "position": [1, 2, 3], "rotation": [0, 90, 0],
       "scale": 2,
       "components": [{"type": "Probe", "flag": true, "count": 7, "speed": 2.5, "text": "hi",
                       "size": [4, 5], "offset": [6, 7, 8], "colour": [0.5, 0.25, 1],
                       "mode": 1, "numbers": [3, 1, 2],
                       "path": [{"at": [1, 0, 0], "wait": 0.5}, {"wait": 2}]},
                      {"type": "Rigidbody", "enabled": false}],
       "children": [{"name": "Hidden", "active": false, "position": [0, 0, 1],
                     "scale": [1, 2, 3]}]}
    ]})"));
  Object& ship = object("Ship");
  EXPECT_EQ(ship.tag(), "PlayerPointer");
  EXPECT_TRUE(near(ship.local_position(), {1, 2, 3}));
  EXPECT_TRUE(near(ship.forward(), {1, 0, 0}));  // 90 degrees about y turns +z to +x
  // The single number 2 spreads to all three axes; the child below uses the three-number form.
  EXPECT_TRUE(near(ship.local_scale(), {2, 2, 2}));
  const Probe& p = *ship.get<Probe>();
  EXPECT_TRUE(p.flag);
  EXPECT_EQ(p.count, 7);
  EXPECT_FLOAT_EQ(p.speed, 2.5f);
  EXPECT_EQ(p.text, "hi");
  // Exact comparison works for these vectors: the numbers are stored without arithmetic and each
  // has an exact float representation.
  EXPECT_EQ(p.size, glm::vec2(4, 5));
  EXPECT_EQ(p.offset, glm::vec3(6, 7, 8));
  // Probe's own default for colour is zero in all four parts, so an alpha of 1 shows that a
  // three-number colour fills it in rather than leaving the field's default.
  EXPECT_EQ(p.colour, glm::vec4(0.5f, 0.25f, 1.0f, 1.0f));  // alpha defaults to opaque
  EXPECT_EQ(p.mode, content_test::Mode::angry);
  EXPECT_EQ(p.numbers, (std::vector<int>{3, 1, 2}));
  // An ASSERT, because the next lines index into the vector.
  ASSERT_EQ(p.path.size(), 2u);
  EXPECT_EQ(p.path[0].at, glm::vec3(1, 0, 0));
  EXPECT_FLOAT_EQ(p.path[1].wait, 2.0f);
  EXPECT_FALSE(ship.get<Rigidbody>()->enabled);

  Object& hidden = object("Ship/Hidden");
  // The object is found by path although it is inactive.
  EXPECT_FALSE(hidden.active_self());
  // The local (0, 0, 1) is doubled by the ship's scale to (0, 0, 2), turned to (2, 0, 0) and moved
  // by (1, 2, 3), which gives (3, 2, 3).
  EXPECT_TRUE(near(hidden.position(), {3, 2, 3}));  // under the turned, scaled ship
  EXPECT_EQ(h.world().find_with_tag("PlayerPointer"), &ship);
}

// A leading '/' starts at the scene's roots, '#' at a template, and '.' or '..' at the object that
// holds the component. Templates are written before the scene objects they refer to, so the
// references also have to work forwards.
TEST_F(ContentLoad, ReferencesResolveByScenePathTemplateAndRelativePath) {
  ASSERT_TRUE(load(R"({
    "templates": [
      {"name": "Enemy", "components": [{"type": "Probe", "target": "./Gun/Muzzle",
                                        "points": [".", "./Gun"]}],
       "children": [
         {"name": "Gun", "components": [{"type": "Probe", "target": "../Radar",
                                         "label": "/Canvas/Score",
                                         "points": ["#Shot", "/Base"],
                                         "path": [{"marker": ".."}]}],
          "children": [{"name": "Muzzle"}]},
         {"name": "Radar"}]},
      {"name": "Shot"}
    ],
    "objects": [
      {"name": "Base", "components": [{"type": "Probe", "target": "#Enemy/Gun",
                                       "points": ["/Canvas", "#Shot"]}]},
      {"name": "Canvas", "children": [{"name": "Score", "components": [{"type": "Label"}]}]}
    ]})"));
  Object& enemy = tmpl("Enemy");
  Object& gun = *enemy.find_child("Gun");
  const Probe& e = *enemy.get<Probe>();
  EXPECT_EQ(e.target.get(), enemy.find_child("Gun/Muzzle"));
  EXPECT_EQ(e.points[0].get(), &enemy);
  EXPECT_EQ(e.points[1].get(), &gun);
  const Probe& g = *gun.get<Probe>();
  // "../Radar" climbs from Gun to Enemy and goes down to Gun's sibling.
  EXPECT_EQ(g.target.get(), enemy.find_child("Radar"));
  // The authored path names an object, but the field is a Ref<Label>, so it resolves to that
  // object's Label component.
  EXPECT_EQ(g.label.get(), object("Canvas/Score").get<Label>());
  EXPECT_EQ(g.points[0].get(), &tmpl("Shot"));
  EXPECT_EQ(g.points[1].get(), &object("Base"));
  // A reference inside a record of an array still counts from the object holding the component:
  // ".." from Gun is Enemy.
  EXPECT_EQ(g.path[0].marker.get(), &enemy);
  const Probe& b = probe("Base");
  // "#Enemy/Gun" reaches a part of the template itself, not of a copy.
  EXPECT_EQ(b.target.get(), &gun);
  EXPECT_EQ(b.points[0].get(), &object("Canvas"));
  EXPECT_EQ(b.points[1].get(), &tmpl("Shot"));

  // A copy's references inside the template point at the copy's parts; the rest stay.
  Object& copy = h.world().instantiate(enemy, {0, 0, 5}, glm::quat(1, 0, 0, 0));
  const Probe& cg = *copy.find_child("Gun")->get<Probe>();
  EXPECT_EQ(copy.get<Probe>()->target.get(), copy.find_child("Gun/Muzzle"));
  EXPECT_EQ(cg.target.get(), copy.find_child("Radar"));
  // Redirecting to the copy's parts must also reach references nested in the records of an array,
  // not just direct fields.
  EXPECT_EQ(cg.path[0].marker.get(), &copy);
  EXPECT_EQ(cg.label.get(), object("Canvas/Score").get<Label>());
  // Shot is a template outside Enemy, so the copy still points at the template and no second Shot
  // is involved.
  EXPECT_EQ(cg.points[0].get(), &tmpl("Shot"));
}

// A refers to B, which comes later in the text, so the reference can be set in time only if hooks
// wait until the objects exist and are linked.
TEST_F(ContentLoad, CreationHooksRunOnceEveryFieldAndReferenceIsSet) {
  ASSERT_TRUE(load(R"({"objects": [
    {"name": "A", "components": [{"type": "Probe", "target": "/B"}]},
    {"name": "B"},
    {"name": "S", "components": [{"type": "Slider", "max_value": 1, "value": 5}]}]})"));
  h.frames(1);
  // The flag starts false and is written by on_create, so this fails both when the hook did not
  // run and when it ran before the reference was set.
  EXPECT_TRUE(probe("A").target_at_create);
  EXPECT_FLOAT_EQ(object("S").get<Slider>()->value, 1.0f);  // kept in range at creation
}

TEST_F(ContentLoad, ASceneIsBuiltNextToWhatIsThere) {
  h.world().create("Kept");
  ASSERT_TRUE(load(R"({"objects": [{"name": "New"}]})"));
  // Building adds to the world and leaves objects created earlier in place.
  EXPECT_NE(h.world().find("Kept"), nullptr);
  EXPECT_NE(h.world().find("New"), nullptr);
}

TEST_F(ContentLoad, PreparingReportsItsStagesInOrder) {
  const auto file = dir.write("Stages.json", R"({"objects": [{"name": "A"}]})");
  std::vector<PrepareStage> stages;
  std::vector<ContentError> errors;
  std::optional<PreparedScene> p =
      prepare_scene(file, registry, errors, [&](PrepareStage s) { stages.push_back(s); });
  ASSERT_TRUE(p) << join_errors(errors);
  // The scene takes its name from the file name without the extension.
  EXPECT_EQ(p->name(), "Stages");
  // Comparing the whole list catches a stage that is missing, repeated or out of order.
  EXPECT_EQ(stages, (std::vector<PrepareStage>{PrepareStage::read, PrepareStage::filled,
                                               PrepareStage::checked}));
}

TEST_F(ContentLoad, NeedsThatAreMetLoad) {
  ASSERT_TRUE(load(R"({
    "templates": [{"name": "Drone", "components": [{"type": "Rigidbody"}]}],
    "objects": [{"name": "S", "components": [{"type": "Spawner", "enemy": "#Drone",
                                              "extras": ["#Drone", "#Drone"],
                                              "BonusAmount": [10, 20, 30, 40]}]}]})"));
  // Spawner needs a Rigidbody on its enemy and on its extras, and the Drone template supplies it;
  // naming one template several times is allowed.
  const Spawner& s = *object("S").get<Spawner>();
  EXPECT_EQ(s.enemy.get(), &tmpl("Drone"));
  // The need is a minimum of 3, so four amounts pass and all four are kept.
  EXPECT_EQ(s.BonusAmount.size(), 4u);
}

TEST_F(ContentLoad, ReferencesToABaseTypeTakeAnyDerivedComponent) {
  ASSERT_TRUE(load(R"({
    "templates": [{"name": "Crate", "components": [{"type": "BoxCollider"}]}],
    "objects": [
      {"name": "Ball", "components": [{"type": "Rigidbody"}, {"type": "SphereCollider"}]},
      {"name": "S", "components": [{"type": "Sensor", "body": "/Ball", "wreck": "#Crate"}]}]})"));
  const content_test::Sensor& s = *object("S").get<content_test::Sensor>();
  // Ball also carries a Rigidbody; the Ref<Collider> picks the component whose type derives from
  // Collider.
  EXPECT_EQ(s.body.get(), object("Ball").get<SphereCollider>());
  EXPECT_EQ(s.wreck.get(), &tmpl("Crate"));
}

// --- includes --------------------------------------------------------------------------------

TEST_F(ContentLoad, IncludedTemplatesAreSharedAndReferAcrossFiles) {
  // Include paths count from the file that names them: shots.json says "fx.json" for its
  // neighbour, while the scene says "templates/fx.json".
  dir.write("templates/fx.json", R"({"templates": [{"name": "Spark"}]})");
  // Shot reaches a template of another included file and one of the including scene.
  dir.write("templates/shots.json", R"({
    "include": ["fx.json"],
    "templates": [{"name": "Shot", "components": [{"type": "Probe", "target": "#Spark",
                                                   "points": ["#Boss"]}]}]})");
  // fx.json comes twice (directly and through shots.json): it is read once.
  ASSERT_TRUE(load(R"({
    "include": ["templates/shots.json", "templates/fx.json"],
    "templates": [{"name": "Boss"}],
    "objects": [{"name": "Gun", "components": [{"type": "Probe", "target": "#Shot"}]}]})"));
  const Probe& shot = *tmpl("Shot").get<Probe>();
  EXPECT_EQ(shot.target.get(), &tmpl("Spark"));
  // Boss exists only in the including scene, so names are resolved across the gathered files and
  // not within each file alone.
  EXPECT_EQ(shot.points[0].get(), &tmpl("Boss"));
  EXPECT_EQ(probe("Gun").target.get(), &tmpl("Shot"));
}

TEST_F(ContentLoad, ErrorsInIncludedFilesNameThatFile) {
  // The tag's value 1 stands at column 28 of the second line, which is the position expected
  // below. Changing the spacing in this text moves it.
  const auto fx = dir.write("fx.json", "{\"templates\": [\n  {\"name\": \"Spark\", \"tag\": 1}]}");
  const auto loop_a = dir.write("a.json", R"({"include": ["b.json"]})");
  const auto loop_b = dir.write("b.json", R"({"include": ["a.json"]})");
  const auto objects = dir.write("objects.json", R"({"objects": []})");
  // The scene declares Boss too. The error lands on the scene's copy and calls this one the first,
  // so included templates count before the scene's own.
  const auto dup = dir.write("dup.json", R"({"templates": [{"name": "Boss"}]})");
  std::vector<ContentError> errors;
  EXPECT_FALSE(prepare_scene_text(
      R"({"include": ["fx.json", "a.json", "objects.json", "dup.json"],
          "templates": [{"name": "Boss"}]})",
      "scene.json", dir.path(), registry, errors));
  // One error from each of the four includes: loading goes on after a problem and collects the
  // rest. The messages are searched for in the joined text, so their order is left open.
  ASSERT_EQ(errors.size(), 4u) << join_errors(errors);
  const std::string text = join_errors(errors);
  // The cycle is reported where it closes, at the include entry in b.json that leads back to
  // a.json.
  EXPECT_NE(text.find(loop_b.string() + ":1:14: include cycle: " + loop_a.string() + " -> " +
                      loop_b.string() + " -> " + loop_a.string()),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(fx.string() + ":2:28: 'tag' must be text, got an integer"), std::string::npos)
      << text;
  EXPECT_NE(text.find(objects.string() +
                      ":1:2: an included file holds only templates and includes, not 'objects'"),
            std::string::npos)
      << text;
  EXPECT_NE(
      text.find("scene.json:2:25: duplicate object name 'Boss' among the templates (first at " +
                dup.string() + ":1)"),
      std::string::npos)
      << text;
}

// --- bindings --------------------------------------------------------------------------------

constexpr const char* kBindingScene = R"({"objects": [
  {"name": "T", "components": [{"type": "Probe"}]},
  {"name": "Go", "components": [{"type": "Button", "on_click": [
    {"target": "/T", "component": "Probe", "operation": "hit"},
    {"target": "/T", "component": "Probe", "operation": "add", "argument": 3},
    {"target": "/T", "component": "Probe", "operation": "scale", "argument": 2.5},
    {"target": "/T", "component": "Probe", "operation": "scale", "argument": 2},
    {"target": "/T", "component": "Probe", "operation": "say", "argument": "hello"},
    {"target": "/T", "component": "Probe", "operation": "toggle", "argument": true}]}]},
  {"name": "Volume", "components": [{"type": "Slider", "on_value_changed": [
    {"target": "/T", "component": "Probe", "operation": "scale"},
    {"target": "/T", "component": "Probe", "operation": "add"},
    {"target": "/T", "component": "Probe", "operation": "say", "argument": "moved"},
    {"target": "/T", "component": "Probe", "operation": "hit"}]}]},
  {"name": "Choice", "components": [{"type": "Dropdown", "options": ["a", "b", "c"],
    "on_value_changed": [{"target": "/T", "component": "Probe", "operation": "add"},
                         {"target": "/T", "component": "Probe", "operation": "scale"}]}]}
]})";

TEST_F(ContentLoad, ButtonBindingsCallTheirOperationWithTheAuthoredArgument) {
  ASSERT_TRUE(load(kBindingScene));
  h.frames(1);
  ASSERT_TRUE(object("Go").get<Button>()->click());
  // The calls come in authored order. The integer 2 is accepted for a float argument, and
  // std::to_string prints floats with six decimals.
  EXPECT_EQ(probe("T").calls,
            (std::vector<std::string>{"hit", "add 3", "scale 2.500000", "scale 2.000000",
                                      "say hello", "toggle on"}));
  EXPECT_TRUE(h.log().lines().empty());
}

TEST_F(ContentLoad, ValueBindingsWithoutArgumentGetTheNewValue) {
  ASSERT_TRUE(load(kBindingScene));
  h.frames(1);
  object("Volume").get<Slider>()->set_value(0.75f);
  // The float operation gets 0.75 as it is, while the int operation gets 1, so the value is
  // rounded and not cut to 0. An authored argument ("moved") wins over the new value, and hit
  // takes none.
  EXPECT_EQ(probe("T").calls,
            (std::vector<std::string>{"scale 0.750000", "add 1", "say moved", "hit"}));
  // Cleared so that the next comparison sees the dropdown's calls alone.
  probe("T").calls.clear();
  object("Choice").get<Dropdown>()->set_value(2);
  // The dropdown passes the chosen index, 2 for "c", which becomes 2.000000 for the float
  // operation.
  EXPECT_EQ(probe("T").calls, (std::vector<std::string>{"add 2", "scale 2.000000"}));
  EXPECT_TRUE(h.log().lines().empty());
}

// The complete example of docs/content.md, the scene and the template file it includes, both
// taken from the page, is a scene that loads and works.
TEST_F(ContentLoad, TheDocumentedExampleLoads) {
  std::string doc;
  ASSERT_TRUE(
      read_text_file(std::filesystem::path(SKYLANCE_CONTENT_DIR) / "../docs/content.md", doc));
  // The first line of each block names the file it is, as "// content/<path>".
  size_t at = 0;
  std::filesystem::path scene;
  for (int block = 0; block < 2; ++block) {
    const size_t start = doc.find("```jsonc\n", at);
    ASSERT_NE(start, std::string::npos) << "block " << block;
    // 9 is the length of the opening fence with its line break.
    const size_t body = start + 9;
    // The next search starts at this closing fence, which cannot match the opening pattern because
    // no "jsonc" follows it.
    at = doc.find("```", body);
    const std::string text = doc.substr(body, at - body);
    const std::string prefix = "// content/";
    ASSERT_TRUE(text.starts_with(prefix)) << text;
    // The file name is what follows the prefix up to the line's end. The text is written whole, so
    // the loader also has to accept the leading comment line.
    const auto file = dir.write(text.substr(prefix.size(), text.find('\n') - prefix.size()), text);
    // The first block is the scene. It is loaded after the loop, once the template file it
    // includes has been written as well.
    if (block == 0) scene = file;
  }
  // load_scene gets no error list, so the message comes from the world's log; googletest evaluates
  // it only if the assertion fails.
  ASSERT_TRUE(load_scene(h.world(), registry, scene)) << h.log().lines().at(0).text;
  EXPECT_NE(h.world().find_template("Shot"), nullptr);
  ASSERT_TRUE(object("Canvas/Go").get<Button>()->click());
  EXPECT_EQ(object("Canvas/Status").get<Label>()->text, "Go!");
}

}  // namespace
}  // namespace sky
