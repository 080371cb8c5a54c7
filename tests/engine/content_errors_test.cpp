// Broken content files: each is rejected whole with the one error it holds, at the right line and
// column. In each case '@' marks where the error must point (it is removed before loading).

#include <gtest/gtest.h>

#include "content_test_support.h"
#include "engine/content/loader.h"

namespace sky {
namespace {

using content_test::take_marker;
using content_test::TempDir;

// Loads deliberately broken scene texts and checks that loading fails with the expected errors, at
// the expected places. Most cases are table rows: a row's text goes to expect_rejected, which
// takes out the '@', keeps its position, loads what is left and compares the single error with the
// row. Shape cases are whole scenes, while field cases and the generated edge cases are fragments
// that complete kPrelude. The remaining tests build their own text to check the order of several
// errors, the log entry of a failed load, how columns are counted and an unreadable file.
struct BrokenCase {
  // Shown by SCOPED_TRACE when a check fails, since the rows of a table share one test and one set
  // of check lines.
  const char* name;
  // A complete scene in kShapeCases, but in kFieldCases only the tail of one: it starts with an
  // object entry and must end by closing the object list and the scene that kPrelude opens.
  const char* text;
  const char* message;  // a part of the one error's message
};

// A scene around the case's objects: a target object /A with a Probe and a child Gun, and a
// template #Enemy without a body and #Ok with one.
const char* const kPrelude = R"({
  "templates": [
    {"name": "Enemy", "children": [{"name": "Gun"}]},
    {"name": "Ok", "components": [{"type": "Rigidbody"}]}
  ],
  "objects": [
    {"name": "A", "components": [{"type": "Probe"}], "children": [{"name": "Gun"}]},
)";

// Where the '@' stands depends on the kind of fault: an unknown or repeated key is marked at the
// key, a value of the wrong type at the value, and an object that lacks a key or repeats a name at
// its opening brace. An array of the wrong length is marked at its bracket, but an element out of
// range at that element. 1e400 is too large even for a 64-bit real, so parsing refuses it, while
// -1e39 parses and is refused because a 32-bit real ends near 3.4e38.
const BrokenCase kShapeCases[] = {
    {"syntax", "{\"objects\": [ @}", "unexpected '}'"},
    {"missing comma", "{\"objects\": []\n @\"templates\": []}", "expected '}'"},
    {"bad literal", "{\"objects\": [{\"name\": \"A\", \"active\": @ture}]}", "syntax error"},
    {"unterminated text", "{\"objects\": [{\"name\": @\"A}]}", "missing closing quote"},
    {"line break in text", "{\"objects\": [{\"name\": @\"A\nB\"}]}", "control character"},
    {"repeated key", "{\"objects\": [], @\"objects\": []}", "key 'objects' appears twice"},
    {"not an object", "@[1, 2]", "a scene file holds one JSON object, got an array"},
    {"unknown scene key", "{@\"object\": []}",
     "unknown key 'object' in a scene file (did you mean 'objects'?)"},
    {"objects not an array", "{\"objects\": @{}}", "'objects' must be an array, got an object"},
    {"entry not an object", "{\"objects\": [@3]}",
     "each entry of 'objects' must be an object, got an integer"},
    {"object without name", "{\"objects\": [@{\"tag\": \"x\"}]}", "an object needs a 'name'"},
    {"bad name", "{\"objects\": [{\"name\": @\"A/B\"}]}",
     "object name 'A/B' must not be empty, '.', '..' or hold a '/'"},
    {"unknown object key", "{\"objects\": [{\"name\": \"A\", @\"postion\": [0, 0, 0]}]}",
     "unknown key 'postion' in an object (did you mean 'position'?)"},
    {"short position", "{\"objects\": [{\"name\": \"A\", \"position\": @[0, 0]}]}",
     "'position' must be [x, y, z], got an array of 2"},
    {"text rotation", "{\"objects\": [{\"name\": \"A\", \"rotation\": @\"up\"}]}",
     "'rotation' must be [x, y, z], got text"},
    {"text scale", "{\"objects\": [{\"name\": \"A\", \"scale\": @\"big\"}]}",
     "'scale' must be [x, y, z] or a number, got text"},
    {"number active", "{\"objects\": [{\"name\": \"A\", \"active\": @1}]}",
     "'active' must be true or false, got an integer"},
    {"number tag", "{\"objects\": [{\"name\": \"A\", \"tag\": @7}]}",
     "'tag' must be text, got an integer"},
    {"duplicate top name", "{\"objects\": [{\"name\": \"A\"},\n  @{\"name\": \"A\"}]}",
     "duplicate object name 'A' at the top of the scene (first at line 1)"},
    {"duplicate child name",
     "{\"objects\": [{\"name\": \"A\", \"children\": [{\"name\": \"B\"}, @{\"name\": \"B\"}]}]}",
     "duplicate object name 'B' under '/A'"},
    {"duplicate template", "{\"templates\": [{\"name\": \"T\"}, @{\"name\": \"T\"}]}",
     "duplicate object name 'T' among the templates"},
    {"component without type", "{\"objects\": [{\"name\": \"A\", \"components\": [@{}]}]}",
     "a component needs a 'type'"},
    {"text enabled",
     "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Rigidbody\", \"enabled\": "
     "@\"yes\"}]}]}",
     "'enabled' must be true or false, got text"},
    {"number beyond any real", "{\"objects\": [{\"name\": \"A\", \"scale\": @1e400}]}",
     "number overflow parsing '1e400'"},
    {"position beyond a 32-bit real",
     "{\"objects\": [{\"name\": \"A\", \"position\": [0, @-1e39, 0]}]}",
     "'position' holds a number out of range"},
    {"unknown include", "{\"include\": [@\"nowhere.json\"]}", "cannot read included file"},
    {"include not a list", "{\"include\": @\"x.json\"}",
     "'include' must be an array of file paths, got text"},
};

// These sit inside the prelude's object list.
const BrokenCase kFieldCases[] = {
    {"unknown type", R"({"name": "B", "components": [{"type": @"Rigidbdy"}]}]})",
     "unknown component type 'Rigidbdy' (did you mean 'Rigidbody'?)"},
    {"unknown field", R"({"name": "B", "components": [{"type": "Probe", @"cont": 1}]}]})",
     "unknown field 'cont' of Probe (did you mean 'count'?)"},
    {"text for integer", R"({"name": "B", "components": [{"type": "Probe", "count": @"three"}]}]})",
     "field 'count' of Probe expects an integer, got text"},
    {"fraction for integer", R"({"name": "B", "components": [{"type": "Probe", "count": @2.5}]}]})",
     "field 'count' of Probe expects an integer, got a real with a fraction"},
    {"huge integer", R"({"name": "B", "components": [{"type": "Probe", "count": @3000000000}]}]})",
     "expects an integer, got a number out of range"},
    {"real beyond a 32-bit real",
     R"({"name": "B", "components": [{"type": "Probe", "speed": @3.5e38}]}]})",
     "field 'speed' of Probe expects a real, got a number out of range"},
    {"vector element beyond a 32-bit real",
     R"({"name": "B", "components": [{"type": "Probe", "offset": [1, @1e39, 2]}]}]})",
     "field 'offset' of Probe expects [x, y, z], got a number out of range"},
    {"argument beyond a 32-bit real",
     R"({"name": "B", "components": [{"type": "Button", "on_click": [
        {"target": "/A", "component": "Probe", "operation": "scale", "argument": @1e39}]}]}]})",
     "field 'on_click[0].argument' of Button expects an argument (null, a number, text or a "
     "boolean), got a number out of range"},
    {"text for boolean", R"({"name": "B", "components": [{"type": "Probe", "flag": @"true"}]}]})",
     "field 'flag' of Probe expects a boolean, got text"},
    {"number for text", R"({"name": "B", "components": [{"type": "Probe", "text": @5}]}]})",
     "field 'text' of Probe expects text, got an integer"},
    {"short vector", R"({"name": "B", "components": [{"type": "Probe", "offset": @[1, 2]}]}]})",
     "field 'offset' of Probe expects [x, y, z], got an array of 2"},
    {"short colour", R"({"name": "B", "components": [{"type": "Probe", "colour": @[1, 2]}]}]})",
     "expects a colour [r, g, b, a] or [r, g, b], got an array of 2"},
    {"bad array element",
     R"({"name": "B", "components": [{"type": "Probe", "numbers": [1, @"x"]}]}]})",
     "field 'numbers[1]' of Probe expects an integer, got text"},
    {"object for array", R"({"name": "B", "components": [{"type": "Probe", "numbers": @{}}]}]})",
     "field 'numbers' of Probe expects an array, got an object"},
    {"unknown record field",
     R"({"name": "B", "components": [{"type": "Probe", "path": [{"at": [0, 0, 0], @"wayt": 1}]}]}]})",
     "unknown field 'path[0].wayt' of Probe (did you mean 'wait'?)"},
    {"bad record value",
     R"({"name": "B", "components": [{"type": "Probe", "path": [{"wait": @[1]}]}]}]})",
     "field 'path[0].wait' of Probe expects a real, got an array of 1"},
    {"no such top object",
     R"({"name": "B", "components": [{"type": "Probe", "target": @"/Nope"}]}]})",
     "dangling reference '/Nope' in field 'target' of Probe: no object 'Nope' at the top of the "
     "scene"},
    {"no such child", R"({"name": "B", "components": [{"type": "Probe", "target": @"/A/Gunn"}]}]})",
     "no object 'Gunn' under '/A' (did you mean 'Gun'?)"},
    {"no such template",
     R"({"name": "B", "components": [{"type": "Probe", "target": @"#Enemyy"}]}]})",
     "no template 'Enemyy' (did you mean 'Enemy'?)"},
    {"relative leaves hierarchy",
     R"({"name": "B", "components": [{"type": "Probe", "target": @"../A"}]}]})",
     "'..' would leave '/B', the top of its hierarchy"},
    {"reference without prefix",
     R"({"name": "B", "components": [{"type": "Probe", "target": @"A"}]}]})",
     "a reference starts with '/' (scene path), '#' (template), './' or '../' (relative)"},
    {"empty reference", R"({"name": "B", "components": [{"type": "Probe", "target": @""}]}]})",
     "an empty reference (write null for none)"},
    {"number for reference", R"({"name": "B", "components": [{"type": "Probe", "target": @3}]}]})",
     "expects an object reference (text or null), got an integer"},
    {"dangling in array",
     R"({"name": "B", "components": [{"type": "Probe", "points": ["/A", @"/C"]}]}]})",
     "in field 'points[1]' of Probe"},
    {"dangling in record",
     R"({"name": "B", "components": [{"type": "Probe", "path": [{"marker": @"./X"}]}]}]})",
     "in field 'path[0].marker' of Probe: no object 'X' under '/B'"},
    {"component missing", R"({"name": "B", "components": [{"type": "Probe", "label": @"/A"}]}]})",
     "field 'label' of Probe refers to '/A', which has no Label component"},
    {"too few elements",
     R"({"name": "B", "components": [{"type": "Spawner", "BonusAmount": @[1, 2]}]}]})",
     "field 'BonusAmount' of Spawner needs at least 3 elements, has 2"},
    {"needed array left out", R"({"name": "B", "components": [{"type": @"Spawner"}]}]})",
     "field 'BonusAmount' of Spawner needs at least 3 elements, has 0"},
    {"template lacks component",
     R"({"name": "B", "components": [{"type": "Spawner", "BonusAmount": [1, 2, 3], "enemy": @"#Enemy"}]}]})",
     "field 'enemy' of Spawner needs an object with a Rigidbody component; '#Enemy' has none"},
    {"no component of a base type",
     R"({"name": "B", "components": [{"type": "Sensor", "body": @"/A"}]}]})",
     "field 'body' of Sensor refers to '/A', which has no Collider component"},
    {"template lacks a base-type component",
     R"({"name": "B", "components": [{"type": "Sensor", "wreck": @"#Ok"}]}]})",
     "field 'wreck' of Sensor needs an object with a Collider component; '#Ok' has none"},
    {"array element lacks component",
     R"({"name": "B", "components": [{"type": "Spawner", "BonusAmount": [1, 2, 3], "extras": ["#Ok", @"#Enemy/Gun"]}]}]})",
     "field 'extras[1]' of Spawner needs an object with a Rigidbody component; '#Enemy/Gun' has "
     "none"},
    {"unknown operation", R"({"name": "B", "components": [{"type": "Button", "on_click": [
        {"target": "/A", "component": "Probe", "operation": @"hitt"}]}]}]})",
     "binding 'on_click[0]' of Button: Probe has no operation 'hitt' (did you mean 'hit'?)"},
    {"text for integer operation", R"({"name": "B", "components": [{"type": "Button", "on_click": [
        {"target": "/A", "component": "Probe", "operation": "add", "argument": @"x"}]}]}]})",
     "operation 'add' of Probe takes an integer argument, got text"},
    {"argument for none operation", R"({"name": "B", "components": [{"type": "Button", "on_click": [
        {"target": "/A", "component": "Probe", "operation": "hit", "argument": @3}]}]}]})",
     "operation 'hit' of Probe takes no argument, got integer"},
    {"real for integer operation", R"({"name": "B", "components": [{"type": "Button", "on_click": [
        {"target": "/A", "component": "Probe", "operation": "add", "argument": @1.5}]}]}]})",
     "takes an integer argument, got real"},
    {"button binding without argument",
     R"({"name": "B", "components": [{"type": "Button", "on_click": [
        @{"target": "/A", "component": "Probe", "operation": "add"}]}]}]})",
     "operation 'add' of Probe takes an integer argument, got none"},
    {"value binding needs text",
     R"({"name": "B", "components": [{"type": "Slider", "on_value_changed": [
        @{"target": "/A", "component": "Probe", "operation": "say"}]}]}]})",
     "binding 'on_value_changed[0]' of Slider: operation 'say' of Probe takes a text argument, got "
     "none"},
    {"binding component not on target",
     R"({"name": "B", "components": [{"type": "Button", "on_click": [
        {"target": "/A/Gun", "component": @"Probe", "operation": "hit"}]}]}]})",
     "'/A/Gun' has no Probe component"},
    {"binding unknown component", R"({"name": "B", "components": [{"type": "Button", "on_click": [
        {"target": "/A", "component": @"Prob", "operation": "hit"}]}]}]})",
     "unknown component type 'Prob' (did you mean 'Probe'?)"},
    {"binding without target", R"({"name": "B", "components": [{"type": "Button", "on_click": [
        @{"component": "Probe", "operation": "hit"}]}]}]})",
     "binding 'on_click[0]' of Button needs a 'target'"},
    {"binding without operation", R"({"name": "B", "components": [{"type": "Button", "on_click": [
        @{"target": "/A", "component": "Probe"}]}]}]})",
     "needs an 'operation' of Probe"},
    {"binding dangling target", R"({"name": "B", "components": [{"type": "Button", "on_click": [
        {"target": @"/Z", "component": "Probe", "operation": "hit"}]}]}]})",
     "dangling reference '/Z' in field 'on_click[0].target' of Button"},
};

// googletest builds a new fixture for each test, so the folder and the registry are never shared
// between tests, though the rows of one table do share them.
class BrokenFiles : public ::testing::Test {
 protected:
  // Takes the text apart from the case because field cases load the prelude joined to c.text;
  // c.text itself is not read here. The text is passed by value, so removing the marker changes a
  // copy and leaves the caller's string as it was.
  void expect_rejected(const BrokenCase& c, std::string text) {
    SCOPED_TRACE(c.name);
    // Must come before loading: a '@' left in the text would be a syntax error of its own. As the
    // marker stood directly before the offending character, its position is that character's
    // position once it is gone.
    const SourcePos want = take_marker(text);
    // Catches a row written without '@', which would otherwise fail later with a confusing
    // position. An ASSERT leaves only this function, so the caller's loop still goes on to the
    // next row.
    ASSERT_GT(want.line, 0) << "case without a marker";
    std::vector<ContentError> errors;
    // The text is loaded from memory; "bad.json" is just the name the errors should carry, and no
    // file of that name is written.
    EXPECT_FALSE(prepare_scene_text(text, "bad.json", dir.path(), registry, errors));
    // Exactly one error is wanted, so a fault that sets off follow-up errors fails the case too.
    // It has to be an ASSERT because the lines below index errors[0].
    ASSERT_EQ(errors.size(), 1u) << join_errors(errors);
    EXPECT_EQ(errors[0].file, "bad.json");
    EXPECT_EQ(errors[0].pos, want) << errors[0].text();
    // Looks for a part of the message, which lets a row leave out wording that is not its concern,
    // such as the rest of a parser message or the start of a long field error.
    EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].text();
  }

  TempDir dir;
  // The expected messages quote component types, fields and operations from this registry, such as
  // 'count' of Probe, so renaming one there means changing the rows here.
  ComponentRegistry registry = content_test::test_registry();
};

TEST_F(BrokenFiles, ShapeErrorsPointAtTheWrongValue) {
  // These texts are whole files, so the marker's line and column count from the first character of
  // the row.
  for (const BrokenCase& c : kShapeCases) expect_rejected(c, c.text);
}

// The objects a row can refer to are '/A' with a Probe, '/A/Gun' without one, and the templates
// '#Enemy' and '#Ok'; its own object is '/B'. '#Ok' has a Rigidbody but no Collider, which makes
// it valid for one kind of reference field and wrong for another. The number rows sit just past a
// limit: 3000000000 is over the 32-bit maximum of 2147483647, and 3.5e38 is over the largest
// 32-bit real, about 3.4e38.
TEST_F(BrokenFiles, FieldErrorsPointAtTheWrongValue) {
  for (const BrokenCase& c : kFieldCases) expect_rejected(c, std::string(kPrelude) + c.text);
}

// Numbers at the edges of an integer field, and enumerated fields, which take only their values.
TEST_F(BrokenFiles, IntegerAndEnumFieldsRefuseWhatTheyCannotHold) {
  struct Edge {
    const char* component;
    const char* field;
    // Pasted into the scene as raw JSON, so a text value has to bring its own quotes, as
    // "\"calm\"" does. It also serves as the case's name in a failure.
    const char* value;
    const char* message;  // after "field '<field>' of <component> expects "
  };
  // The integers step past the 32-bit range by one on either side (2147483648 and -2147483649) and
  // past the signed 64-bit range (-9223372036854775809 and 10000000000000000000), where a careless
  // conversion could wrap into a valid value. 1e-300 must count as a fraction and not be rounded
  // to 0. An enumerated field repeats a whole number it does not list, as in "got 2", but reports
  // 1e19 as out of range.
  const Edge edges[] = {
      {"Probe", "count", "1e300", "an integer, got a number out of range"},
      {"Probe", "count", "-1e300", "an integer, got a number out of range"},
      {"Probe", "count", "1e19", "an integer, got a number out of range"},
      {"Probe", "count", "10000000000000000000", "an integer, got a number out of range"},
      {"Probe", "count", "-9223372036854775809", "an integer, got a number out of range"},
      {"Probe", "count", "2147483648", "an integer, got a number out of range"},
      {"Probe", "count", "-2147483649", "an integer, got a number out of range"},
      {"Probe", "count", "1e-300", "an integer, got a real with a fraction"},
      {"Probe", "mode", "2", "one of 0 (calm), 1 (angry), got 2"},
      {"Probe", "mode", "-1", "one of 0 (calm), 1 (angry), got -1"},
      {"Probe", "mode", "1e19", "one of 0 (calm), 1 (angry), got a number out of range"},
      {"Probe", "mode", "0.5", "one of 0 (calm), 1 (angry), got a real with a fraction"},
      {"Probe", "mode", "\"calm\"", "one of 0 (calm), 1 (angry), got text"},
      {"Label", "alignment", "7", "one of 0 (left), 1 (centre), 2 (right), got 7"},
      {"Image", "fill_method", "3", "one of 0 (horizontal), 1 (vertical), 2 (radial), got 3"},
  };
  for (const Edge& e : edges) {
    // For Probe, count and 1e300 this gives {"name": "B", "components": [{"type": "Probe",
    // "count": @1e300}]}]} after the prelude. The closing brackets end the component, its list,
    // the object, the object list and the scene, in that order.
    const std::string text = std::string(kPrelude) + R"({"name": "B", "components": [{"type": ")" +
                             e.component + R"(", ")" + e.field + "\": @" + e.value + "}]}]}";
    const std::string message =
        "field '" + std::string(e.field) + "' of " + e.component + " expects " + e.message;
    // The temporary BrokenCase holds plain pointers into text and message, which is sound because
    // both strings live until the end of the loop body, after the call has returned.
    expect_rejected({e.value, text.c_str(), message.c_str()}, text);
  }
}

// Mixes four kinds of fault, a field value, a reference, a repeated name and an unknown type, so
// the expected order can only come from their places in the file and not from the kind of check.
// It also shows that an early error does not hide later ones.
TEST_F(BrokenFiles, EveryErrorOfAFileIsListedInFileOrder) {
  // There is no '@' here: the positions below are counted by hand from this literal, including the
  // four leading spaces of its lines, so changing its layout means counting again.
  const std::string text = R"({"objects": [
    {"name": "A", "components": [{"type": "Probe", "count": "x", "target": "/Q"}]},
    {"name": "A", "components": [{"type": "Nope"}]}
  ]})";
  std::vector<ContentError> errors;
  EXPECT_FALSE(prepare_scene_text(text, "bad.json", dir.path(), registry, errors));
  ASSERT_EQ(errors.size(), 4u) << join_errors(errors);
  // Compares the full form, file:line:column: message, once; the other three errors are checked by
  // position alone.
  EXPECT_EQ(errors[0].text(), "bad.json:2:61: field 'count' of Probe expects an integer, got text");
  EXPECT_EQ(errors[1].pos, (SourcePos{2, 76}));  // the dangling '/Q'
  EXPECT_EQ(errors[2].pos, (SourcePos{3, 5}));   // the second 'A'
  EXPECT_EQ(errors[3].pos, (SourcePos{3, 43}));  // the unknown type
}

TEST_F(BrokenFiles, ARejectedSceneIsLoggedAsOneErrorAndBuildsNothing) {
  // Written to disk because load_scene takes a path. The file name without its extension is what
  // the log calls the scene, 'Broken'. Both objects hold a fault, on separate lines, so the log
  // entry has two positions to list.
  const auto file = dir.write("Broken.json", R"({"objects": [{"name": "A", "scale": "x"},
    {"name": "B", "components": [{"type": "Probe", "count": true}]}]})");
  World world;
  // Has to be attached before load_scene runs, or the entry would be missed.
  LogCapture log(world.log());
  EXPECT_FALSE(load_scene(world, registry, file));
  EXPECT_EQ(world.object_count(), 0u);
  // Both errors must share a single log entry, separated by line breaks inside its text, and not
  // become one entry each.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::error);
  EXPECT_EQ(log.lines()[0].text,
            "scene 'Broken' not loaded, 2 errors:\n" + file.string() +
                ":1:37: 'scale' must be [x, y, z] or a number, got text\n" + file.string() +
                ":2:61: field 'count' of Probe expects an integer, got a boolean");
}

TEST_F(BrokenFiles, PositionsCountCharactersAndSkipComments) {
  // "é" is two bytes, one column; comments take their lines and columns like any text.
  std::string text =
      "// a comment\n{ /* \"objects\": 1 */ \"objects\": [{\"name\": \"Été\", \"tag\": @1}]}";
  // The commented-out "objects": 1 would bring an error of its own if it were read as a key, so
  // the single error expected below also shows that comments are skipped.
  const SourcePos want = take_marker(text);
  std::vector<ContentError> errors;
  EXPECT_FALSE(prepare_scene_text(text, "bad.json", dir.path(), registry, errors));
  ASSERT_EQ(errors.size(), 1u) << join_errors(errors);
  EXPECT_EQ(errors[0].pos, want);
  // Pins the position to numbers as well: if take_marker and the loader both counted bytes, they
  // would still agree with each other. The two accented letters before the marker take two bytes
  // each, so a count in bytes would give column 59 instead of 57.
  EXPECT_EQ(want, (SourcePos{2, 57}));
}

TEST_F(BrokenFiles, PositionsOnOneLongLineCountCharacters) {
  // A minified file: every value on one line, past many multi-byte characters.
  std::string text = "{\"objects\": [";
  // The index keeps the names different, since repeated names at the top of the scene would add
  // errors. Each entry holds five two-byte letters, so after 300 entries a count in bytes would be
  // 1500 columns too far.
  for (int i = 0; i < 300; ++i)
    text +=
        "{\"name\": \"\u00e9t\u00e9" + std::to_string(i) + "\", \"tag\": \"\u00e9\u00e9\u00e9\"},";
  text += "{\"name\": \"Z\", \"tag\": @1}]}";
  const SourcePos want = take_marker(text);
  std::vector<ContentError> errors;
  EXPECT_FALSE(prepare_scene_text(text, "bad.json", dir.path(), registry, errors));
  ASSERT_EQ(errors.size(), 1u) << join_errors(errors);
  EXPECT_EQ(errors[0].pos, want);
  // Makes sure the text really is long, so that shortening the loop cannot quietly turn this into
  // a short-line test. The marker is at column 9825.
  EXPECT_GT(want.column, 5000);
}

TEST_F(BrokenFiles, AFileThatCannotBeReadIsNamed) {
  std::vector<ContentError> errors;
  // Uses prepare_scene, which reads the file itself, with a path that was never created in the
  // test's folder.
  EXPECT_FALSE(prepare_scene(dir.path() / "absent.json", registry, errors));
  ASSERT_EQ(errors.size(), 1u);
  // With no content there is no place to point at, so the text goes from the path straight to the
  // message, without a line or column.
  EXPECT_EQ(errors[0].text(), (dir.path() / "absent.json").string() + ": cannot read the file");
}

}  // namespace
}  // namespace sky
