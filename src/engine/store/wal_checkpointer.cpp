#include "engine/store/wal_checkpointer.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace sky {

namespace {

// How long a round waits for the write lock and for readers to leave the log. The game's own
// commits hold the lock for tens of microseconds; a program that holds it longer wins, and the
// round is tried again later.
constexpr int lock_wait_ms = 100;
// The pause after a round that could not finish (another program reading or writing), so that a
// busy file is not synced over and over.
constexpr std::chrono::milliseconds retry_pause{1000};

int query_text(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
    const auto* text = sqlite3_column_text(s, 0);
    out = text ? reinterpret_cast<const char*>(text) : "";
    rc = SQLITE_OK;
  }
  sqlite3_finalize(s);
  return rc;
}

}  // namespace

std::unique_ptr<WalCheckpointer> WalCheckpointer::start(const std::filesystem::path& path,
                                                        std::string& error) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, lock_wait_ms);
  // A connection finds the log only when it first reads; until then a checkpoint does nothing.
  std::string mode;
  if (query_text(db, "PRAGMA journal_mode", mode) != SQLITE_OK || mode != "wal") {
    error = mode.empty() ? sqlite3_errmsg(db) : "the file is in journal mode '" + mode + "'";
    sqlite3_close_v2(db);
    return nullptr;
  }
  std::string page_size;
  if (query_text(db, "PRAGMA page_size", page_size) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    sqlite3_close_v2(db);
    return nullptr;
  }
  std::unique_ptr<WalCheckpointer> checkpointer(
      new WalCheckpointer(db, path.string() + "-wal", std::stoll(page_size)));
  // Before the game's first commit and the thread's first flush.
  checkpointer->reserve();
  checkpointer->thread_ = std::thread([raw = checkpointer.get()] { raw->run(); });
  return checkpointer;
}

WalCheckpointer::WalCheckpointer(sqlite3* db, std::filesystem::path log_path, int64_t page_size)
    : db_(db), log_path_(std::move(log_path)), page_size_(page_size) {}

WalCheckpointer::~WalCheckpointer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
  sqlite3_close_v2(db_);
}

void WalCheckpointer::after_commit(int frames) {
  if (frames < flushed_frames_) flushed_frames_ = 0;  // the log restarted
  const bool round_due = frames >= frames_per_round;
  if (!round_due && frames < flushed_frames_ + frames_per_flush) return;
  // try_lock: the game thread never waits, not even for the thread's bookkeeping; a request that
  // does not get through is made again by the next commit.
  std::unique_lock lock(mutex_, std::try_to_lock);
  if (!lock.owns_lock()) return;
  if (round_due) {
    if (requested_) return;
    requested_ = true;
  } else {
    flush_frames_ = frames;
    flushed_frames_ = frames;
  }
  lock.unlock();
  wake_.notify_one();
}

std::optional<std::string> WalCheckpointer::take_error() {
  std::unique_lock lock(mutex_, std::try_to_lock);  // asked again at the next commit
  if (!lock.owns_lock()) return std::nullopt;
  return std::exchange(error_, std::nullopt);
}

void WalCheckpointer::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return requested_ || flush_frames_ > 0 || stopping_; });
    if (stopping_) return;
    if (!requested_) {
      const int frames = std::exchange(flush_frames_, 0);
      lock.unlock();
      flush(frames);
      lock.lock();
      continue;
    }
    lock.unlock();
    const bool finished = round();
    lock.lock();
    // The round synced the whole log; a flush asked for meanwhile may name frames from before
    // its restart, where the next commits now write.
    flush_frames_ = 0;
    // Requests made while a finished round ran saw the log before its restart.
    if (finished)
      requested_ = false;
    else
      wake_.wait_for(lock, retry_pause, [this] { return stopping_; });
  }
}

// Only starts the writes: the syncs that make the log durable stay the rounds' (and a crash
// before them loses what synchronous NORMAL always could, the last commits). Its own descriptor
// of the log, opened each time, since the log may be removed and made again between flushes; the
// store's locks are on the database and its -shm, which closing it leaves alone.
void WalCheckpointer::flush(int frames) {
#ifdef __linux__
  // The log: a 32-byte header, then frames of a 24-byte header and a page each.
  constexpr int64_t margin = 64 * 1024;
  const int64_t up_to = 32 + frames * (24 + page_size_) - margin;
  if (up_to <= 0) return;
  const int fd = ::open(log_path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;  // no log yet, or gone: nothing to write
  sync_file_range(fd, 0, up_to, SYNC_FILE_RANGE_WRITE);
  ::close(fd);
#else
  (void)frames;
#endif
}

// Zeros past the log's end, written while this connection holds the write lock so that no commit
// of this or another program appends frames there meanwhile. A zero frame is no frame to SQLite:
// recovery after a crash stops there, as it does at a restarted log's old frames. The writes are
// handed to the disk at once, so that a round's first sync does not find them. Nothing happens
// when the lock is busy or the log cannot be written: the commits then lengthen it as before.
void WalCheckpointer::reserve() {
#ifdef __linux__
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return;
  const int fd = ::open(log_path_.c_str(), O_WRONLY | O_CLOEXEC);
  struct stat st {};
  if (fd >= 0 && ::fstat(fd, &st) == 0) {
    const int64_t wanted = 32 + int64_t{frames_reserved} * (24 + page_size_);
    static const std::vector<char> zeros(256 * 1024, 0);
    int64_t at = st.st_size;
    while (at < wanted) {
      const auto n = static_cast<size_t>(std::min<int64_t>(wanted - at, std::ssize(zeros)));
      const ssize_t written = ::pwrite(fd, zeros.data(), n, at);
      if (written <= 0) break;
      at += written;
    }
    if (at > st.st_size) sync_file_range(fd, st.st_size, at - st.st_size, SYNC_FILE_RANGE_WRITE);
  }
  if (fd >= 0) ::close(fd);
  sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
#endif
}

// Returns whether the log was copied completely and restarted.
bool WalCheckpointer::round() {
  auto note = [this] {
    std::lock_guard lock(mutex_);
    if (!error_) error_ = sqlite3_errmsg(db_);
  };
  // The long part (copying and syncing most of the log) blocks no one.
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) {
    note();
    return false;
  }
  // The rest: the frames of the commits made meanwhile, and the restart that lets the next commit
  // write from the log's start.
  lock_epoch_.fetch_add(1, std::memory_order_acq_rel);
  rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
  // The first write after a restart syncs the log's new header to the disk, which would be the
  // game thread's next commit: make it here, with a write that changes nothing.
  std::string version;
  if (rc == SQLITE_OK && (rc = query_text(db_, "PRAGMA user_version", version)) == SQLITE_OK)
    rc = sqlite3_exec(db_, ("PRAGMA user_version = " + version).c_str(), nullptr, nullptr, nullptr);
  lock_epoch_.fetch_add(1, std::memory_order_acq_rel);
  if (rc == SQLITE_OK) return true;
  if ((rc & 0xff) != SQLITE_BUSY) note();
  return false;
}

}  // namespace sky
