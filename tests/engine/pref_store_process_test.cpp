// The save file as other processes see it: a second program holding its lock, a player without
// the right to write it, and a game killed in the middle of its commits. Each uses a real second
// process, forked before the test opens anything on the file (SQLite's connections must not cross
// a fork).

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include "engine/log/log.h"
#include "engine/store/pref_store.h"

namespace sky {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string read_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> lines_of(const LogCapture& capture, LogLevel level) {
  std::vector<std::string> out;
  for (const auto& line : capture.lines())
    if (line.level == level) out.push_back(line.text);
  return out;
}

// Everything written into the pipe `fd` until its last writer closes it; closes `fd`.
std::string read_to_end(int fd) {
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<size_t>(n));
  close(fd);
  return text;
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Another program on the same save file, in a process of its own that takes and lets go of the
// file's locks when told. Each order waits for the child's answer, SQLite's result code.
class OtherProgram {
 public:
  explicit OtherProgram(const fs::path& path) {
    int orders[2], answers[2];
    EXPECT_EQ(pipe(orders), 0);
    EXPECT_EQ(pipe(answers), 0);
    pid_ = fork();
    if (pid_ == 0) {
      close(orders[1]);
      close(answers[0]);
      serve(path, orders[0], answers[1]);
    }
    close(orders[0]);
    close(answers[1]);
    to_child_ = orders[1];
    from_child_ = answers[0];
  }
  ~OtherProgram() {
    close(to_child_);  // the child quits at the end of its orders
    int status = 0;
    waitpid(pid_, &status, 0);
    close(from_child_);
  }

  // The whole file, as a program in exclusive locking mode holds it: no one else may even read.
  int hold_exclusive() { return order('x'); }
  // The write lock, as a program in the middle of a write holds it: others read, but cannot write.
  int hold_write_lock() { return order('w'); }
  // The write lock, let go by the child by itself 200 ms after answering.
  int hold_write_lock_briefly() { return order('b'); }
  int release() { return order('r'); }

 private:
  int order(char what) {
    int rc = -1;
    EXPECT_EQ(write(to_child_, &what, 1), 1);
    EXPECT_EQ(read(from_child_, &rc, sizeof rc), static_cast<ssize_t>(sizeof rc));
    return rc;
  }

  [[noreturn]] static void serve(const fs::path& path, int orders, int answers) {
    sqlite3* db = nullptr;
    auto take = [&](const char* sql) {
      int rc = sqlite3_open(path.c_str(), &db);
      return rc == SQLITE_OK ? sqlite3_exec(db, sql, nullptr, nullptr, nullptr) : rc;
    };
    auto let_go = [&] {
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      int rc = sqlite3_close(db);
      db = nullptr;
      return rc;
    };
    char what = 0;
    while (read(orders, &what, 1) == 1) {
      int rc = SQLITE_MISUSE;
      if (what == 'x') rc = take("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE");
      if (what == 'w' || what == 'b') rc = take("BEGIN IMMEDIATE");
      if (what == 'r') rc = let_go();
      if (write(answers, &rc, sizeof rc) != sizeof rc) break;
      if (what == 'b') {
        std::this_thread::sleep_for(200ms);
        let_go();
      }
    }
    _exit(0);  // no test teardown, no exit handlers of the parent's copy
  }

  pid_t pid_ = -1;
  int to_child_ = -1;
  int from_child_ = -1;
};

// Runs `body` in a child process without the right to override file permissions (as a player
// is), and returns what it reports: the empty text when all went as expected. Under root, whose
// writes permission bits do not stop, the child becomes the unprivileged user "nobody" and the
// test folder is handed to it first.
// What run_as_player reports when the system lets root become no one else (a container without
// the right to change user): permission bits cannot be tried there.
constexpr const char* no_player = "cannot become an unprivileged user";

std::string run_as_player(const fs::path& dir, const std::function<std::string()>& body) {
  constexpr uid_t nobody = 65534;
  const bool root = geteuid() == 0;
  if (root) {
    for (const auto& entry : fs::recursive_directory_iterator(dir))
      EXPECT_EQ(lchown(entry.path().c_str(), nobody, nobody), 0) << entry.path();
    EXPECT_EQ(lchown(dir.c_str(), nobody, nobody), 0);
  }
  int report[2];
  EXPECT_EQ(pipe(report), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    close(report[0]);
    std::string text;
    if (root && (setgid(nobody) != 0 || setuid(nobody) != 0))
      text = no_player;
    else
      text = body();
    if (write(report[1], text.data(), text.size()) < 0) _exit(2);
    _exit(0);
  }
  close(report[1]);
  const std::string text = read_to_end(report[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  return text;
}

class PrefStoreProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           (std::string("skylance-prefproc-") + info->name() + "-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = dir_ / "save.db";
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }

  // A closed save file holding Stars1 = 3.
  void make_save() {
    auto store = PrefStore::open(path_, log_);
    store->set_int("Stars1", 3);
  }

  fs::path dir_;
  fs::path path_;
  Log log_;
  LogCapture capture_{log_};
};

// ---- Another program holding the file ----------------------------------------------------------

TEST_F(PrefStoreProcessTest, FileHeldAtOpenStaysAsItIsAndThePlayerIsTold) {
  make_save();
  const std::string before = read_bytes(path_);
  OtherProgram other(path_);
  ASSERT_EQ(other.hold_exclusive(), SQLITE_OK);
  capture_.clear();
  {
    auto store = PrefStore::open(path_, log_);
    EXPECT_FALSE(store->persistent());
    const auto errors = lines_of(capture_, LogLevel::error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(contains(errors[0], "'" + path_.string() + "'")) << errors[0];
    EXPECT_TRUE(contains(errors[0], "in use by another program")) << errors[0];
    EXPECT_TRUE(contains(errors[0], "not damaged")) << errors[0];
    EXPECT_TRUE(contains(errors[0], "will not be saved")) << errors[0];
    store->set_int("Stars2", 1);  // the run goes on in memory
    store->commit();
    EXPECT_EQ(store->get_int("Stars2"), 1);
  }
  ASSERT_EQ(other.release(), SQLITE_OK);
  EXPECT_EQ(read_bytes(path_), before);
  EXPECT_FALSE(fs::exists(path_.string() + ".damaged-1"));
  auto store = PrefStore::open(path_, log_);
  EXPECT_EQ(store->get_int("Stars1"), 3);
  EXPECT_EQ(store->get_int("Stars2"), 0);
  EXPECT_EQ(lines_of(capture_, LogLevel::error).size(), 1u);
}

TEST_F(PrefStoreProcessTest, WritesMadeWhileTheLockIsHeldLandWhenItGoes) {
  OtherProgram other(path_);
  auto store = PrefStore::open(path_, log_);
  ASSERT_TRUE(store->persistent());
  ASSERT_EQ(other.hold_write_lock(), SQLITE_OK);
  for (int frame = 1; frame <= 300; ++frame) {
    store->set_int("Frame", frame);
    if (frame == 150) store->set_string("ShipName0", "Falcon");
    store->commit();
  }
  EXPECT_TRUE(store->has_pending());
  const auto errors = lines_of(capture_, LogLevel::error);
  ASSERT_EQ(errors.size(), 1u) << "one line for a run of failed commits";
  EXPECT_TRUE(contains(errors[0], "'" + path_.string() + "'")) << errors[0];
  EXPECT_TRUE(contains(errors[0], "retrying")) << errors[0];

  ASSERT_EQ(other.release(), SQLITE_OK);
  store->commit();
  EXPECT_FALSE(store->has_pending());
  EXPECT_TRUE(
      capture_.contains(LogLevel::info, "preferences saved to '" + path_.string() + "' again"));
  store.reset();
  auto reopened = PrefStore::open(path_, log_);
  EXPECT_EQ(reopened->get_int("Frame"), 300);
  EXPECT_EQ(reopened->get_string("ShipName0"), "Falcon");
}

TEST_F(PrefStoreProcessTest, TwoWritersTakingTurnsGiveTwoLinesNotThousands) {
  OtherProgram other(path_);
  auto store = PrefStore::open(path_, log_);
  for (int turn = 1; turn <= 200; ++turn) {
    ASSERT_EQ(other.hold_write_lock(), SQLITE_OK);
    store->set_int("Turn", turn);
    store->commit();  // fails
    ASSERT_EQ(other.release(), SQLITE_OK);
    store->commit();  // works
  }
  EXPECT_EQ(lines_of(capture_, LogLevel::error).size(), 1u);
  EXPECT_EQ(lines_of(capture_, LogLevel::info).size(), 1u);
  EXPECT_FALSE(store->has_pending());
}

TEST_F(PrefStoreProcessTest, ClosingWaitsForALockThatGoesSoon) {
  OtherProgram other(path_);
  {
    auto store = PrefStore::open(path_, log_);
    ASSERT_EQ(other.hold_write_lock_briefly(), SQLITE_OK);
    store->set_float("Sparkz", 12.5f);
    store->commit();  // fails now; the destructor's commit waits until the lock goes
  }
  auto store = PrefStore::open(path_, log_);
  EXPECT_EQ(store->get_float("Sparkz"), 12.5f);
  for (const std::string& error : lines_of(capture_, LogLevel::error))
    EXPECT_FALSE(contains(error, "lost")) << error;
}

// Two copies of the game started together on a new profile both create the file: neither may take
// the other's half-made file for damaged or locked, and both keep what they write.
TEST_F(PrefStoreProcessTest, TwoGamesCreatingOneNewProfileAtOnceBothSave) {
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    const fs::path path = dir_ / ("new" + std::to_string(round) + ".db");
    int go[2], reports[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(reports), 0);
    pid_t children[2];
    for (int game = 0; game < 2; ++game) {
      children[game] = fork();
      if (children[game] != 0) continue;
      char byte = 0;
      if (read(go[0], &byte, 1) != 1) _exit(2);
      Log log;
      LogCapture capture(log);
      PrefStore::open(path, log)->set_int("Game" + std::to_string(game), 1);
      std::string text;
      for (const auto& line : capture.lines()) text += line.text + "\n";
      if (write(reports[1], text.data(), text.size()) < 0) _exit(2);
      _exit(0);
    }
    close(go[0]);
    close(reports[1]);
    ASSERT_EQ(write(go[1], "gg", 2), 2);  // both start at once
    close(go[1]);
    const std::string text = read_to_end(reports[0]);
    for (pid_t child : children) waitpid(child, nullptr, 0);
    EXPECT_EQ(text, "");
    auto store = PrefStore::open(path, log_);
    EXPECT_EQ(store->get_int("Game0") + store->get_int("Game1"), 2);
  }
}

// ---- A save file the player may not write
// --------------------------------------------------------

TEST_F(PrefStoreProcessTest, ReadOnlyFileOrFolderIsFoundAtOpenAndLeftAsItIs) {
  struct Case {
    const char* shows;
    bool file_exists;
    bool file_read_only;
    const char* reason;  // part of the logged error
  };
  const Case cases[] = {
      {"read-only file", true, true, "the file is read-only"},
      {"file in a read-only folder", true, false, "folder"},
      {"no file yet, read-only folder", false, false, "cannot be created"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shows);
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    if (c.file_exists) make_save();
    const std::string before = c.file_exists ? read_bytes(path_) : "";
    if (c.file_read_only)
      fs::permissions(path_, fs::perms::owner_read);
    else
      fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);

    const std::string report = run_as_player(dir_, [&]() -> std::string {
      Log log;
      LogCapture capture(log);
      std::string problems;
      auto store = PrefStore::open(path_, log);
      const auto errors = lines_of(capture, LogLevel::error);
      if (errors.size() != 1)
        return "expected one error at open, got " + std::to_string(errors.size());
      for (const std::string& part :
           {"'" + path_.string() + "'", std::string(c.reason), std::string("will not be saved")})
        if (!contains(errors[0], part)) problems += "no \"" + part + "\" in: " + errors[0] + "\n";
      if (store->persistent()) problems += "a store that cannot write claims to be persistent\n";
      if (store->get_int("Stars1") != (c.file_exists ? 3 : 0))
        problems += "saved progress not loaded\n";
      store->set_int("Stars2", 2);
      store->commit();
      store.reset();
      if (capture.lines().size() != 1)
        problems += "more lines after open: " + capture.lines().back().text + "\n";
      return problems;
    });
    if (report == no_player) GTEST_SKIP() << "running as root, and " << no_player;
    EXPECT_EQ(report, "");
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir_))
      files.push_back(entry.path().filename().string());
    EXPECT_EQ(files,
              c.file_exists ? std::vector<std::string>{"save.db"} : std::vector<std::string>{})
        << "nothing created, moved or left next to the file";
    if (c.file_exists) {
      EXPECT_EQ(read_bytes(path_), before);
    }
  }
}

// ---- A game killed while it saves
// ----------------------------------------------------------------

// The child writes ten keys with the tick number, plus a long text that makes the log fill and be
// checkpointed every few dozen ticks, and commits once per tick until it is killed. Whatever the
// moment of the kill, the file must hold ten equal numbers: a whole tick or none of it.
TEST_F(PrefStoreProcessTest, KillDuringCommitsNeverLeavesHalfATick) {
  const std::string filler(3000, 'f');
  for (int delay_ms : {5, 20, 45, 80, 130}) {
    SCOPED_TRACE(delay_ms);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      close(ready[0]);
      Log log;
      auto store = PrefStore::open(path_, log);
      int tick = store->get_int("Key0");
      if (write(ready[1], "r", 1) != 1) _exit(2);
      for (;;) {
        ++tick;
        for (int k = 0; k < 10; ++k) store->set_int("Key" + std::to_string(k), tick);
        store->set_string("Filler" + std::to_string(tick % 50), filler + std::to_string(tick));
        store->commit();
      }
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);

    capture_.clear();
    auto store = PrefStore::open(path_, log_);
    const auto errors = lines_of(capture_, LogLevel::error);
    EXPECT_TRUE(errors.empty()) << errors.front();
    const int tick = store->get_int("Key0");
    EXPECT_GT(tick, 0);
    for (int k = 1; k < 10; ++k) EXPECT_EQ(store->get_int("Key" + std::to_string(k)), tick) << k;
  }
}

}  // namespace
}  // namespace sky
