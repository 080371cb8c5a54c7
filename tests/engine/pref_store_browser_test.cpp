// The store over the browser backend, run natively over a MemoryTextSlot: the same slot outlives
// a store as the page's storage outlives a reload.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/log/log.h"
#include "engine/store/browser_backend.h"
#include "engine/store/memory_text_slot.h"
#include "engine/store/pref_store.h"
#include "engine/store/save_text.h"

namespace sky {
namespace {

// The slot key that open_browser derives from the profile "pilot". Tests that plant or inspect
// text directly must use this exact key, or they look at an entry the store never touches.
constexpr const char* kKey = "skylance.save.pilot";

// Plants text as if an earlier run had left it. The ASSERT needs a function returning void, and on
// failure it leaves just this helper: the calling test is marked failed but goes on.
void put(MemoryTextSlot& slot, const std::string& key, const std::string& text) {
  std::string error;
  ASSERT_TRUE(slot.write(key, text, error)) << error;
}

// The representation of a float, for comparisons that == gets wrong: -0.0f == 0.0f is true, yet
// their bits are 0x80000000 and 0. Copying with memcpy avoids reading a float through an integer
// pointer.
uint32_t bits(float f) {
  uint32_t b = 0;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

// Each open() passes the same slot and log, so a second open() after the first store is destroyed
// acts as a page reload. A test that wants a blank browser puts a new slot into slot_.
class BrowserStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<PrefStore> open() { return PrefStore::open_browser("pilot", slot_, log_); }
  std::vector<std::string> lines(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& line : capture_.lines())
      if (line.level == level) out.push_back(line.text);
    return out;
  }
  // Gives the empty text both when nothing is stored under kKey and when an empty text is, so a
  // test that must tell these apart looks into texts() itself.
  std::string stored() const {
    auto it = slot_->texts().find(kKey);
    return it == slot_->texts().end() ? std::string() : it->second;
  }

  std::shared_ptr<MemoryTextSlot> slot_ = std::make_shared<MemoryTextSlot>();
  Log log_;
  // Declared after log_ because it is built from it; members are destroyed in reverse order, so
  // the capture also goes before the log does.
  LogCapture capture_{log_};
};

// ---- Values through a reload ------------------------------------------------------------------

using Written = std::variant<int, float, std::string>;
// The order of alternatives in Written matters: the test compares its index with that of the
// store's own variant, so integer, real and text must stay in this order.
struct RoundTrip {
  const char* shows;
  std::string key;
  Written value;
};

// What a JSON text could lose: real bits in decimal, bytes outside UTF-8, characters JSON escapes.
const RoundTrip round_trips[] = {
    {"lowest integer", "Low", std::numeric_limits<int32_t>::min()},
    {"highest integer", "High", std::numeric_limits<int32_t>::max()},
    {"real whose decimal needs nine digits", "Third", 1.0f / 3.0f},
    {"real with no exact decimal", "Sparkz", 0.1f},
    {"smallest normal real", "Normal", std::numeric_limits<float>::min()},
    {"smallest subnormal real", "Tiny", std::numeric_limits<float>::denorm_min()},
    {"most negative real", "Big", -std::numeric_limits<float>::max()},
    {"negative zero", "NegZero", -0.0f},
    {"text beyond the first plane", "ShipName0", std::string("Falcon \xF0\x9F\x9B\xA9")},
    {"text that is not UTF-8", "Bytes", std::string("\xFF\xFE ok \xC3")},
    {"text with a NUL, quotes and controls", "Nul", std::string("a\0\"b\\\n\t\x01", 8)},
    {"empty text", "Empty", std::string()},
    {"key that is not UTF-8", std::string("\xFF"), 5},
    {"key spelling another one's bytes", "ff", 6},
    {"key with JSON in it", "\"},\"version\":2,{\"", 7},
    {"empty key", "", 11},
};

// The first store lives in an inner scope so that it is gone before the second one opens; what the
// second finds can then have come from the slot alone.
TEST_F(BrowserStoreTest, EveryKindReadsBackExactlyAfterAReload) {
  {
    auto store = open();
    ASSERT_TRUE(store->persistent());
    for (const RoundTrip& c : round_trips) {
      // get_if gives null for the alternatives a variant does not hold, so exactly one of these
      // three setters runs for each row.
      if (const int* i = std::get_if<int>(&c.value)) store->set_int(c.key, *i);
      if (const float* f = std::get_if<float>(&c.value)) store->set_float(c.key, *f);
      if (const auto* s = std::get_if<std::string>(&c.value)) store->set_string(c.key, *s);
    }
    store->commit();
  }
  // Every storage keeps ASCII byte for byte.
  for (char c : stored()) ASSERT_TRUE(c >= 0x20 && c < 0x7F) << stored();

  auto store = open();
  // Catches keys that merge on the way: the single byte 0xFF is "ff" in hexadecimal, and the table
  // also has a key spelled "ff". Both must come back, giving 16 keys for 16 rows.
  EXPECT_EQ(store->keys().size(), std::size(round_trips));
  for (const RoundTrip& c : round_trips) {
    SCOPED_TRACE(c.shows);
    const std::optional<PrefStore::StoredValue> got = store->find(c.key);
    ASSERT_TRUE(got);
    // Must stop the test on a mismatch, since std::get below throws when the variant holds another
    // alternative.
    ASSERT_EQ(got->index(), c.value.index());
    if (const int* i = std::get_if<int>(&c.value)) {
      EXPECT_EQ(std::get<int32_t>(*got), *i);
    } else if (const float* f = std::get_if<float>(&c.value)) {
      // Compared by bits so that a negative zero that came back as plain zero fails.
      EXPECT_EQ(bits(std::get<float>(*got)), bits(*f));
    } else {
      EXPECT_EQ(std::get<std::string>(*got), std::get<std::string>(c.value));
    }
  }
  EXPECT_TRUE(lines(LogLevel::error).empty());
  EXPECT_TRUE(lines(LogLevel::warning).empty());
}

// Counts the slot's writes to tell a commit that wrote from one that found nothing to do. The
// expected text lists the keys in sorted order, not in the order they were set: ShipName0 was set
// last and comes first.
TEST_F(BrowserStoreTest, EachCommitWithChangesWritesTheWholeSaveAndCloseWritesWhatIsPending) {
  {
    auto store = open();
    store->set_float("Sparkz", 120.5f);
    store->set_int("Stars1", 3);
    store->commit();
    // Two changed keys cost one write, because a commit puts the whole save into a single text.
    EXPECT_EQ(slot_->writes(), 1u);
    store->commit();                     // nothing changed
    store->set_float("Sparkz", 120.5f);  // the value it holds
    store->commit();
    EXPECT_EQ(slot_->writes(), 1u);
    store->set_string("ShipName0", "Falcon");  // left for the close
  }
  // Checked after the scope ends, as the second write comes from the store's destructor.
  EXPECT_EQ(slot_->writes(), 2u);
  // The format other programs read (an exported save is this text).
  EXPECT_EQ(stored(), R"({"version":1,"prefs":{"ShipName0":{"kind":2,"value":"Falcon"},)"
                      R"("Sparkz":{"kind":1,"value":120.5},"Stars1":{"kind":0,"value":3}}})");
  auto store = open();
  EXPECT_EQ(store->get_string("ShipName0"), "Falcon");
  EXPECT_EQ(store->get_float("Sparkz"), 120.5f);
  EXPECT_EQ(store->get_int("Stars1"), 3);
}

TEST_F(BrowserStoreTest, DeleteAllEmptiesTheSave) {
  {
    auto store = open();
    store->set_float("Sparkz", 5.0f);
    store->set_int("FirstTime", 1);
    store->commit();
    store->delete_all();
    store->set_int("FirstTime", 1);  // the value it held before must still be written
    store->commit();
  }
  auto store = open();
  EXPECT_EQ(store->keys(), std::vector<std::string>{"FirstTime"});
  // Emptying the save does not remove its entry from the slot: a valid text with no prefs stays
  // behind, which a later open reads as an empty save and not as a damaged one.
  store->delete_all();
  store->commit();
  EXPECT_EQ(stored(), R"({"version":1,"prefs":{}})");
}

// A NaN or an infinity the game writes, and values edited beyond what their types hold, read back
// absent with one warning; they stay in the save until their key is written again.
TEST_F(BrowserStoreTest, ValuesTheirTypeCannotHoldReadAbsentAndStayUntilWrittenAgain) {
  // 1e300 is a fine JSON number but far above the largest float, about 3.4e38. 4294967296 is 2^32,
  // which would turn into 0 if it were simply cut to 32 bits.
  put(*slot_, kKey,
      R"({"version":1,"prefs":{"Sparkz":{"kind":1,"value":1e300},)"
      R"("Wide":{"kind":0,"value":4294967296},"Fine":{"kind":1,"value":2.5}}})");
  {
    auto store = open();
    // JSON has no spelling for these two, so their entries are saved without a number (null for
    // Gems) and count as unreadable at the next load.
    store->set_float("Gems", std::numeric_limits<float>::quiet_NaN());
    store->set_float("Inf", std::numeric_limits<float>::infinity());
    store->commit();
    // Taken after the commit, so the single warning also shows that writing the NaN and the
    // infinity logs none of its own; it names the two planted values.
    const std::vector<std::string> warnings = lines(LogLevel::warning);
    ASSERT_EQ(warnings.size(), 1u);
    for (const char* named :
         {"'skylance.save.pilot'", "2 keys hold values", "'Sparkz' (1e+300, beyond a 32-bit real)",
          "'Wide' (4294967296, beyond a 32-bit integer)"})
      EXPECT_NE(warnings[0].find(named), std::string::npos) << named << " in " << warnings[0];
  }
  // Cleared between the two stores so that the warnings counted below belong to the second load.
  capture_.clear();
  {
    auto store = open();
    EXPECT_EQ(store->keys(), std::vector<std::string>{"Fine"});
    EXPECT_EQ(store->get_float("Sparkz"), 0.0f);
    ASSERT_EQ(lines(LogLevel::warning).size(), 1u);
    // Two planted values plus the NaN and the infinity make four; none of them was dropped by the
    // first store's commit.
    EXPECT_NE(lines(LogLevel::warning)[0].find("4 keys hold values"), std::string::npos);
    EXPECT_NE(lines(LogLevel::warning)[0].find("'Gems' (null, no number)"), std::string::npos);
    // Writing one of the four replaces its entry, while Wide, which is not touched, must be
    // written out again with its number unchanged although the store cannot hold it.
    store->set_float("Sparkz", 7.0f);
    store->set_int("Stars1", 1);
  }
  EXPECT_NE(stored().find(R"("Wide":{"kind":0,"value":4294967296})"), std::string::npos);
  EXPECT_NE(stored().find(R"("Sparkz":{"kind":1,"value":7.0})"), std::string::npos);

  // A save of nothing but such values reads empty, and delete_all still empties it.
  put(*slot_, kKey, R"({"version":1,"prefs":{"Gems":{"kind":1,"value":null}}})");
  auto store = open();
  EXPECT_TRUE(store->keys().empty());
  // keys() is already empty here, so delete_all must count the hidden entries as something to
  // delete; otherwise the commit would see no change and leave the null in the save.
  store->delete_all();
  store->commit();
  EXPECT_EQ(stored(), R"({"version":1,"prefs":{}})");
}

// ---- A save that is not one ---------------------------------------------------------------------

struct DamagedText {
  const char* shows;
  std::string text;
  const char* reason;  // part of the logged error
};

// Positions count from 1: in the row with 'owner', the 25th character is the quote that opens that
// name. The last row gives one key in both forms, as 41 is the hexadecimal of "A"; "f" fails as
// bytes because it has a single digit.
const DamagedText damaged_texts[] = {
    {"not JSON", "Sparkz=5", "not JSON: syntax error"},
    {"cut short", R"({"version":1,"prefs":{"Sparkz":{"kind":1,"val)", "not JSON"},
    {"empty", "", "not JSON"},
    {"an array", "[1,2]", "not a save: an array instead of an object (line 1, column 1)"},
    {"another version", R"({"version":2,"prefs":{}})", "version 2, this store reads 1"},
    {"no version", R"({"prefs":{}})", "no version"},
    {"no prefs", R"({"version":1})", "no \"prefs\""},
    {"another program's member", R"({"version":1,"prefs":{},"owner":"x"})",
     "an unknown member 'owner' (line 1, column 25)"},
    {"an unknown kind", R"({"version":1,"prefs":{"A":{"kind":3,"value":1}}})",
     "key 'A': kind 3, where 0 (integer), 1 (real) or 2 (text) belongs"},
    {"text in an integer's entry", R"({"version":1,"prefs":{"A":{"kind":0,"value":"1"}}})",
     "key 'A' holds text as kind 0 (line 1, column 45)"},
    {"a real in an integer's entry", R"({"version":1,"prefs":{"A":{"kind":0,"value":1.5}}})",
     "key 'A' holds a real as kind 0"},
    {"an entry with no value", R"({"version":1,"prefs":{"A":{"kind":1}}})",
     "key 'A': an entry of kind 1 holds a \"value\""},
    {"bytes that are not hexadecimal", R"({"version":1,"prefs":{"A":{"kind":2,"hex":"f"}}})",
     "key 'A': \"hex\" is not bytes in hexadecimal"},
    {"a key given twice",
     R"({"version":1,"prefs":{"A":{"kind":0,"value":1},"A":{"kind":0,"value":2}}})",
     "key 'A' appears twice"},
    {"a key given in both forms",
     R"({"version":1,"prefs":{"A":{"kind":0,"value":1}},"hex_keys":{"41":{"kind":0,"value":2}}})",
     "hex key '41' is given twice"},
};

TEST_F(BrowserStoreTest, ADamagedSaveIsMovedAsideAndAnEmptyStoreStarts) {
  for (const DamagedText& c : damaged_texts) {
    SCOPED_TRACE(c.shows);
    // A new slot for each row, so that neither the moved text nor the fresh save of the row before
    // is found here.
    slot_ = std::make_shared<MemoryTextSlot>();
    put(*slot_, kKey, c.text);
    // Occupies the first name, so the move has to pick number 2 and must leave this text as it is.
    put(*slot_, std::string(kKey) + ".damaged-1", "an earlier one");
    capture_.clear();
    {
      auto store = open();
      EXPECT_TRUE(store->keys().empty());
      EXPECT_TRUE(store->persistent());
      const std::vector<std::string> errors = lines(LogLevel::error);
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
      EXPECT_NE(errors[0].find("moved it to 'skylance.save.pilot.damaged-2'"), std::string::npos)
          << errors[0];
      // Moving a damaged save aside is logged as an error but is no failure to save: the store
      // goes on writing under the original key.
      EXPECT_EQ(store->save_failures_reported(), 0);
      store->set_int("Stars1", 1);
    }
    EXPECT_EQ(slot_->texts().at(std::string(kKey) + ".damaged-2"), c.text);
    EXPECT_EQ(slot_->texts().at(std::string(kKey) + ".damaged-1"), "an earlier one");
    // Opens a further store for this one expression; it must find the save that the store above
    // wrote as it closed.
    EXPECT_EQ(open()->get_int("Stars1"), 1);
  }
}

// ---- Storage that fails
// --------------------------------------------------------------------------

TEST_F(BrowserStoreTest, FailingWritesAreReportedOnceAndTheGameGoesOnUntilTheyWorkAgain) {
  // One commit succeeds before the failures begin, so the error below marks a change from working
  // storage to failing storage.
  auto store = open();
  store->set_int("Stars1", 1);
  store->commit();
  slot_->fail_writes("QuotaExceededError: the quota has been exceeded");
  // The value differs at each tick, so each commit has something to write and fails anew: 100
  // failures must give one line.
  for (int tick = 1; tick <= 100; ++tick) {
    store->set_int("SurvivalScore", tick);
    store->commit();
  }
  const std::vector<std::string> errors = lines(LogLevel::error);
  ASSERT_EQ(errors.size(), 1u);
  // Comparing with 0 asks for more than the text being somewhere in the line: it has to start with
  // it.
  EXPECT_EQ(errors[0].find("progress will not be saved: QuotaExceededError"), 0u) << errors[0];
  EXPECT_EQ(store->save_failures_reported(), 1);
  EXPECT_TRUE(store->has_pending());
  EXPECT_EQ(store->get_int("SurvivalScore"), 100);  // played on in memory

  slot_->fail_writes(std::nullopt);
  // The next successful commit carries what the failed ones could not write, so SurvivalScore
  // reaches the slot along with Stars2.
  store->set_int("Stars2", 2);
  store->commit();
  EXPECT_FALSE(store->has_pending());
  EXPECT_TRUE(capture_.contains(LogLevel::info,
                                "progress is saved again (browser save 'skylance.save.pilot')"));
  EXPECT_EQ(lines(LogLevel::error).size(), 1u);
  // Opened while the first store is still alive, so the values must have been written by the
  // commit and not by the destructor.
  auto reloaded = PrefStore::open_browser("pilot", slot_, log_);
  EXPECT_EQ(reloaded->get_int("SurvivalScore"), 100);
  EXPECT_EQ(reloaded->get_int("Stars2"), 2);
}

// Storage that cannot be read, or a damaged save that cannot be moved, is never written over.
TEST_F(BrowserStoreTest, StorageThatCannotBeReadOrADamagedSaveThatCannotMoveIsLeftAlone) {
  struct Case {
    const char* shows;
    // A plain function pointer is enough because the lambdas in the table capture nothing; each
    // receives the slot of its own case.
    void (*fail)(MemoryTextSlot&);
    const char* reason;
  };
  const Case cases[] = {
      {"storage disabled", [](MemoryTextSlot& s) { s.fail_reads("SecurityError: denied"); },
       "cannot read browser save 'skylance.save.pilot': SecurityError: denied"},
      {"damaged and storage full",
       [](MemoryTextSlot& s) { s.fail_writes("QuotaExceededError: full"); },
       "is damaged (not JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    slot_ = std::make_shared<MemoryTextSlot>();
    put(*slot_, kKey, "{");  // damaged, for the second case; unseen in the first
    // Must follow the put above, which would itself fail once writes are refused.
    c.fail(*slot_);
    capture_.clear();
    {
      auto store = open();
      EXPECT_FALSE(store->persistent());
      const std::vector<std::string> errors = lines(LogLevel::error);
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
      EXPECT_NE(errors[0].find("progress will not be saved"), std::string::npos) << errors[0];
      EXPECT_EQ(store->save_failures_reported(), 1);
      store->set_int("Stars1", 1);
      store->commit();
      EXPECT_EQ(store->get_int("Stars1"), 1);
      // The slot works again before the store is destroyed. A write attempted at close would
      // therefore succeed and show up below, so the checks test that the store holds back, not
      // that the slot refuses.
      slot_->fail_reads(std::nullopt);
      slot_->fail_writes(std::nullopt);
    }
    // One entry means that no copy under a ".damaged-" name was left either.
    EXPECT_EQ(slot_->texts().size(), 1u);
    EXPECT_EQ(slot_->texts().at(kKey), "{");
  }
}

}  // namespace
}  // namespace sky
