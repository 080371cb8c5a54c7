// Instances in scenes: an instance of a template builds exactly the objects its written-out copy
// builds (names, order, placements, components, every field, references by what they name),
// and what is wrong in one is reported at its place, once.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "content_test_support.h"
#include "engine/content/loader.h"
#include "engine/world/world.h"

namespace sky {
namespace {

using content_test::Probe;
using content_test::take_marker;
using content_test::TempDir;

// --- what a world holds, as text -------------------------------------------------------------

std::string text_of(const float* v, int n) {
  // Numbers are spelled by std::to_string with six decimals, so two values that differ only
  // further down read as equal. The vector 0, 0, 1 becomes "(0.000000 0.000000 1.000000)". The
  // caller must pass a count that matches what the pointer leads to.
  std::string out = "(";
  for (int i = 0; i < n; ++i) out += (i ? " " : "") + std::to_string(v[i]);
  return out + ")";
}

std::string text_of(glm::quat q) {
  // The parts are copied out by name, so the text reads x, y, z, w whatever order glm stores them
  // in. The identity therefore ends in 1. A rotation and its negation turn an object the same way
  // but would give different texts.
  const float v[] = {q.x, q.y, q.z, q.w};
  return text_of(v, 4);
}

std::string place_of(const Object* o) {
  // Null is a legal input, since callers pass on whatever a handle resolved to. The leading sign
  // keeps a template's part and a live object apart even when their paths match: "#Gun/Muzzle" is
  // not "/Gun/Muzzle". A reference left pointing into the template therefore shows up as a
  // difference.
  if (!o) return "none";
  return (o->is_template() ? "#" : "/") + o->path();
}

// Every field of a component, references by the path of what they name.
class FieldText : public Fields {
 public:
  // Only references are kept, so the world and the output string must outlive this object. Text is
  // appended, which lets one string collect many components.
  FieldText(const World& world, std::string& out) : world_(world), out_(out) {}
  // This is the callback that reflect() makes for a field. It writes the name and leaves the rest
  // to value(), which is separate because array elements have a value but no name.
  void field(std::string_view name, const Field& f) override {
    out_ += " " + std::string(name) + "=";
    value(f);
  }

 private:
  void value(const Field& f) {
    // The kind is the only thing that says what f.data points at, so each case must cast to
    // exactly the type that kind stands for. There is no default: a new kind without a case here
    // would print its name and then nothing, and a difference in it would go unseen.
    switch (f.kind) {
      case FieldKind::boolean:
        out_ += *static_cast<const bool*>(f.data) ? "true" : "false";
        return;
      case FieldKind::integer:
        out_ += std::to_string(*static_cast<const int*>(f.data));
        return;
      case FieldKind::real:
        out_ += std::to_string(*static_cast<const float*>(f.data));
        return;
      case FieldKind::text:
        out_ += "'" + *static_cast<const std::string*>(f.data) + "'";
        return;
      // The vector cases take the address of x and read on from there, relying on glm keeping the
      // parts next to each other as floats.
      case FieldKind::vec2:
        out_ += text_of(&static_cast<const glm::vec2*>(f.data)->x, 2);
        return;
      case FieldKind::vec3:
        out_ += text_of(&static_cast<const glm::vec3*>(f.data)->x, 3);
        return;
      case FieldKind::colour:
        out_ += text_of(&static_cast<const glm::vec4*>(f.data)->x, 4);
        return;
      // The texts being compared come from two separate worlds, so raw handles could not be
      // compared. The handle is resolved in this world and written as a path. One that resolves to
      // no object reads "none".
      case FieldKind::object_ref:
        out_ += place_of(world_.resolve(static_cast<const RefBase*>(f.data)->handle()));
        return;
      // A component is named by its object's place and its type, for example
      // "/Canvas/Score:Label". The null check comes first because object() is called on the
      // result.
      case FieldKind::component_ref: {
        const Component* c =
            world_.resolve_component(static_cast<const RefBase*>(f.data)->handle());
        out_ += c ? place_of(&c->object()) + ":" + std::string(c->type_name()) : "none";
        return;
      }
      // The array's own accessor gives the size and the address of each element, and value() is
      // called again for it, so arrays of records or references work too. Integers 3, 2, 1 come
      // out as "[ 3 2 1 ]" and an empty array as "[ ]".
      case FieldKind::array:
        out_ += "[";
        for (size_t i = 0; i < f.array->size(f.data); ++i) {
          out_ += " ";
          value(f.array->element(f.data, i));
        }
        out_ += " ]";
        return;
      // The record reports its fields back to this same visitor, so they pass through field() and
      // appear with their names between the braces. An array of records thus goes from value() to
      // field() and back to value().
      case FieldKind::record:
        out_ += "{";
        f.reflect_record(f.data, *this);
        out_ += " }";
        return;
      // An argument holds no value to print here, so its index stands for it.
      case FieldKind::argument:
        out_ += "arg" + std::to_string(static_cast<const OpArg*>(f.data)->index());
        return;
    }
  }

  const World& world_;
  std::string& out_;
};

void object_text(const World& world, const Object& o, int depth, std::string& out) {
  // The position and scale are kept in named locals because text_of() needs the address of their
  // first float.
  const glm::vec3 at = o.local_position(), scale = o.local_scale();
  out += std::string(2 * depth, ' ') + o.name() + " tag=" + o.tag() +
         (o.active_self() ? "" : " inactive") + " at=" + text_of(&at.x, 3) +
         " turn=" + text_of(o.local_rotation()) + " scale=" + text_of(&scale.x, 3) + "\n";
  // Components are written in the order the object holds them, so the same set in another order
  // counts as a difference. The words "inactive" and "off" appear only for what is switched off.
  for (const Component* c : o.components()) {
    out += std::string(2 * depth + 2, ' ') + std::string(c->type_name()) +
           (c->enabled ? "" : " off") + ":";
    FieldText fields(world, out);
    // reflect() is called on a non-const component, hence the cast. FieldText only reads through
    // the field pointers, so the world stays unchanged.
    const_cast<Component*>(c)->reflect(fields);
    out += "\n";
  }
  // Children follow their parent in order, one level deeper. Nesting is visible only through the
  // indent of two spaces a level, so the depth passed on here is what makes a moved child show up.
  for (const Ref<Object>& child : o.children()) object_text(world, *child.get(), depth + 1, out);
}

// The scene's live objects and the order they were made in (of those with a Probe).
std::string world_text(World& world) {
  // The tree text alone would not show in which order objects were created, so the Probe list is
  // added as a last line. That line starts with "made:" even in an empty world, so the result is
  // never an empty string. InstanceCase checks rely on this to tell a build from a failure.
  std::string out;
  for (const Object* root : world.roots()) object_text(world, *root, 0, out);
  out += "made:";
  for (const Probe* p : world.find_components<Probe>()) out += " " + place_of(&p->object());
  return out;
}

// --- instances and their written-out copies --------------------------------------------------

// The templates every case may use: a gun with two probes and a muzzle; a ship whose guns are
// instances of it (one with a value set), whose parts point at each other and at the scene; and
// a red ship, a template that is itself an instance of the ship.
const char* const kTemplates = R"({"templates": [
  {"name": "Shot"},
  {"name": "Gun", "tag": "Weapon", "position": [0, 0, 1],
   "components": [
     {"type": "Probe", "count": 1, "numbers": [3, 2, 1], "target": "./Muzzle",
      "points": ["#Gun/Muzzle", "#Shot"], "path": [{"at": [1, 0, 0], "marker": "."}]},
     {"type": "Probe", "count": 9}],
   "children": [{"name": "Muzzle", "position": [0, 0, 0.5]}]},
  {"name": "Falcon", "tag": "PlayerPointer", "rotation": [0, 90, 0],
   "components": [
     {"type": "Probe", "text": "falcon", "target": "#Falcon/Guns/Right/Muzzle",
      "label": "/Canvas/Score", "points": ["./Guns/Left", "#Gun"]},
     {"type": "Rigidbody"}],
   "children": [
     {"name": "Guns", "children": [
       {"instance": "#Gun", "name": "Left", "position": [-1, 0, 0]},
       {"instance": "#Gun", "name": "Right", "position": [1, 0, 0],
        "set": {".": {"components": {"Probe[1]": {"count": 5, "target": "../Left"}}}}}]},
     {"name": "Hull", "components": [{"type": "Probe", "target": "../Guns/Left/Muzzle"}]}]},
  {"instance": "#Falcon", "name": "RedFalcon",
   "set": {"Hull": {"components": {"Probe": {"text": "red"}}}}}
]})";

// `text` with its one `from` replaced by `to`.
std::string swapped(std::string text, const std::string& from, const std::string& to) {
  // Only the first match is replaced, so `from` must be long enough to hit the right place. A text
  // that is not found fails the running test through EXPECT_NE but is returned unchanged, so the
  // case table can still be finished.
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The gun written out as `name` at the scene path `at`, with `keys` among its own keys, the
// probes' fields `first` and `second`, and `children` after its muzzle.
std::string gun(const std::string& name, const std::string& at, const std::string& keys = "",
                const std::string& first = R"("count": 1, "numbers": [3, 2, 1])",
                const std::string& second = R"("count": 9)", const std::string& children = "") {
  // Pieces are spliced into JSON as they are: `keys` must end with a comma and `children` must
  // begin with one. `first` and `second` replace their whole default, so a case changing one value
  // has to repeat the others. `at` is needed because "#Gun/Muzzle" in the template must become the
  // copy's own muzzle, say "/Rack/Gun/Muzzle", while "#Shot" lies outside the gun and stays a
  // template reference.
  return R"({"name": ")" + name + R"(", "tag": "Weapon", "position": [0, 0, 1], )" + keys +
         R"("components": [
       {"type": "Probe", )" +
         first + R"(, "target": "./Muzzle", "points": [")" + at +
         R"(/Muzzle", "#Shot"], "path": [{"at": [1, 0, 0], "marker": "."}]},
       {"type": "Probe", )" +
         second + R"(}],
     "children": [{"name": "Muzzle", "position": [0, 0, 0.5]})" +
         children + "]}";
}

// The ship written out as `name` at the top of the scene.
std::string falcon(const std::string& name, const std::string& hull_text = "",
                   const std::string& left_first = R"("count": 1, "numbers": [3, 2, 1])",
                   const std::string& right_muzzle = "") {
  // The template's "#Falcon/..." references become scene paths under this prefix. "#Gun" among the
  // points keeps its sign, because it names another template and not a part of the ship.
  const std::string at = "/" + name;
  // The right gun carries what its instance entry in the template sets: count 5 and a target of
  // "../Left" on the second probe. The entry's position 1, 0, 0 takes the place of the gun's own
  // 0, 0, 1.
  std::string right =
      swapped(gun("Right", at + "/Guns/Right", "", R"("count": 1, "numbers": [3, 2, 1])",
                  R"("count": 5, "target": "../Left")"),
              R"("position": [0, 0, 1])", R"("position": [1, 0, 0])");
  // This is a whole "position" key that replaces the muzzle's. It is matched by 0, 0, 0.5, which
  // in the gun's text only the muzzle has.
  if (!right_muzzle.empty()) right = swapped(right, R"("position": [0, 0, 0.5])", right_muzzle);
  // The left gun differs from the template only in its position, unless a case passes other values
  // for its first probe.
  const std::string left = swapped(gun("Left", at + "/Guns/Left", "", left_first),
                                   R"("position": [0, 0, 1])", R"("position": [-1, 0, 0])");
  // `hull_text` goes in front of "target", so when it is not empty it must end with a comma. Left
  // is written before Right because sibling order is part of the compared text.
  return R"({"name": ")" + name + R"(", "tag": "PlayerPointer", "rotation": [0, 90, 0],
     "components": [
       {"type": "Probe", "text": "falcon", "target": ")" +
         at + R"(/Guns/Right/Muzzle", "label": "/Canvas/Score", "points": ["./Guns/Left", "#Gun"]},
       {"type": "Rigidbody"}],
     "children": [
       {"name": "Guns", "children": [)" +
         left + ", " + right + R"(]},
       {"name": "Hull", "components": [{"type": "Probe", )" +
         hull_text + R"("target": "../Guns/Left/Muzzle"}]}]})";
}

// Both texts are spliced into the "objects" array by built(), so either may hold several entries
// with commas between them, as in the case with two ships. The name shows up in failure messages.
struct InstanceCase {
  const char* name;
  std::string instanced;    // scene objects after the canvas, with instances
  std::string written_out;  // the same, every copy written out
};

const std::vector<InstanceCase>& instance_cases() {
  // The table is built on the first call, so a failed replacement in swapped() is charged to the
  // test running then. In "set", a path starts at the instance's root, "." is the root itself, and
  // "Probe[1]" is the second Probe, since the index starts at zero. What "set" leaves out keeps
  // the template's value: setting count 8 on the left gun leaves its numbers at 3, 2, 1.
  static const std::vector<InstanceCase> cases = {
      {"plain instance", R"({"instance": "#Gun"})", gun("Gun", "/Gun")},
      {"renamed", R"({"instance": "#Gun", "name": "Spare"})", gun("Spare", "/Spare")},
      {"placed, tagged and inactive",
       R"({"instance": "#Gun", "tag": "Spare", "active": false, "position": [1, 2, 3],
           "rotation": [0, 45, 0], "scale": 2})",
       swapped(gun("Gun", "/Gun", R"("active": false, "rotation": [0, 45, 0], "scale": 2, )"),
               R"("tag": "Weapon", "position": [0, 0, 1])",
               R"("tag": "Spare", "position": [1, 2, 3])")},
      {"a field of the root set, an array replaced whole",
       R"({"instance": "#Gun", "set": {".": {"components": {"Probe": {"numbers": [7], "speed": 4}}}}})",
       gun("Gun", "/Gun", "", R"("count": 1, "numbers": [7], "speed": 4)")},
      {"the second component of a type, switched off",
       R"({"instance": "#Gun", "set": {".": {"components": {"Probe[1]": {"count": 5, "enabled": false}}}}})",
       gun("Gun", "/Gun", "", R"("count": 1, "numbers": [3, 2, 1])",
           R"("count": 5, "enabled": false)")},
      {"a child's own keys set",
       R"({"instance": "#Gun", "set": {"Muzzle": {"position": [0, 1, 0], "active": false,
                                                  "tag": "Hot", "scale": [1, 2, 3]}}})",
       swapped(gun("Gun", "/Gun"), R"({"name": "Muzzle", "position": [0, 0, 0.5]})",
               R"({"name": "Muzzle", "tag": "Hot", "active": false, "position": [0, 1, 0],
                   "scale": [1, 2, 3]})")},
      {"references set resolve from their holder",
       R"({"instance": "#Gun", "set": {".": {"components": {"Probe[1]": {
            "target": "./Muzzle", "label": "/Canvas/Score", "points": ["#Gun/Muzzle", "/Canvas"]}}}}})",
       gun("Gun", "/Gun", "", R"("count": 1, "numbers": [3, 2, 1])",
           R"("count": 9, "target": "./Muzzle", "label": "/Canvas/Score", "points": ["#Gun/Muzzle", "/Canvas"])")},
      {"under a scene object", R"({"name": "Rack", "children": [{"instance": "#Gun"}]})",
       R"({"name": "Rack", "children": [)" + gun("Gun", "/Rack/Gun") + "]}"},
      {"extra children",
       R"({"instance": "#Gun", "children": [
            {"name": "Flash", "components": [{"type": "Probe", "target": "../Muzzle"}]},
            {"instance": "#Shot"}]})",
       gun("Gun", "/Gun", "", R"("count": 1, "numbers": [3, 2, 1])", R"("count": 9)",
           R"(, {"name": "Flash", "components": [{"type": "Probe", "target": "../Muzzle"}]},
               {"name": "Shot"})")},
      {"nested instances, their parts pointing at each other and at the scene",
       R"({"instance": "#Falcon", "name": "Ship"})", falcon("Ship")},
      {"values set deep inside a nested instance",
       R"({"instance": "#Falcon", "name": "Ship", "set": {
            "Guns/Left": {"components": {"Probe": {"count": 8}}},
            "Guns/Right/Muzzle": {"position": [0, 0, 2]}}})",
       falcon("Ship", "", R"("count": 8, "numbers": [3, 2, 1])", R"("position": [0, 0, 2])")},
      {"an instance of a template that is an instance",
       R"({"instance": "#RedFalcon", "name": "Ship"})", falcon("Ship", R"("text": "red", )")},
      {"two instances side by side",
       R"({"instance": "#Falcon", "name": "A"}, {"instance": "#Falcon", "name": "B"})",
       falcon("A") + ", " + falcon("B")},
  };
  return cases;
}

// A case passes only if preparing the text gives exactly one error, at the marked place. The text
// therefore needs one '@', placed directly before the key or value to blame.
struct BrokenCase {
  const char* name;
  std::string text;     // '@' marks where the one error must point
  const char* message;  // a part of its message
};

class Instances : public ::testing::Test {
 protected:
  // The world `objects` build, after a canvas, with the templates included.
  std::string built(const std::string& objects) {
    // The canvas comes first in both texts of a case because the ships refer to "/Canvas/Score".
    // The include means a test must have written ships.json into the directory before calling
    // this.
    const std::string text = R"({"include": ["ships.json"], "objects": [
      {"name": "Canvas", "children": [{"name": "Score", "components": [{"type": "Label"}]}]},
      )" + objects + "]}";
    std::vector<ContentError> errors;
    std::optional<PreparedScene> p =
        prepare_scene_text(text, "scene.json", dir.path(), registry, errors);
    // EXPECT is used since gtest's ASSERT macros cannot leave a function that returns a value. The
    // test is marked as failed here, and the empty string below tells the caller that nothing was
    // built.
    EXPECT_TRUE(errors.empty()) << join_errors(errors);
    if (!p) return {};
    // Each call fills a world of its own, so the two texts of a case cannot influence one another
    // through leftover objects.
    World world;
    build_scene(*p, world);
    return world_text(world);
  }

  void expect_rejected(const BrokenCase& c) {
    SCOPED_TRACE(c.name);
    // The marker has to be gone before the text is parsed, and the case is const, so this works on
    // a copy.
    std::string text = c.text;
    const SourcePos want = take_marker(text);
    // A forgotten '@' would leave no position to compare with, so it is reported as a mistake in
    // the case itself.
    ASSERT_GT(want.line, 0) << "case without a marker";
    std::vector<ContentError> errors;
    EXPECT_FALSE(prepare_scene_text(text, "bad.json", dir.path(), registry, errors));
    // This must be an ASSERT, because the next lines read errors[0]. It also holds the rule that
    // one mistake gives one error, and lists them all when it fails.
    ASSERT_EQ(errors.size(), 1u) << join_errors(errors);
    EXPECT_EQ(errors[0].pos, want) << errors[0].text();
    EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].text();
  }

  // gtest makes a new fixture for each test, so files written by one test are not there for the
  // next.
  TempDir dir;
  ComponentRegistry registry = content_test::test_registry();
};

TEST_F(Instances, BuildWhatTheirWrittenOutCopyBuilds) {
  // The templates must be on disk before the first call of built(), which includes them by name.
  dir.write("ships.json", kTemplates);
  for (const InstanceCase& c : instance_cases()) {
    SCOPED_TRACE(c.name);
    // The written-out copy is built first and must give a text. Otherwise two failed builds would
    // both be empty and compare as equal.
    const std::string want = built(c.written_out);
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(built(c.instanced), want);
  }
}

// A template holding instances is a template like any other: a copy made at run time points at
// its own parts, the instances' parts included.
TEST_F(Instances, ACopyAtRunTimeOfATemplateWithInstancesPointsAtItsOwnParts) {
  // The scene holds only the canvas, which the ship's label refers to. The ship itself comes from
  // the included templates and is copied after the scene is built.
  dir.write("ships.json", kTemplates);
  std::vector<ContentError> errors;
  std::optional<PreparedScene> p = prepare_scene_text(R"({"include": ["ships.json"], "objects": [
        {"name": "Canvas", "children": [{"name": "Score", "components": [{"type": "Label"}]}]}]})",
                                                      "scene.json", dir.path(), registry, errors);
  ASSERT_TRUE(p) << join_errors(errors);
  World world;
  build_scene(*p, world);
  // This glm constructor takes w first, so 1, 0, 0, 0 is the identity rotation.
  Object& copy = world.instantiate(*world.find_template("Falcon"), {}, glm::quat(1, 0, 0, 0));
  // Objects are compared by address, so a target still pointing at the template's muzzle would
  // fail although its name is the same. The template writes this target as
  // "#Falcon/Guns/Right/Muzzle".
  EXPECT_EQ(copy.get<Probe>()->target.get(), copy.find_child("Guns/Right/Muzzle"));
  Object& right = *copy.find_child("Guns/Right");
  // The second component is cast without a check, which relies on the gun template listing two
  // Probes and nothing before them. Its target "../Left" comes from the "set" of the nested
  // instance, so this also shows that set values reach a run-time copy.
  EXPECT_EQ(static_cast<const Probe*>(right.components()[1])->target.get(),
            copy.find_child("Guns/Left"));
  // This point is written "#Gun/Muzzle" in the gun template, two steps away from the copy: it has
  // to follow the gun into the ship and then the ship into the copy.
  EXPECT_EQ(right.get<Probe>()->points[0].get(), right.find_child("Muzzle"));
}

// --- errors ----------------------------------------------------------------------------------

// A scene around the case's objects: templates #Gun (two probes, a muzzle), #Ship (a gun
// instance inside), #Band (a range) and #Hold (a spawner that needs three bonus amounts).
const std::string kPrelude = R"({
  "templates": [
    {"name": "Gun", "components": [{"type": "Probe"}, {"type": "Probe"}],
     "children": [{"name": "Muzzle"}]},
    {"name": "Ship", "children": [{"name": "Guns", "children": [{"instance": "#Gun", "name": "Left"}]}]},
    {"name": "Band", "components": [{"type": "Range", "min": 0, "max": 5}]},
    {"name": "Hold", "components": [{"type": "Spawner", "BonusAmount": [1, 2, 3]}]}
  ],
  "objects": [
)";

std::string in_prelude(const std::string& objects) {
  return kPrelude + objects + "]}";
}

const std::vector<BrokenCase>& broken_cases() {
  // Some cases rest on the prelude's values. #Gun has two Probes, so "Probe[2]" is one past the
  // end, and "Probe" and "Probe[0]" name the same one. #Band runs from 0 to 5: setting max to 0
  // breaks the rule because it must be above min, not equal, and the error points at that value.
  // Setting min to 9 breaks it through a field the scene did not write, so the error points at the
  // values given for the component.
  static const std::vector<BrokenCase> cases = {
      // The entry itself.
      {"unknown template", in_prelude(R"({"instance": @"#Shp"})"),
       "no template 'Shp' (did you mean 'Ship'?)"},
      {"a name without '#'", in_prelude(R"({"instance": @"Ship"})"),
       "'instance' names a template as '#Name', got 'Ship'"},
      {"a part of a template", in_prelude(R"({"instance": @"#Ship/Guns"})"),
       "'instance' names a whole template ('#Ship'), not a part of one"},
      {"a number", in_prelude(R"({"instance": @3, "name": "X"})"),
       "'instance' must be text, got an integer"},
      {"components on the entry", in_prelude(R"({"instance": "#Gun", @"components": []})"),
       "an instance takes no 'components' of its own: give its parts' values in 'set'"},
      {"unknown key", in_prelude(R"({"instance": "#Gun", @"postion": [0, 0, 0]})"),
       "unknown key 'postion' in an instance (did you mean 'position'?)"},
      {"a bad placement", in_prelude(R"({"instance": "#Gun", "scale": @"big"})"),
       "'scale' must be [x, y, z] or a number, got text"},
      {"a bad name", in_prelude(R"({"instance": "#Gun", "name": @"a/b"})"),
       "object name 'a/b' must not be empty, '.', '..' or hold a '/'"},
      {"set not an object", in_prelude(R"({"instance": "#Gun", "set": @[]})"),
       "'set' must be an object, got an array"},
      // Names keep the sibling rule.
      {"two instances of one name", in_prelude(R"({"instance": "#Gun"}, @{"instance": "#Gun"})"),
       "duplicate object name 'Gun' at the top of the scene (first at line 10)"},
      {"an extra child named as a part",
       in_prelude(R"({"instance": "#Gun", "children": [@{"name": "Muzzle"}]})"),
       "duplicate object name 'Muzzle' under '/Gun' (first at line 4)"},
      {"an instance named as a template among the templates",
       R"({"templates": [{"name": "Gun"}, @{"instance": "#Gun"}]})",
       "duplicate object name 'Gun' among the templates (first at line 1)"},
      // Paths of "set".
      {"no such part",
       in_prelude(R"({"instance": "#Ship", "set": {@"Guns/Lft": {"active": false}}})"),
       "'set' path 'Guns/Lft': no object 'Lft' under '/Ship/Guns' (did you mean 'Left'?)"},
      {"a relative path", in_prelude(R"({"instance": "#Ship", "set": {@"./Guns": {}}})"),
       "a 'set' path is '.' or the names of parts joined by '/' ('Guns/Left'), got './Guns'"},
      {"an empty name in a path",
       in_prelude(R"({"instance": "#Ship", "set": {@"Guns//Left": {}}})"), "got 'Guns//Left'"},
      {"an unknown key of a part",
       in_prelude(R"({"instance": "#Gun", "set": {"Muzzle": {@"postion": [0, 0, 0]}}})"),
       "unknown key 'postion' in a 'set' entry (did you mean 'position'?)"},
      {"the name of a part",
       in_prelude(R"({"instance": "#Gun", "set": {"Muzzle": {@"name": "M"}}})"),
       "unknown key 'name' in a 'set' entry"},
      {"a bad value of a part",
       in_prelude(R"({"instance": "#Gun", "set": {"Muzzle": {"position": @[1]}}})"),
       "'position' must be [x, y, z], got an array of 1"},
      {"a part's values not an object", in_prelude(R"({"instance": "#Gun", "set": {".": @true}})"),
       "the values set for '.' must be an object, got a boolean"},
      // Components in "set".
      {"a type the part does not carry",
       in_prelude(R"({"instance": "#Gun", "set": {".": {"components": {@"Probes": {}}}}})"),
       "'/Gun' has no Probes component (did you mean 'Probe'?)"},
      {"an index past the components of the type",
       in_prelude(R"({"instance": "#Gun", "set": {".": {"components": {@"Probe[2]": {}}}}})"),
       "'Probe[2]' is past the Probe components of '/Gun', which has 2"},
      {"a bad index",
       in_prelude(R"({"instance": "#Gun", "set": {".": {"components": {@"Probe[x]": {}}}}})"),
       "a component in 'set' is named 'Type' or 'Type[n]', got 'Probe[x]'"},
      {"one component named twice",
       in_prelude(
           R"({"instance": "#Gun", "set": {".": {"components": {"Probe": {}, @"Probe[0]": {}}}}})"),
       "'Probe[0]' names a component given values already in this 'set'"},
      {"components not an object",
       in_prelude(R"({"instance": "#Gun", "set": {".": {"components": @[]}}})"),
       "'components' in 'set' must be an object, got an array"},
      {"an unknown field",
       in_prelude(R"({"instance": "#Gun", "set": {".": {"components": {"Probe": {@"cont": 1}}}}})"),
       "unknown field 'cont' of Probe (did you mean 'count'?)"},
      {"a type as a field",
       in_prelude(
           R"({"instance": "#Gun", "set": {".": {"components": {"Probe": {@"type": "Probe"}}}}})"),
       "unknown field 'type' of Probe"},
      {"a wrong value",
       in_prelude(
           R"({"instance": "#Gun", "set": {".": {"components": {"Probe": {"count": @"x"}}}}})"),
       "field 'count' of Probe expects an integer, got text"},
      {"a bad switch",
       in_prelude(
           R"({"instance": "#Gun", "set": {".": {"components": {"Probe": {"enabled": @1}}}}})"),
       "'enabled' must be true or false, got an integer"},
      {"a dangling reference",
       in_prelude(R"({"instance": "#Gun", "set": {"Muzzle": {"components": {}},
                     ".": {"components": {"Probe": {"target": @"./Muzle"}}}}})"),
       "dangling reference './Muzle' in field 'target' of Probe: no object 'Muzle' under '/Gun' "
       "(did you mean 'Muzzle'?)"},
      {"a need the set values break",
       in_prelude(
           R"({"instance": "#Hold", "set": {".": {"components": {"Spawner": {"BonusAmount": @[1]}}}}})"),
       "object '/Hold': field 'BonusAmount' of Spawner needs at least 3 elements, has 1"},
      {"a rule broken by its own field",
       in_prelude(R"({"instance": "#Band", "set": {".": {"components": {"Range": {"max": @0}}}}})"),
       "object '/Band': field 'max' of Range must be above min"},
      {"a rule broken by another field, at the values set",
       in_prelude(R"({"instance": "#Band", "set": {".": {"components": {"Range": @{"min": 9}}}}})"),
       "object '/Band': field 'max' of Range must be above min"},
      // Cycles.
      {"a template holding an instance of itself",
       R"({"templates": [{"name": "A", "children": [{"instance": @"#A", "name": "B"}]}]})",
       "instance cycle: #A -> #A"},
      {"a template that is an instance of itself", R"({"templates": [{"instance": @"#A"}]})",
       "instance cycle: #A -> #A"},
      {"two templates holding each other",
       R"({"templates": [{"name": "A", "children": [{"instance": "#B"}]},
                         {"name": "B", "children": [{"instance": @"#A"}]}],
           "objects": [{"instance": "#B"}]})",
       "instance cycle: #A -> #B -> #A"},
      // What is wrong inside a template is reported once, at the template, however many
      // instances copy it.
      {"a wrong value in a template",
       R"({"templates": [{"name": "T", "components": [{"type": "Probe", "count": @"x"}]}],
           "objects": [{"instance": "#T", "name": "A"}, {"instance": "#T", "name": "B",
             "set": {".": {"components": {"Probe": {"speed": 1}}}}}]})",
       "field 'count' of Probe expects an integer, got text"},
      {"a dangling reference in a template",
       R"({"templates": [{"name": "T", "components": [{"type": "Probe", "target": @"./X"}]}],
           "objects": [{"instance": "#T", "name": "A"}, {"instance": "#T", "name": "B"}]})",
       "dangling reference './X' in field 'target' of Probe: no object 'X' under '#T'"},
      {"an unknown type in a template",
       R"({"templates": [{"name": "T", "components": [{"type": @"Prob"}]}],
           "objects": [{"instance": "#T", "name": "A"}, {"instance": "#T", "name": "B"}]})",
       "unknown component type 'Prob' (did you mean 'Probe'?)"},
      {"a broken binding in a template",
       R"({"templates": [{"name": "T", "components": [{"type": "Button", "on_click": [
             {"target": ".", "component": "Probe", "operation": @"hitt"}]}, {"type": "Probe"}]}],
           "objects": [{"instance": "#T", "name": "A"}, {"instance": "#T", "name": "B"}]})",
       "binding 'on_click[0]' of Button: Probe has no operation 'hitt' (did you mean 'hit'?)"},
      {"a need broken in a template",
       R"({"templates": [{"name": "T", "components": [{"type": "Spawner", "BonusAmount": @[1]}]}],
           "objects": [{"instance": "#T", "name": "A"}, {"instance": "#T", "name": "B"}]})",
       "object '#T': field 'BonusAmount' of Spawner needs at least 3 elements, has 1"},
      {"a template's reference to an object without the component it needs",
       R"({"templates": [{"name": "D"}, {"name": "T", "components": [
             {"type": "Spawner", "BonusAmount": [1, 2, 3], "enemy": @"#D"}]}],
           "objects": [{"instance": "#T", "name": "A"}, {"instance": "#T", "name": "B"}]})",
       "object '#T': field 'enemy' of Spawner needs an object with a Rigidbody component"},
      {"a binding in a template to a part without the component",
       R"({"templates": [{"name": "T", "components": [{"type": "Button", "on_click": [
             {"target": "./P", "component": @"Probe", "operation": "hit"}]}],
             "children": [{"name": "P"}]}],
           "objects": [{"instance": "#T", "name": "A"}, {"instance": "#T", "name": "B"}]})",
       "binding 'on_click[0]' of Button: '#T/P' has no Probe component"},
      {"a rule broken in a template",
       R"({"templates": [{"name": "T", "components": [{"type": "Range", "min": 2, "max": @1}]}],
           "objects": [{"instance": "#T", "name": "A", "set": {".": {"components": {"Range": {"min": 3}}}}},
                       {"instance": "#T", "name": "B"}]})",
       "object '#T': field 'max' of Range must be above min"},
      {"a wrong value set inside a template",
       R"({"templates": [{"name": "G", "components": [{"type": "Probe"}]},
                         {"name": "T", "children": [{"instance": "#G",
                           "set": {".": {"components": {"Probe": {"count": @true}}}}}]}],
           "objects": [{"instance": "#T", "name": "A"}, {"instance": "#T", "name": "B"}]})",
       "field 'count' of Probe expects an integer, got a boolean"},
  };
  return cases;
}

TEST_F(Instances, ErrorsPointAtWhatIsWrongOnce) {
  // The ASSERT checks inside expect_rejected() leave only that function, so one failing case does
  // not keep the later ones from running. Many template cases make two instances, A and B, so an
  // error repeated for each copy would break the count of one.
  for (const BrokenCase& c : broken_cases()) expect_rejected(c);
}

// An instance of a template from an included file reports the included file's errors there,
// and its own in the scene.
TEST_F(Instances, ErrorsNameTheFileTheyAreIn) {
  // The path returned by write() is kept because the error is expected to name the included file
  // by it. The wrong value is the 1 after "tag", the 26th character of the second line, with
  // columns counted from 1.
  const auto ships =
      dir.write("ships.json", "{\"templates\": [\n  {\"name\": \"Gun\", \"tag\": 1}]}");
  std::vector<ContentError> errors;
  EXPECT_FALSE(
      prepare_scene_text("{\"include\": [\"ships.json\"],\n \"objects\": [{\"instance\": \"#Gun\", "
                         "\"set\": {\"Barrel\": {}}}]}",
                         "scene.json", dir.path(), registry, errors));
  // Both errors must come out of one run: the bad tag must not stop the instance of that same
  // template from being checked. The count is asserted before the two entries are read.
  ASSERT_EQ(errors.size(), 2u) << join_errors(errors);
  // Whole texts are compared here, so file, line, column and order all matter, with the included
  // file's error first. The scene's error points at the key "Barrel", which starts at column 43 of
  // its second line.
  EXPECT_EQ(errors[0].text(), ships.string() + ":2:26: 'tag' must be text, got an integer");
  EXPECT_EQ(errors[1].text(),
            "scene.json:2:43: 'set' path 'Barrel': no object 'Barrel' under '/Gun'");
}

}  // namespace
}  // namespace sky
