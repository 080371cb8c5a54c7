/*
 * Runs the preference store against real SQLite files in a temporary folder, and checks both what
 * its getters return and what ends up on disk. Values are set on a store, reach the file at a
 * commit or when the store is destroyed, and are then read by a new store or by a separate raw
 * connection. Most tests therefore close a store by ending a scope before they look again. Tables
 * of cases drive the value, damage and file-change tests, and a log capture shared through the
 * fixture is cleared between steps so that lines can be counted exactly. The last tests check how
 * the default path follows the environment.
 */
#include "engine/store/pref_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <thread>
#include <variant>

#include "engine/log/log.h"
#include "engine/store/save_file.h"
#include "engine/store/wal_checkpointer.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, with no error of its own.
std::string read_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces whatever the file held. The stream is closed on return, so the bytes are in the file
// when the caller opens it with something else.
void write_bytes(const fs::path& p, std::string_view bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A second connection straight to the file, as another program (or the next launch) sees it.
class RawDb {
 public:
  // sqlite3_open creates a database that does not exist yet, which the fixtures that build a
  // foreign database from nothing rely on.
  explicit RawDb(const fs::path& p) { EXPECT_EQ(sqlite3_open(p.c_str(), &db_), SQLITE_OK); }
  // When this is the last connection to a file in WAL mode, closing it moves the log into the
  // database and deletes the log. Fixtures that edit a closed save depend on this to end up with
  // one plain file.
  ~RawDb() { sqlite3_close(db_); }
  void exec(const char* sql) {
    ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }
  // A query that yields no row gives an empty text, on which std::stoll throws, so the test fails
  // instead of taking the count for 0.
  int64_t count(const char* sql) { return std::stoll(text(sql)); }
  // The first column of the first row as text, or the empty string when the statement does not
  // compile or yields no row.
  std::string text(const char* sql) {
    sqlite3_stmt* s = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
      out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    // Needed on each path: a statement left open would keep sqlite3_close from closing the
    // connection. Finalizing the null pointer left by a failed prepare does nothing.
    sqlite3_finalize(s);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Gives each test a folder named after the test and the process, so that test programs running
// side by side do not share files.
class PrefStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        std::string("skylance-pref-") + info->name() + "-" + std::to_string(getpid());
    // GoogleTest puts slashes into the names of parameterized tests; left in, they would turn the
    // name into nested folders.
    for (char& c : name)
      if (c == '/') c = '_';
    dir_ = fs::temp_directory_path() / name;
    // A run that was killed may have left a folder of the same name behind, since process numbers
    // are used again.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::unique_ptr<PrefStore> open(const fs::path& p) { return PrefStore::open(p, log_); }
  std::vector<std::string> errors() const {
    std::vector<std::string> out;
    for (const auto& line : capture_.lines())
      if (line.level == LogLevel::error) out.push_back(line.text);
    return out;
  }

  fs::path dir_;
  Log log_;
  // Comes after log_, on which it is built, so that it is also destroyed before it.
  LogCapture capture_{log_};
};

// ---- Values ---------------------------------------------------------------------------------

using Written = std::variant<int, float, std::string>;
// The key is a std::string and not a C string, so it is compared by its full length; the value's
// alternative decides which setter and which getter a case uses.
struct ValueCase {
  const char* shows;
  std::string key;
  Written value;
};

// The keys must stay distinct, because tests compare the number of keys with the number of rows.
// The infinity and the NaN hold while a store is open but read as absent from a file, so the
// reopen test treats them apart. The text with a NUL gives its length, as it would otherwise end
// after "a".
const ValueCase value_cases[] = {
    {"plain integer", "Stars3", 3},
    {"lowest integer", "IntMin", std::numeric_limits<int32_t>::min()},
    {"highest integer", "IntMax", std::numeric_limits<int32_t>::max()},
    {"real with no exact decimal", "Sparkz", 0.1f},
    {"smallest subnormal real", "Tiny", std::numeric_limits<float>::denorm_min()},
    {"largest real", "Big", std::numeric_limits<float>::max()},
    {"negative zero", "NegZero", -0.0f},
    {"infinity", "Inf", -std::numeric_limits<float>::infinity()},
    {"not a number", "NaN", std::numeric_limits<float>::quiet_NaN()},
    {"text beyond ASCII", "ShipName0", std::string("Falcon \xE2\x9C\x88")},
    {"empty text", "Empty", std::string()},
    {"text with a NUL", "Nul", std::string("a\0b", 3)},
    {"key with SQL in it", "'); DELETE FROM prefs; --", 7},
    {"empty key", "", 11},
};

// Asserts `store` holds exactly `c.value` under `c.key`, and reads of the other types give their
// absent values.
void expect_holds(const PrefStore& store, const ValueCase& c) {
  SCOPED_TRACE(c.shows);
  // All three getters are called for each case: the one matching the value must return it, and the
  // other two must return 0, 0.0 or the empty text.
  if (const int* i = std::get_if<int>(&c.value)) {
    EXPECT_EQ(store.get_int(c.key), *i);
  } else {
    EXPECT_EQ(store.get_int(c.key), 0);
  }
  if (const float* f = std::get_if<float>(&c.value)) {
    float got = store.get_float(c.key);
    // A NaN is unequal even to itself, so it is asked for as such and its exact bits are left
    // open. Other reals are compared by bits, which tells -0.0 from 0.0.
    if (std::isnan(*f))
      EXPECT_TRUE(std::isnan(got));
    else
      EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(*f)) << got;
  } else {
    // Comparing with zero bits also refuses a negative zero as the absent value.
    EXPECT_EQ(std::bit_cast<uint32_t>(store.get_float(c.key)), 0u);
  }
  if (const std::string* s = std::get_if<std::string>(&c.value)) {
    EXPECT_EQ(store.get_string(c.key), *s);
  } else {
    EXPECT_EQ(store.get_string(c.key), "");
  }
}

// A variant holds one alternative at a time, so one setter runs and the key gets the type of the
// case.
void write(PrefStore& store, const std::string& key, const Written& value) {
  if (const int* i = std::get_if<int>(&value)) store.set_int(key, *i);
  if (const float* f = std::get_if<float>(&value)) store.set_float(key, *f);
  if (const std::string* s = std::get_if<std::string>(&value)) store.set_string(key, *s);
}

TEST_F(PrefStoreTest, AbsentKeysReadZeroZeroAndEmpty) {
  auto store = PrefStore::open_in_memory(log_);
  EXPECT_EQ(store->get_int("FirstTime"), 0);
  EXPECT_EQ(store->get_float("Sparkz"), 0.0f);
  EXPECT_EQ(store->get_string("LastCount"), "");
  EXPECT_TRUE(store->keys().empty());
  EXPECT_FALSE(store->persistent());
}

TEST_F(PrefStoreTest, ValuesReadBackExactlyAndOtherTypesReadAbsent) {
  auto store = PrefStore::open_in_memory(log_);
  // All cases are written before the first is checked, so that a write that disturbs another key
  // shows up.
  for (const auto& c : value_cases) write(*store, c.key, c.value);
  for (const auto& c : value_cases) expect_holds(*store, c);
  EXPECT_EQ(store->keys().size(), std::size(value_cases));
  EXPECT_TRUE(errors().empty());
}

TEST_F(PrefStoreTest, WritingAnotherTypeReplacesTheValueAndItsType) {
  auto store = PrefStore::open_in_memory(log_);
  store->set_int("PlayerLevel0", 4);
  store->set_float("PlayerLevel0", 2.5f);
  // Besides the new value this checks that get_int no longer gives the old 4: a key has one type
  // at a time.
  expect_holds(*store, {"int replaced by real", "PlayerLevel0", 2.5f});
  store->set_string("PlayerLevel0", "max");
  expect_holds(*store, {"real replaced by text", "PlayerLevel0", std::string("max")});
  EXPECT_EQ(store->keys(), std::vector<std::string>{"PlayerLevel0"});
}

// ---- Persistence ----------------------------------------------------------------------------

TEST_F(PrefStoreTest, CommittedAndPendingWritesSurviveReopen) {
  // Two levels of folders are missing, so opening has to create them before SQLite can create the
  // file.
  const fs::path path = dir_ / "profiles" / "pilot" / "save.db";  // folders do not exist yet
  {
    auto store = open(path);
    ASSERT_TRUE(store->persistent());
    EXPECT_EQ(store->path(), path);
    for (const auto& c : value_cases) write(*store, c.key, c.value);
    store->commit();
    // Left pending: the destructor must commit these, including a change of type.
    store->set_string("Stars3", "three");
    store->set_float("Sparkz", 250.75f);
    store->set_int("Added", 9);
  }
  auto store = open(path);
  for (const auto& c : value_cases) {
    // These two were overwritten after the commit and are checked below with their later values.
    if (c.key == "Stars3" || c.key == "Sparkz") continue;
    // No number is a damaged value once saved: the key reads absent (see the damaged values).
    const float* f = std::get_if<float>(&c.value);
    // A case holding integer 0 expects 0, 0.0 and the empty text from the three getters, which is
    // just what an absent key gives, so it serves here as the check for absence.
    if (f && !std::isfinite(*f))
      expect_holds(*store, {c.shows, c.key, 0});
    else
      expect_holds(*store, c);
  }
  expect_holds(*store, {"pending type change", "Stars3", std::string("three")});
  expect_holds(*store, {"pending overwrite", "Sparkz", 250.75f});
  expect_holds(*store, {"pending new key", "Added", 9});
  // One key was added, and the infinity and the NaN no longer count: 14 + 1 - 2 = 13.
  EXPECT_EQ(store->keys().size(), std::size(value_cases) + 1 - 2);
  EXPECT_TRUE(errors().empty());
}

TEST_F(PrefStoreTest, DeleteAllEmptiesTheStoreAndTheFile) {
  const fs::path path = dir_ / "save.db";
  {
    auto store = open(path);
    store->set_float("Sparkz", 5.0f);
    store->set_int("FirstTime", 1);
    store->set_string("ShipName0", "Falcon");
    store->commit();
    // Deletes keys that are already in the file. The deletion and the write after it are both
    // still pending when the scope ends, so the closing commit must apply them in that order.
    store->delete_all();
    EXPECT_TRUE(store->keys().empty());
    EXPECT_EQ(store->get_float("Sparkz"), 0.0f);
    // Rewriting the value a key held before the delete must still reach the file.
    store->set_float("Sparkz", 5.0f);
  }
  auto store = open(path);
  EXPECT_EQ(store->keys(), std::vector<std::string>{"Sparkz"});
  EXPECT_EQ(store->get_float("Sparkz"), 5.0f);
  EXPECT_EQ(store->get_int("FirstTime"), 0);
}

TEST_F(PrefStoreTest, CommitWritesAllChangesInOneGoAndNothingWhenUnchanged) {
  const fs::path path = dir_ / "save.db";
  auto store = open(path);
  // The raw connection sees what has been committed to the file and nothing of what the store
  // holds in memory, so it can tell the two apart.
  RawDb raw(path);
  EXPECT_EQ(raw.text("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(raw.count("PRAGMA user_version"), PrefStore::schema_version);

  store->set_float("Sparkz", 10.0f);
  store->set_int("Stars1", 2);
  EXPECT_EQ(store->get_float("Sparkz"), 10.0f);  // visible to reads at once
  // The new values are readable through the store but have not reached the table: setters change
  // memory, and commit writes.
  EXPECT_EQ(raw.count("SELECT count(*) FROM prefs"), 0);
  store->commit();
  EXPECT_EQ(raw.count("SELECT count(*) FROM prefs"), 2);
  EXPECT_EQ(raw.text("SELECT value FROM prefs WHERE key = 'Stars1'"), "2");

  // Writing the values it already holds, then committing, must not touch the file.
  std::string version = raw.text("PRAGMA data_version");
  store->set_float("Sparkz", 10.0f);
  store->set_int("Stars1", 2);
  store->commit();
  store->commit();
  // SQLite changes data_version on a connection when another connection has committed to the file.
  // An equal number therefore proves that neither commit wrote, which comparing the rows could not
  // show.
  EXPECT_EQ(raw.text("PRAGMA data_version"), version);
}

TEST_F(PrefStoreTest, FailedCommitKeepsChangesAndRetries) {
  const fs::path path = dir_ / "save.db";
  auto store = open(path);
  RawDb raw(path);
  // BEGIN IMMEDIATE takes the write lock without changing anything, so the store can still read
  // but its commits fail until the ROLLBACK.
  raw.exec("BEGIN IMMEDIATE");  // another writer holds the lock
  store->set_float("Sparkz", 42.0f);
  store->commit();
  store->commit();
  ASSERT_EQ(errors().size(), 1u) << "one error for a run of failed commits";
  EXPECT_NE(errors()[0].find(path.string()), std::string::npos) << errors()[0];
  raw.exec("ROLLBACK");

  // Nothing is set between the failed commits and this one, so the value can reach the file only
  // if the store kept it pending.
  store->commit();
  // SQLite turns a real into text with a decimal point, so "42.0" also shows that the value was
  // stored as a real and not as an integer.
  EXPECT_EQ(raw.text("SELECT value FROM prefs WHERE key = 'Sparkz'"), "42.0");
  EXPECT_EQ(errors().size(), 1u);
}

// A survival run writes every frame. Without checkpoints that restart it the log would hold every
// one of these commits (about 50 MB); the bound asserted leaves room for a slow disk.
TEST_F(PrefStoreTest, CommittingEveryTickKeepsTheLogShortAndLosesNothing) {
  const fs::path path = dir_ / "save.db";
  // Together with its key this fills most of a 4096-byte page, so each tick puts a good amount
  // into the log.
  const std::string filler(3000, 'f');
  constexpr int ticks = 6000;
  uintmax_t largest_log = 0;
  {
    auto store = open(path);
    for (int tick = 1; tick <= ticks; ++tick) {
      store->set_int("SurvivalScore", tick);
      // Just 40 keys are rewritten in turn, so the database itself stays small while the amount
      // written keeps growing.
      store->set_string("Filler" + std::to_string(tick % 40), filler + std::to_string(tick));
      store->commit();
      // The size has to be taken while the store is open, because closing it removes the log.
      // Twelve samples are taken over the run.
      if (tick % 500 == 0)
        largest_log = std::max(largest_log, fs::file_size(path.string() + "-wal"));
    }
  }
  // 16u << 20 is 16 MiB, against the roughly 50 MB that a log without restarts would reach.
  EXPECT_LT(largest_log, 16u << 20);
  auto store = open(path);
  EXPECT_EQ(store->get_int("SurvivalScore"), ticks);
  // Filler0 is written at multiples of 40, and 6000 is one (150 * 40), so its last value carries
  // the final tick. A new tick count must stay a multiple of 40 for this to hold.
  EXPECT_EQ(store->get_string("Filler0"), filler + std::to_string(ticks));
  EXPECT_TRUE(errors().empty());
}

// The log is made its full length before the first commit so that commits write over blocks it
// owns; the zeros past its frames must be no frames to a recovery that finds the log after a
// crash (a copy of the files taken while the game runs, without the -shm, is what a kill leaves).
TEST_F(PrefStoreTest, TheLogIsFullLengthFromTheStartAndACrashCopyRecoversItsCommits) {
  const fs::path path = dir_ / "save.db";
  const fs::path copy = dir_ / "crash.db";
  // Stays open to the end of the test: closing it would move the commits into the database and
  // delete the log that is to be copied.
  auto store = open(path);
  for (int tick = 1; tick <= 30; ++tick) {
    store->set_int("SurvivalScore", tick);
    store->commit();
  }
  const std::string log = path.string() + "-wal";
  // This short-lived connection is not the last one on the file, so closing it leaves the log in
  // place.
  const int64_t page_size = RawDb(path).count("PRAGMA page_size");
  // A WAL file is a 32-byte header followed by frames, each a 24-byte header and one page; with
  // 4096-byte pages a frame takes 4120 bytes.
  EXPECT_GE(fs::file_size(log),
            static_cast<uintmax_t>(32 + WalCheckpointer::frames_reserved * (24 + page_size)));
  // No commit runs between the two copies, so the database and its log belong together, as they
  // would after a kill.
  fs::copy_file(path, copy);
  fs::copy_file(log, copy.string() + "-wal");
  // With no -shm beside the copy, SQLite must rebuild its index by reading the log from the start,
  // which is where zeros taken for frames would do harm.
  RawDb recovered(copy);
  EXPECT_EQ(recovered.text("PRAGMA quick_check"), "ok");
  EXPECT_EQ(recovered.count("SELECT value FROM prefs WHERE key = 'SurvivalScore'"), 30);
  EXPECT_TRUE(errors().empty());
}

TEST_F(PrefStoreTest, ChangedKeysListsNewValuesAndDeletionsSinceTheLastClear) {
  auto store = PrefStore::open_in_memory(log_);
  store->set_int("Stars2", 1);
  store->set_float("Sparkz", 3.0f);
  store->commit();  // committing does not reset the list
  EXPECT_EQ(store->changed_keys(), (std::vector<std::string>{"Sparkz", "Stars2"}));

  // Clearing the list changes no value: the write of Stars2 below is still compared with the 1 it
  // holds and adds nothing.
  store->clear_changed();
  store->set_int("Stars2", 1);  // same value: no change
  store->set_float("Gems", 1.0f);
  EXPECT_EQ(store->changed_keys(), std::vector<std::string>{"Gems"});

  store->clear_changed();
  store->delete_all();
  // A deletion lists each key that was there, even Sparkz and Stars2, which had not changed since
  // the clear. The list is sorted, not in the order of the writes.
  EXPECT_EQ(store->changed_keys(), (std::vector<std::string>{"Gems", "Sparkz", "Stars2"}));
}

// ---- Damaged and unusable files ---------------------------------------------------------------

struct DamageCase {
  const char* shows;
  const char* message;  // part of the logged reason
  // Builds the damaged file at the path and must leave it closed. The log is for fixtures that
  // start from a real save; the test clears what they wrote to it.
  void (*make)(const fs::path& path, Log& log);
};

// 300 values of 40 characters are 12000 bytes of text alone, so the file spans several pages,
// which the cases that cut or overwrite it need. The store is destroyed on return, and that is
// when the values are committed.
void make_store_file(const fs::path& path, Log& log) {
  auto store = PrefStore::open(path, log);
  for (int i = 0; i < 300; ++i) store->set_string("Key" + std::to_string(i), std::string(40, 'x'));
}

const DamageCase damage_cases[] = {
    {"garbage bytes", "file is not a database",
     [](const fs::path& p, Log&) { write_bytes(p, std::string(5000, '\x5a')); }},
    {"garbage after a database header", "not a database",
     [](const fs::path& p, Log&) {
       // The 16 bytes are the text with which each SQLite database begins, its closing NUL
       // included, so the file passes for one at first sight and fails on the rest of its header.
       write_bytes(p, std::string("SQLite format 3\0", 16) + std::string(8000, '\x33'));
     }},
    {"database of another program", "another program",
     [](const fs::path& p, Log&) {
       // A sound database, so nothing about its pages is wrong: it is turned down because its
       // table is not the store's.
       RawDb raw(p);
       raw.exec("CREATE TABLE scores (name TEXT, points INTEGER)");
     }},
    {"newer schema version", "schema version 99",
     [](const fs::path& p, Log& log) {
       make_store_file(p, log);
       RawDb raw(p);
       raw.exec("PRAGMA user_version = 99");
     }},
    {"row of the wrong type", "key 'Sparkz' holds a text value of kind 1",
     [](const fs::path& p, Log& log) {
       make_store_file(p, log);
       RawDb raw(p);
       raw.exec("INSERT INTO prefs VALUES ('Sparkz', 1, 'lots')");
     }},
    {"file cut short by a few bytes", "not a whole number of its 4096-byte pages",
     [](const fs::path& p, Log& log) {
       make_store_file(p, log);
       // Taking 3 bytes off leaves a last page of 4093 bytes, so the size is no longer a multiple
       // of 4096.
       fs::resize_file(p, fs::file_size(p) - 3);
     }},
    {"prefs table without its primary key", "another layout",
     [](const fs::path& p, Log&) {
       RawDb raw(p);
       raw.exec("CREATE TABLE prefs (key TEXT, kind INTEGER, value)");
       // Two rows under one key, which a primary key would have refused; the store could not tell
       // which value counts.
       raw.exec("INSERT INTO prefs VALUES ('Sparkz', 1, 5.0), ('Sparkz', 1, 6.0)");
       raw.exec("PRAGMA user_version = 1");
     }},
    {"overwritten page", "integrity check",
     [](const fs::path& p, Log& log) {
       make_store_file(p, log);
       std::string bytes = read_bytes(p);
       ASSERT_GT(bytes.size(), 3 * 4096u);
       // Overwrites the second page from its ninth byte to its end. The first page, with the file
       // header and the table definitions, stays whole, so the file opens normally and the damage
       // is left for the integrity check to find.
       for (size_t i = 4096 + 8; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(i * 7);
       write_bytes(p, bytes);
     }},
};

// A value of the right kind that its type cannot hold reads as absent, as if the key had never
// been written, with one warning for the file; the rest of the file loads and nothing is moved.
TEST_F(PrefStoreTest, ValuesTheirTypeCannotHoldReadAbsentWithOneWarning) {
  const fs::path path = dir_ / "save.db";
  make_store_file(path, log_);
  {
    // The scope closes this connection before the store opens the file, so the edit is finished
    // and in the file by then.
    RawDb raw(path);
    // Five rows cannot be held and three are at or within the limits. 9e999 overflows even a
    // double and is stored as infinity, and -1e39 lies beyond the lowest float. The long number
    // for Largest is the highest float written out as a double, and -2147483648 is the lowest
    // 32-bit integer, so a check that is off by one at either limit would fail.
    raw.exec(
        "INSERT INTO prefs VALUES ('Sparkz', 1, 1e300), ('Gems', 1, NULL), ('Low', 1, -1e39),"
        " ('Inf', 1, 9e999), ('Wide', 0, 4294967296), ('Fine', 1, 2.5),"
        " ('Largest', 1, 3.4028234663852886e38), ('Stars1', 0, -2147483648)");
  }
  capture_.clear();
  {
    auto store = open(path);
    EXPECT_TRUE(errors().empty());
    std::vector<std::string> warnings;
    for (const auto& line : capture_.lines())
      if (line.level == LogLevel::warning) warnings.push_back(line.text);
    ASSERT_EQ(warnings.size(), 1u);
    for (const std::string& named :
         {"'" + path.string() + "'", std::string("5 keys hold values"),
          std::string("'Sparkz' (1e+300, beyond a 32-bit real)"),
          std::string("'Gems' (NULL, no number)"), std::string("'Low' (-1e+39"),
          std::string("'Inf' (inf"), std::string("'Wide' (4294967296, beyond a 32-bit integer)")})
      EXPECT_NE(warnings[0].find(named), std::string::npos) << named << " in " << warnings[0];
    for (const char* key : {"Sparkz", "Gems", "Low", "Inf", "Wide"}) {
      SCOPED_TRACE(key);
      // find must give nothing, which the getters alone could not prove, as a stored 0 reads the
      // same.
      EXPECT_FALSE(store->find(key));
      EXPECT_EQ(store->get_float(key), 0.0f);
      EXPECT_EQ(store->get_int(key), 0);
    }
    EXPECT_EQ(store->get_float("Fine"), 2.5f);
    EXPECT_EQ(store->get_float("Largest"), std::numeric_limits<float>::max());
    EXPECT_EQ(store->get_int("Stars1"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store->get_string("Key0"), std::string(40, 'x'));
    EXPECT_FALSE(fs::exists(path.string() + ".damaged-1"));
    store->set_float("Sparkz", 40.0f);  // a write replaces the damaged row
  }
  capture_.clear();
  {
    auto store = open(path);
    EXPECT_EQ(store->get_float("Sparkz"), 40.0f);
    // Five bad rows less the rewritten Sparkz. Using at(0) makes a missing warning throw instead
    // of reading past the end.
    EXPECT_NE(capture_.lines().at(0).text.find("4 keys hold values"), std::string::npos);
    store->delete_all();  // takes the damaged rows with it
  }
  capture_.clear();
  EXPECT_TRUE(open(path)->keys().empty());
  EXPECT_TRUE(capture_.lines().empty());
}

TEST_F(PrefStoreTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
  for (const auto& c : damage_cases) {
    SCOPED_TRACE(c.shows);
    // Each case gets a file of its own, so the first free name for the damaged copy is always
    // number 1.
    const fs::path path = dir_ / (std::string(c.shows) + ".db");
    c.make(path, log_);
    ASSERT_FALSE(fs::exists(path.string() + "-wal")) << "the fixture must be one closed file";
    const std::string original = read_bytes(path);
    // Drops what the fixture logged while it built the file, so that the single error counted
    // below comes from opening it.
    capture_.clear();
    {
      auto store = open(path);
      const fs::path moved = path.string() + ".damaged-1";
      ASSERT_EQ(errors().size(), 1u);
      const std::string error = errors()[0];
      EXPECT_NE(error.find("'" + path.string() + "'"), std::string::npos) << error;
      EXPECT_NE(error.find("'" + moved.string() + "'"), std::string::npos) << error;
      EXPECT_NE(error.find(c.message), std::string::npos) << error;
      // The copy must be the damaged file byte for byte: looking at it must neither repair nor
      // change it, so that something may still be recovered from it.
      EXPECT_EQ(read_bytes(moved), original);
      EXPECT_TRUE(store->persistent());
      EXPECT_TRUE(store->keys().empty());
      // Left pending on purpose: the close must write it to the fresh file, not to the one moved
      // aside.
      store->set_int("FirstTime", 1);
    }
    auto reopened = open(path);
    EXPECT_EQ(reopened->get_int("FirstTime"), 1);
    EXPECT_EQ(errors().size(), 1u) << "the fresh file opens cleanly";
  }
}

TEST_F(PrefStoreTest, MovingAsideOverwritesNothingAndTakesTheSidecarsAlong) {
  const fs::path path = dir_ / "save.db";
  write_bytes(path, "not a database at all, just some text that is long enough to read");
  // A log beside the damaged file has to move with it. Left behind, it would lie next to the fresh
  // database of the same name.
  write_bytes(path.string() + "-wal", "old journal");
  write_bytes(path.string() + ".damaged-1", "first damaged copy");
  // Number 2 has no main file, only a sidecar, and still counts as taken: a database moved to that
  // name would be paired with a leftover that is not its own. Hence the copy becomes number 3.
  write_bytes(path.string() + ".damaged-2-shm", "left over from the second");

  auto store = open(path);
  EXPECT_EQ(read_bytes(path.string() + ".damaged-1"), "first damaged copy");
  EXPECT_EQ(read_bytes(path.string() + ".damaged-3").substr(0, 10), "not a data");
  EXPECT_EQ(read_bytes(path.string() + ".damaged-3-wal"), "old journal");
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_NE(errors()[0].find(".damaged-3'"), std::string::npos) << errors()[0];
  store->set_int("Stars1", 3);
  store->commit();
  // Read through a second connection to show that the store works in a new database at the old
  // path.
  EXPECT_EQ(RawDb(path).count("SELECT value FROM prefs WHERE key = 'Stars1'"), 3);
}

// ---- The file under the game ---------------------------------------------------------------

struct FileChangeCase {
  const char* shows;
  const char* message;  // part of the one warning
  const char* aside;    // what is at the path goes here ("" when nothing is)
  // Runs while a store has the file open, so it acts on the path and not through the store.
  void (*change)(const fs::path& path);
};

// A save of one key, "Other", renamed over the file, as a backup put back or a sync tool does.
void replace_with_another_save(const fs::path& p) {
  // Built in the same folder so that the rename stays within one file system and replaces the file
  // in a single step.
  const fs::path other = p.parent_path() / "other.db";
  {
    // A log of its own keeps this helper's lines out of the capture in which the test counts
    // warnings.
    Log log;
    // The store is destroyed at the end of the statement, which commits the key and closes the
    // file before it is renamed.
    PrefStore::open(other, log)->set_int("Other", 5);
  }
  fs::rename(other, p);
}

const FileChangeCase file_change_cases[] = {
    {"removed", "was removed while the game ran; saved this run's progress", "",
     [](const fs::path& p) { fs::remove(p); }},
    {"removed with its log", "was removed", "",
     [](const fs::path& p) {
       // fs::remove merely returns false for a name that is not there, so the case does not depend
       // on which sidecars exist.
       for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(p.string() + suffix);
     }},
    {"removed with its folder", "was removed", "",
     [](const fs::path& p) { fs::remove_all(p.parent_path()); }},
    {"replaced by another save", "was replaced by another file while the game ran; moved it to",
     ".replaced-1", replace_with_another_save},
    {"replaced by bytes of no database", "was replaced by another file", ".replaced-1",
     [](const fs::path& p) {
       // Written under another name and then renamed, so that the path leads to a different file;
       // writing to the path itself would change the contents of the file the store has open.
       write_bytes(p.string() + ".new", std::string(5000, 'z'));
       fs::rename(p.string() + ".new", p);
     }},
    {"cut short", "was cut short from", ".damaged-1",
     [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
};

// Whatever happened to the file under the running game, the progress it held (loaded at open)
// and the run's own changes are in the file at the path afterwards, and what was there is kept.
TEST_F(PrefStoreTest, AFileRemovedReplacedOrCutUnderTheGameGetsTheRunsProgressAtClose) {
  for (const auto& c : file_change_cases) {
    SCOPED_TRACE(c.shows);
    // One case removes the whole folder, so each needs its own.
    const fs::path folder = dir_ / c.shows;
    const fs::path path = folder / "save.db";
    make_store_file(path, log_);  // closed: its keys are in the file itself
    ASSERT_GT(fs::file_size(path), 4096u);
    capture_.clear();
    std::string aside_bytes;
    {
      auto store = open(path);
      store->set_int("Before", 1);
      store->commit();
      c.change(path);
      // Must be read between the change and the close, because closing moves this file away from
      // the path.
      if (*c.aside) aside_bytes = read_bytes(path);  // the newcomer's bytes
      // Set after the change and left pending, so the closing commit has to carry both this and
      // what was loaded or committed before.
      store->set_int("After", 2);
    }
    ASSERT_EQ(capture_.lines().size(), 1u);
    const LogLine line = capture_.lines()[0];
    EXPECT_EQ(line.level, LogLevel::warning);
    EXPECT_NE(line.text.find("'" + path.string() + "' " + c.message), std::string::npos)
        << line.text;
    if (*c.aside) {
      const fs::path aside = path.string() + c.aside;
      EXPECT_NE(line.text.find("'" + aside.string() + "'"), std::string::npos) << line.text;
      // A newcomer is kept as it came; a cut file is the store's own, and gets its log back first.
      if (std::string(c.aside) == ".replaced-1") {
        // Compared inside EXPECT_TRUE so that a failure does not print thousands of binary bytes.
        EXPECT_TRUE(read_bytes(aside) == aside_bytes) << "the newcomer is kept as it came";
        // The store's own log must not go along: opened, the newcomer would take it in.
        EXPECT_FALSE(save_file::has_wal_content(aside));
      } else {
        EXPECT_TRUE(fs::exists(aside));
      }
      if (std::string(c.shows) == "replaced by another save") {
        EXPECT_EQ(RawDb(aside).text("SELECT group_concat(key) FROM prefs"), "Other");
      }
    }
    capture_.clear();
    auto reopened = open(path);
    EXPECT_TRUE(capture_.lines().empty()) << capture_.lines()[0].text;
    EXPECT_EQ(reopened->get_int("Before"), 1);
    EXPECT_EQ(reopened->get_int("After"), 2);
    EXPECT_EQ(reopened->get_string("Key299"), std::string(40, 'x'));
    EXPECT_EQ(reopened->get_int("Other"), 0) << "the newcomer's values are not taken in";
    // The 300 keys of the fixture plus Before and After; a key taken over from the other save
    // would make it 303.
    EXPECT_EQ(reopened->keys().size(), 302u);
  }
}

// During play the commits look at the file four times a second: the fresh file has the progress
// long before the game closes, later commits go on into it, and it is said once.
TEST_F(PrefStoreTest, AFileReplacedDuringPlayGetsTheProgressAtALaterCommit) {
  const fs::path path = dir_ / "save.db";
  make_store_file(path, log_);
  capture_.clear();
  auto store = open(path);
  store->set_int("Before", 1);
  store->commit();
  replace_with_another_save(path);
  store->set_int("After", 2);
  store->commit();  // at once: not looked at yet
  // Slightly longer than the interval, so that the next commit is due to look at the file again.
  std::this_thread::sleep_for(PrefStore::file_check_interval + std::chrono::milliseconds(50));
  store->set_int("Later", 3);
  store->commit();
  ASSERT_EQ(capture_.lines().size(), 1u);
  EXPECT_NE(capture_.lines()[0].text.find("was replaced by another file"), std::string::npos);
  {
    RawDb raw(path);
    EXPECT_EQ(raw.count("SELECT count(*) FROM prefs WHERE key IN ('Before', 'After', 'Later')"), 3);
    // 300 keys from the fixture and the three set here. The full count shows that the fresh file
    // received everything the store held, not just the latest changes, and nothing of the other
    // save.
    EXPECT_EQ(raw.count("SELECT count(*) FROM prefs"), 303);
  }
  // The store goes on in its fresh file, and a file that only grows is no change.
  for (int tick = 0; tick < 4000; ++tick) {
    // Rewrites 50 keys of 3000 characters over and over, so that the file grows and its log is put
    // to use many times while the regular looks at the file go on.
    store->set_string("Filler" + std::to_string(tick % 50), std::string(3000, 'f'));
    store->commit();
  }
  // Waits once more so that the commit of Last is sure to look at the file after all that growth;
  // the line count below must still be 1.
  std::this_thread::sleep_for(PrefStore::file_check_interval + std::chrono::milliseconds(50));
  store->set_int("Last", 4);
  store->commit();
  EXPECT_EQ(RawDb(path).count("SELECT value FROM prefs WHERE key = 'Last'"), 4);
  EXPECT_EQ(capture_.lines().size(), 1u);
}

TEST_F(PrefStoreTest, UnusablePathKeepsValuesInMemory) {
  struct Case {
    const char* shows;
    fs::path path;
    // What the test creates to block the path: the path itself when a folder is to sit there, or
    // its parent when a plain file is to stand where a folder is needed.
    fs::path in_the_way;
  };
  const Case cases[] = {
      {"folder at the path", dir_ / "save.db", dir_ / "save.db"},
      {"file where a folder should be", dir_ / "blocker" / "save.db", dir_ / "blocker"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shows);
    if (c.in_the_way == c.path)
      fs::create_directories(c.in_the_way);
    else
      write_bytes(c.in_the_way, "a file");
    capture_.clear();
    auto store = open(c.path);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find(c.path.string()), std::string::npos) << errors()[0];
    EXPECT_NE(errors()[0].find("in memory"), std::string::npos) << errors()[0];
    EXPECT_FALSE(store->persistent());
    store->set_float("Sparkz", 7.5f);
    store->commit();
    EXPECT_EQ(store->get_float("Sparkz"), 7.5f);
    EXPECT_FALSE(fs::exists(c.path.string() + ".damaged-1")) << "nothing was moved";
    // The commit above had nowhere to write, yet it must not log again: the error at open has
    // already told the player.
    EXPECT_EQ(errors().size(), 1u);
  }
}

// ---- Default path -----------------------------------------------------------------------------

class DefaultPathTest : public ::testing::Test {
 protected:
  // Remembers both variables before a test changes them, as the environment belongs to the whole
  // test program. The order of the names fixes the indexes used in TearDown: 0 is XDG_DATA_HOME
  // and 1 is HOME.
  void SetUp() override {
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      const char* v = std::getenv(name);
      // Copies the text, since the pointer from getenv may no longer be valid once setenv changes
      // the variable.
      saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  void TearDown() override {
    restore("XDG_DATA_HOME", saved_[0]);
    restore("HOME", saved_[1]);
  }
  // No value means the variable is removed, while an empty text sets it to empty; the two are
  // different cases for the path. The tests also use this to set up their own values.
  static void restore(const char* name, const std::optional<std::string>& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(DefaultPathTest, FollowsXdgDataHomeThenHome) {
  struct Case {
    const char* shows;
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    const char* profile;
    fs::path expected;
  };
  // XDG_DATA_HOME counts when it is an absolute path; unset, empty and relative ones all fall back
  // to .local/share under HOME. With neither variable the result is relative to the working
  // directory.
  const Case cases[] = {
      {"XDG_DATA_HOME wins", "/data/xdg", "/home/pilot", "default",
       "/data/xdg/skylance/default.db"},
      {"named profile", "/data/xdg", "/home/pilot", "ace", "/data/xdg/skylance/ace.db"},
      {"no XDG_DATA_HOME", std::nullopt, "/home/pilot", "default",
       "/home/pilot/.local/share/skylance/default.db"},
      {"empty XDG_DATA_HOME", "", "/home/pilot", "default",
       "/home/pilot/.local/share/skylance/default.db"},
      {"relative XDG_DATA_HOME", "data", "/home/pilot", "default",
       "/home/pilot/.local/share/skylance/default.db"},
      {"neither", std::nullopt, std::nullopt, "default", "skylance/default.db"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shows);
    restore("XDG_DATA_HOME", c.xdg);
    restore("HOME", c.home);
    EXPECT_EQ(PrefStore::default_path(c.profile), c.expected);
  }
  setenv("XDG_DATA_HOME", "/data/xdg", 1);
  // Called without an argument, it must give the same path as the profile "default" does.
  EXPECT_EQ(PrefStore::default_path(), "/data/xdg/skylance/default.db");
}

TEST_F(DefaultPathTest, RejectsAProfileThatIsNotAFileName) {
  // The profile becomes the file name in front of ".db", so a slash would lead into another
  // folder; the empty name and the two dot names are no file names either. Each must throw and not
  // be altered into something usable.
  for (const char* profile : {"", ".", "..", "../escape", "a/b"})
    EXPECT_THROW(PrefStore::default_path(profile), std::invalid_argument) << profile;
}

}  // namespace
}  // namespace sky
