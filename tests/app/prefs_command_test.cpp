// `skylance prefs` on a temp save file: set, get, dump and reset, and the mistakes it refuses.

#include "app_test_support.h"

namespace {

using namespace app_test;

TEST(PrefsCommand, SetGetDumpAndResetRoundTrip) {
  TempDir dir;
  // The prefix ends in a space, so each action can be appended directly. --save stands before the
  // action here; the last get below puts it after its KEY, and both orders must work.
  const std::string prefs = "prefs --save " + dir.arg("profile.db") + " ";
  // Sparkz is set twice, 12.5 and then 120, so the later value must replace the earlier one and
  // the save ends with three keys, not four. The shell strips the single quotes around 'Sky Hawk',
  // which makes the two words one VALUE.
  for (const char* set : {"set Sparkz float 12.5", "set Stars1 int -3",
                          "set ShipName0 text 'Sky Hawk'", "set Sparkz float 120"}) {
    const Result r = skylance(prefs + set);
    EXPECT_EQ(r.status, 0) << set << ": " << r.output;
  }
  // get prints the bare value and a newline: no type, no quotes around a text, and a whole float
  // without a decimal point.
  EXPECT_EQ(skylance(prefs + "get Sparkz").output, "120\n");
  EXPECT_EQ(skylance(prefs + "get Stars1").output, "-3\n");
  EXPECT_EQ(skylance(prefs + "get ShipName0").output, "Sky Hawk\n");
  EXPECT_EQ(skylance("prefs get Stars1 --save " + dir.arg("profile.db")).output, "-3\n");

  // dump lists the keys in sorted order, not in the order they were set, and puts a text in quotes
  // so that its spaces stay readable.
  EXPECT_EQ(skylance(prefs + "dump").output,
            "ShipName0 text \"Sky Hawk\"\nSparkz float 120\nStars1 int -3\n");
  // With exceptions off, output that is not JSON parses to a discarded value. The comparison below
  // then fails with a message instead of ending the test with a throw.
  const nlohmann::json j =
      nlohmann::json::parse(skylance(prefs + "dump --json").output, nullptr, false);
  EXPECT_EQ(j, (nlohmann::json{{"ShipName0", {{"type", "text"}, {"value", "Sky Hawk"}}},
                               {"Sparkz", {{"type", "float"}, {"value", 120.0}}},
                               {"Stars1", {{"type", "int"}, {"value", -3}}}}));

  // The count and the sorted key names are checked as two pieces because the path of the temp save
  // stands between them and differs from run to run.
  const Result reset = skylance(prefs + "reset");
  EXPECT_EQ(reset.status, 0) << reset.output;
  EXPECT_TRUE(has(reset, "removed 3 keys from")) << reset.output;
  EXPECT_TRUE(has(reset, ": ShipName0 Sparkz Stars1\n")) << reset.output;
  EXPECT_EQ(skylance(prefs + "dump").output, "");
  // Resetting a save that is already empty gets a message of its own, not a count of 0.
  EXPECT_TRUE(has(skylance(prefs + "reset"), "holds no keys: nothing removed"));
}

TEST(PrefsCommand, LookingAtAMissingSaveCreatesNone) {
  TempDir dir;
  const std::string prefs = "prefs --save " + dir.arg("none.db") + " ";
  // dump and reset have nothing to do without a save and succeed with status 0, but get cannot
  // give the value it was asked for and ends with 1.
  const Result dump = skylance(prefs + "dump");
  EXPECT_EQ(dump.status, 0) << dump.output;
  EXPECT_TRUE(has(dump, "no save file at")) << dump.output;
  EXPECT_EQ(skylance(prefs + "get Sparkz").status, 1);
  EXPECT_EQ(skylance(prefs + "reset").status, 0);
  // Checked after all three commands, so none of them, reset included, may have created the file
  // by opening it.
  EXPECT_FALSE(fs::exists(dir.file("none.db")));
}

TEST(PrefsCommand, WithoutASavePathItUsesTheDefaultSaveFile) {
  TempDir dir;
  // The variable has to stand before the binary in the shell line, so this test builds the whole
  // line itself. Pointing XDG_DATA_HOME at the temp folder also keeps the test away from the
  // user's own save.
  const std::string env = "XDG_DATA_HOME=" + dir.arg() + " ";
  const std::string command = std::string("'") + SKYLANCE_BINARY + "' prefs ";
  // ASSERT, because the check of the file below means nothing if the set itself failed.
  ASSERT_EQ(std::system((env + command + "set Gems float 3 >/dev/null 2>&1").c_str()), 0);
  EXPECT_TRUE(fs::exists(dir.file("skylance/default.db")));
}

TEST(PrefsCommand, ADamagedSaveIsMovedAsideAndTheCommandFails) {
  TempDir dir;
  // Plain text in place of a database. Even dump, which only reads, moves such a file aside; the
  // old bytes stay available under the name with the -1 suffix.
  dir.write("profile.db", "not a database at all");
  const Result r = skylance("prefs --save " + dir.arg("profile.db") + " dump");
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_TRUE(has(r, "is damaged")) << r.output;
  EXPECT_TRUE(fs::exists(dir.file("profile.db.damaged-1")));
}

// Keys and texts are whatever bytes a save holds; printing them must not stop at one that is not
// UTF-8. The shell's printf makes the bytes: \377 is 0xff, \342\234 a cut-off three-byte one.
TEST(PrefsCommand, TextsThatAreNotUtf8AreDumpedEscaped) {
  TempDir dir;
  const std::string prefs = "prefs --save " + dir.arg("profile.db") + " ";
  // C++ turns the doubled backslash into one, and printf in the shell then makes the byte 0xff.
  // The escaped double quotes keep the result a single argument.
  ASSERT_EQ(skylance(prefs + "set LastCount text \"$(printf '\\377')\"").status, 0);
  ASSERT_EQ(
      skylance(prefs + "set \"K$(printf '\\303')\" text \"\\\"$(printf 'ok \\342\\234')\"").status,
      0);

  // The second set stored the key K followed by 0xc3, and a text that starts with a double quote.
  // dump writes each stray byte as \x and two hex digits and the quote as \", and it leaves the
  // key without quotes.
  const Result lines = skylance(prefs + "dump");
  EXPECT_EQ(lines.status, 0) << lines.output;
  EXPECT_EQ(lines.output, "K\\xc3 text \"\\\"ok \\xe2\\x9c\"\nLastCount text \"\\xff\"\n");

  const Result json = skylance(prefs + "dump --json", true);
  EXPECT_EQ(json.status, 0) << json.output;
  // After parsing, the escapes are ordinary characters: "K\\xc3" is the five characters K, \, x,
  // c, 3. The quote in the text is bare again, since its backslash belonged to the JSON. The
  // parser rejects bytes that are not UTF-8, so a successful parse also shows that none were
  // printed raw.
  EXPECT_EQ(nlohmann::json::parse(json.output, nullptr, false),
            (nlohmann::json{{"K\\xc3", {{"type", "text"}, {"value", "\"ok \\xe2\\x9c"}}},
                            {"LastCount", {{"type", "text"}, {"value", "\\xff"}}}}));
}

// The game reads a key with its one type and takes any other as absent: "Sparkz" written as an
// int would show a balance of 0.
TEST(PrefsCommand, AKeyTheGameSavesTakesOnlyItsOwnTypeUnlessForced) {
  TempDir dir;
  const std::string prefs = "prefs --save " + dir.arg("profile.db") + " ";
  // The refused rows come first and the accepted ones after them, on one shared save. The names
  // are matched whole: Stars3 and Stars-1 are the game's, while Stars03, with its leading zero,
  // Stars without a number and SparkzBonus are not and take any type. The empty message of an
  // accepted row is found in any output, so there the status decides.
  const struct {
    const char* set;
    int status;
    const char* message;
  } cases[] = {
      {"set Sparkz int 1000", 2,
       "the game saves 'Sparkz' as a float and reads an int there as absent; give float, or "
       "--force to write int anyway"},
      {"set Stars3 float 2", 2, "the game saves 'Stars3' as an int"},
      {"set Stars-1 text x", 2, "the game saves 'Stars-1' as an int"},
      {"set PlayerAbility12 int 5", 2, "'PlayerAbility12' as a float"},
      {"set ShipName0 float 1", 2, "'ShipName0' as a text"},
      {"set LastCount int 0", 2, "'LastCount' as a text"},
      // Right types, and names the game never reads, are written as given.
      {"set Sparkz float 1000", 0, ""},
      {"set Stars3 int 2", 0, ""},
      {"set Stars03 float 2", 0, ""},
      {"set SparkzBonus int 1", 0, ""},
      {"set Stars text x", 0, ""},
      {"set Gems int 7 --force", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    const Result r = skylance(prefs + c.set);
    EXPECT_EQ(r.status, c.status) << r.output;
    EXPECT_TRUE(has(r, c.message)) << r.output;
  }
  // The six accepted rows and nothing else: Stars3 holds the int 2, not the refused float, and
  // ShipName0, LastCount, Stars-1 and PlayerAbility12 are absent. Gems is an int only because of
  // --force. The order is by bytes, which puts Stars03 before Stars3.
  EXPECT_EQ(skylance(prefs + "dump").output,
            "Gems int 7\nSparkz float 1000\nSparkzBonus int 1\nStars text \"x\"\nStars03 float "
            "2\nStars3 int 2\n");
}

TEST(PrefsCommand, MistakesAreRefusedAndNothingIsWritten) {
  TempDir dir;
  const std::string prefs = "prefs --save " + dir.arg("profile.db") + " ";
  // A known value to watch: several rows below try to overwrite Stars1, and the dump at the end
  // must still show 2.
  ASSERT_EQ(skylance(prefs + "set Stars1 int 2").status, 0);
  // Numbers must be complete and fit their type: 99999999999 is more than a 32-bit int holds, 1e50
  // is past the largest float (about 3.4e38), and hexadecimal is not accepted. A malformed command
  // ends with 2, but "get Missing" is well formed and merely finds no key, so it ends with 1.
  const struct {
    const char* args;
    int status;
    const char* message;
  } cases[] = {
      {"set Stars1 int abc", 2, "'abc' is not an int"},
      {"set Stars1 int 2.5", 2, "is not an int"},
      {"set Stars1 int 99999999999", 2, "is not an int"},
      {"set Sparkz float nan", 2, "'nan' is not a float"},
      {"set Sparkz float inf", 2, "is not a float"},
      {"set Sparkz float 1e50", 2, "is not a float"},
      {"set Sparkz float 0x10", 2, "is not a float"},
      {"set Sparkz double 1", 2, "TYPE"},
      {"set Sparkz float", 2, "VALUE"},
      {"get", 2, "KEY"},
      {"get Missing", 1, "no key 'Missing'"},
      {"forget", 2,
       "unknown prefs action 'forget' (actions: dump, get, set, reset, export, import)"},
      {"", 2, "no prefs action given"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const Result r = skylance(prefs + c.args);
    EXPECT_EQ(r.status, c.status) << r.output;
    EXPECT_TRUE(has(r, c.message)) << r.output;
  }
  EXPECT_EQ(skylance(prefs + "dump").output, "Stars1 int 2\n");
}

// A save moves between machines and the page as the browser's JSON text: exported from one save
// file and imported into another, which holds the same keys afterwards and nothing else.
TEST(PrefsCommand, ExportAndImportMoveASaveAsTheBrowsersText) {
  TempDir dir;
  const std::string from = "prefs --save " + dir.arg("from.db") + " ";
  const std::string into = "prefs --save " + dir.arg("into.db") + " ";
  for (const char* set : {"set Sparkz float 0.1", "set Stars1 int -3", "set ShipName0 text Falcon"})
    ASSERT_EQ(skylance(from + set).status, 0) << set;
  // A key that the exported save lacks. It must be gone after the import, which shows that
  // importing replaces the contents and does not merge into them.
  ASSERT_EQ(skylance(into + "set Gems float 9").status, 0);

  const Result exported = skylance(from + "export " + dir.arg("save.json"));
  EXPECT_EQ(exported.status, 0) << exported.output;
  EXPECT_TRUE(has(exported, "exported 3 keys from")) << exported.output;
  std::ifstream file(dir.file("save.json"));
  // The extra parentheses around the first iterator keep the compiler from reading this line as
  // the declaration of a function.
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The text is compared byte for byte, with sorted keys and a final newline. kind is 0 for an
  // int, 1 for a float and 2 for a text. 0.1 is stored as a float, and widened to a double it
  // reads 0.10000000149011612.
  EXPECT_EQ(text,
            R"({"version":1,"prefs":{"ShipName0":{"kind":2,"value":"Falcon"},)"
            R"("Sparkz":{"kind":1,"value":0.10000000149011612},"Stars1":{"kind":0,"value":-3}}})"
            "\n");

  const Result imported = skylance(into + "import " + dir.arg("save.json"));
  EXPECT_EQ(imported.status, 0) << imported.output;
  EXPECT_TRUE(has(imported, "imported 3 keys from")) << imported.output;
  EXPECT_TRUE(has(imported, "replacing the 1 it held")) << imported.output;
  // Equal dumps cover keys, types and values at once. The long decimal in the file must also come
  // back as the same float, which get prints as 0.1 again.
  EXPECT_EQ(skylance(into + "dump").output, skylance(from + "dump").output);
  EXPECT_EQ(skylance(into + "get Sparkz").output, "0.1\n");

  // A page's save with a text and a key that are not UTF-8, and a value no type holds.
  dir.write(
      "page.json",
      R"({"version":1,"prefs":{"Gems":{"kind":1,"value":null},"LastCount":{"kind":2,"hex":"ff"}},)"
      R"("hex_keys":{"4bc3":{"kind":0,"value":4}}})");
  // One unusable value does not fail the import: Gems is named in a warning and left out, and the
  // rest goes in. The hex forms carry raw bytes, "ff" for the text and "4bc3" for the key K
  // followed by 0xc3.
  const Result page = skylance(into + "import " + dir.arg("page.json"));
  EXPECT_EQ(page.status, 0) << page.output;
  EXPECT_TRUE(has(page, "1 key holds a value the game cannot use")) << page.output;
  EXPECT_TRUE(has(page, "'Gems' (null, no number); they are not imported")) << page.output;
  // The keys of the first import are gone too, so each import starts from an empty set.
  EXPECT_EQ(skylance(into + "dump").output, "K\\xc3 int 4\nLastCount text \"\\xff\"\n");
}

TEST(PrefsCommand, AFileThatIsNotASaveIsRefusedAndChangesNothing) {
  TempDir dir;
  const std::string prefs = "prefs --save " + dir.arg("profile.db") + " ";
  ASSERT_EQ(skylance(prefs + "set Stars1 int 2").status, 0);
  // The text "two" contradicts kind 0, an int. The column 50 expected below is the opening quote
  // of that value.
  dir.write("scores.json", R"({"version":1,"prefs":{"Stars1":{"kind":0,"value":"two"}}})");
  dir.write("newer.json", R"({"version":2,"prefs":{}})");
  dir.write("notes.txt", "Stars1 = 5");
  const struct {
    std::string args;
    const char* message;
  } cases[] = {
      {"import " + dir.arg("scores.json"),
       "scores.json' is not a save: key 'Stars1' holds text as kind 0 (line 1, column 50)"},
      {"import " + dir.arg("newer.json"), "is not a save: version 2, this store reads 1"},
      {"import " + dir.arg("notes.txt"), "notes.txt' is not a save: not JSON: syntax error"},
      {"import " + dir.arg("absent.json"), "no file at '"},
      {"import " + dir.arg(), "': not a regular file (a folder)"},
      {"export " + dir.arg("no/such/folder/save.json"), "cannot write '"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const Result r = skylance(prefs + c.args);
    // The arguments are well formed and only the files are at fault, so the status is 1 and not
    // the 2 of a wrong command.
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_TRUE(has(r, c.message)) << r.output;
  }
  // The refused imports must leave the old key in place, so a file has to be checked before the
  // save is emptied.
  EXPECT_EQ(skylance(prefs + "dump").output, "Stars1 int 2\n");
  // Unlike dump, an export from a missing save is an error. It must leave neither an empty JSON
  // file nor a new save behind.
  const Result none =
      skylance("prefs --save " + dir.arg("none.db") + " export " + dir.arg("x.json"));
  EXPECT_EQ(none.status, 1) << none.output;
  EXPECT_FALSE(fs::exists(dir.file("x.json")));
  EXPECT_FALSE(fs::exists(dir.file("none.db")));
}

}  // namespace
