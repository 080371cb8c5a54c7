#pragma once
// One connection to a save file: opening it (with the checks that tell a damaged file from one in
// use or read-only), loading its rows, and writing a commit's rows in one transaction. What to do
// about a file that cannot be opened, or one replaced under the game, is SqliteBackend's. Native
// builds only.
//
// File format (user_version 1):
//   CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID
//   kind 0 = integer (INTEGER value), 1 = real (REAL value; NULL for a NaN), 2 = text (TEXT value).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/store/save_rows.h"

struct sqlite3;

namespace sky {

class Log;
class WalCheckpointer;

class SaveDatabase {
 public:
  enum class Problem {
    damaged,    // the file's bytes are wrong: move it aside and start afresh
    in_use,     // another program holds its lock: leave it, keep this run in memory
    read_only,  // the file or its folder cannot be written: read it, keep this run in memory
    other,      // anything else that stops opening: leave it, keep this run in memory
  };
  struct OpenError {
    Problem problem = Problem::other;
    std::string message;
  };
  enum class Access { read_write, read_only };
  enum class Written { yes, busy, failed };  // busy: another connection holds the write lock

  // `log` gets the warnings of opening (a journal mode that is not WAL, damaged values).
  SaveDatabase(std::filesystem::path path, Log& log);
  ~SaveDatabase();
  SaveDatabase(const SaveDatabase&) = delete;
  SaveDatabase& operator=(const SaveDatabase&) = delete;

  // Opens the file (creating it for read_write), checks it and loads its rows into `rows`, leaving
  // out the values their types cannot hold (named in one warning; `unusable` tells whether there
  // were any). For read_write it then prepares the commits and starts the checkpoint thread. On an
  // error nothing stays open and `rows` is empty.
  std::optional<OpenError> open(Access access, SaveRows& rows, bool& unusable);
  bool is_open() const { return db_ != nullptr; }
  void close();

  // One transaction: every row removed first when `delete_all`, then each key of `keys` written
  // with its value in `rows` (or, with `whole`, every row removed and every row of `rows`
  // written). Never waits for a lock beyond the busy timeout. `error` says what failed.
  Written write(const SaveRows& rows, const std::set<std::string, std::less<>>& keys,
                bool delete_all, bool whole, std::string& error);

  // How long a write (and an open) waits for another program's lock.
  void set_busy_timeout(int ms);
  // Copies the write-ahead log into the file and empties it, waiting up to the busy timeout.
  void truncate_log();

  // The checkpoint thread (see WalCheckpointer): its lock epoch (0 without one), its latest error,
  // and stopping it before the connection it works for.
  bool has_checkpointer() const { return checkpointer_ != nullptr; }
  uint64_t lock_epoch() const;
  std::optional<std::string> take_checkpoint_error();
  void stop_checkpointer();

 private:
  struct Statements;
  std::optional<OpenError> open_steps(Access access, SaveRows& rows, bool& unusable);
  std::optional<OpenError> check_schema(int64_t& version);
  int switch_to_wal(std::string& mode);
  std::optional<OpenError> create_schema(int64_t& version);
  std::optional<OpenError> load_values(SaveRows& rows, bool& unusable);
  std::optional<OpenError> start_writing(bool wal);
  OpenError sqlite_error(int rc, bool schema_stage) const;
  std::string read_only_reason(const std::string& fallback) const;
  bool upsert(const std::string& key, const SaveValue& value, int& rc);

  std::filesystem::path path_;
  Log& log_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> statements_;
  std::unique_ptr<WalCheckpointer> checkpointer_;  // null: SQLite checkpoints on this thread
};

}  // namespace sky
