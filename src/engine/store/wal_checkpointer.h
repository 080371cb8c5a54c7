#pragma once
// Copies the save file's write-ahead log back into the database on a thread of its own, so that
// the game thread's commits never wait for the copy and its two file syncs (tens of milliseconds
// on slow storage) and the log stays bounded in a run that writes every frame.
//
// Each round first copies what it can without blocking anyone, then takes the write lock for a
// moment to copy the rest and restart the log from its start (without that moment a game that
// commits every frame would never let the log restart, and it would grow without end). While a
// round wants the lock, the store's commits wait for a later tick instead of waiting on the game
// thread: nothing is lost and no tick is split, since each commit is still one transaction.
//
// Between rounds the thread hands the log's newest frames to the disk every `frames_per_flush`
// frames, without waiting for them, and never the last 64 KB, where the next commits write (a page
// being handed to the disk is locked, and a commit writing into it would wait). A round's sync of
// the log then finds little left to write: otherwise that one sync did the kernel's work for 4 MB
// at once, milliseconds of processor time that, on a core shared with the game thread, were taken
// from a commit in the middle.
//
// Before the first commit the log is made `frames_reserved` frames long (zeros past its frames,
// which SQLite never reads as frames), so that the commits of a session write over blocks the log
// already owns, as they do once it has been round once. A commit that writes past them must have
// the file system reserve a new block, under the file's block-map lock, which the writing out of
// the log's frames (the flushes, a round's syncs) holds while it allocates theirs: a commit slept
// there for milliseconds, in every session's first rounds and whenever a late round let the log
// grow. Blocks reserved without being written were no better: writes into part of one read it
// from the disk once it had been written out.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct sqlite3;

namespace sky {

class WalCheckpointer {
 public:
  // A round starts once the log holds this many frames (pages of the database): the size at which
  // SQLite itself would checkpoint, about 4 MB with 4 KB pages.
  static constexpr int frames_per_round = 1000;
  // The log's newest frames go to the disk (unsynced) every this many frames: 400 KB.
  static constexpr int frames_per_flush = 100;
  // The log's length from the start: two rounds' worth of frames, about 8 MB.
  static constexpr int frames_reserved = 2 * frames_per_round;

  // Opens a second connection to the database at `path` and starts the thread; nothing (and
  // `error` filled) when the connection cannot be opened.
  static std::unique_ptr<WalCheckpointer> start(const std::filesystem::path& path,
                                                std::string& error);
  // Finishes a running round and stops the thread.
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // Game thread, after each commit that left `frames` frames in the log. Never blocks on a round.
  void after_commit(int frames);

  // Counts the moments a round started and stopped wanting the write lock; odd while it wants or
  // holds it. The store makes no commit while it is odd, and a commit that failed busy with the
  // same value before and after was blocked by another program, not by this checkpointer.
  uint64_t lock_epoch() const { return lock_epoch_.load(std::memory_order_acquire); }

  // The first error of the rounds since the last call, if any (the game thread logs it: the log
  // is not for other threads).
  std::optional<std::string> take_error();

 private:
  WalCheckpointer(sqlite3* db, std::filesystem::path log_path, int64_t page_size);
  void run();
  bool round();            // whether the log was copied completely and restarted
  void flush(int frames);  // starts writing the log's dirty pages, up to before its end, to disk
  void reserve();          // lengthens the log to frames_reserved frames, under the write lock

  sqlite3* db_;
  std::filesystem::path log_path_;
  int64_t page_size_;
  int flushed_frames_ = 0;  // game thread: the log's size at the last flush asked for
  std::mutex mutex_;
  std::condition_variable wake_;
  bool requested_ = false;            // guarded by mutex_
  int flush_frames_ = 0;              // guarded by mutex_: the log's size to flush; 0: none
  bool stopping_ = false;             // guarded by mutex_
  std::optional<std::string> error_;  // guarded by mutex_
  std::atomic<uint64_t> lock_epoch_{0};
  std::thread thread_;
};

}  // namespace sky
