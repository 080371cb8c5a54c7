#pragma once
// The preference store: the game's save file. Integers, 32-bit reals and texts by key, kept in one
// SQLite database per profile.
//
// Reads come from an in-memory copy loaded at open, so a read never touches SQLite. A write is
// visible to every later read at once and reaches the database at the next commit(); the world
// commits once per tick, so one tick's writes land in one transaction (WAL, synchronous=NORMAL:
// a power cut may lose the last ticks, never leaves a half-written tick).
//
// Each key has exactly one type, stored with its value. Writing a key with another type replaces
// the old value and its type. Reading a key that holds another type gives the absent value of the
// asked type (0, 0.0f or ""), exactly as if the key were absent: the game has no "exists" query.
//
// A save file that is not a database, is corrupt or has a schema this store does not know is moved
// aside to "<name>.damaged-<n>", its -wal, -shm and -journal siblings to "<name>.damaged-<n>-wal"
// and so on (n is the first number for which none of these exist), an error naming both paths and
// SQLite's message goes to the log, and an empty store starts at the original path. When even a
// fresh file cannot be opened, the store logs an error and keeps its values in memory for the run.
// Neither case throws.
//
// File format (user_version 1):
//   CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID
//   kind 0 = integer (INTEGER value), 1 = real (REAL value, NULL for NaN), 2 = text (TEXT value).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sky {

class Log;

class PrefStore {
 public:
  // Schema version written to PRAGMA user_version.
  static constexpr int schema_version = 1;

  // Opens (or creates, with its parent folders) the save file at `path`. Never fails: a damaged
  // file is moved aside and an unusable path gives a store that lives in memory only; both are
  // reported on `log`, which must outlive the store.
  static std::unique_ptr<PrefStore> open(const std::filesystem::path& path, Log& log);
  // A store with no file, for tests and tools.
  static std::unique_ptr<PrefStore> open_in_memory(Log& log);

  // $XDG_DATA_HOME/skylance/<profile>.db, else $HOME/.local/share/skylance/<profile>.db, else
  // skylance/<profile>.db under the current folder. Throws std::invalid_argument for a profile
  // that is not a plain file name (empty, ".", "..", or with a '/' or a NUL in it).
  static std::filesystem::path default_path(std::string_view profile = "default");

  // Commits pending writes and closes the file.
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  int get_int(std::string_view key) const;
  float get_float(std::string_view key) const;
  std::string get_string(std::string_view key) const;

  // Writing the value and type a key already holds changes nothing (not pending, not changed).
  void set_int(std::string_view key, int value);
  void set_float(std::string_view key, float value);
  void set_string(std::string_view key, std::string_view value);

  // Removes every key; the database follows at the next commit.
  void delete_all();

  // Writes every change since the last commit in one transaction; does nothing when nothing
  // changed. On a database error the changes stay pending (retried by the next commit) and the
  // first failure of a run of failures is logged.
  void commit();

  // Every key in the store, sorted.
  std::vector<std::string> keys() const;

  // A key's value with its type (integer, real or text, in that index order), or nothing when
  // the key is absent: for tools that show the store and for the runner's report.
  using StoredValue = std::variant<int32_t, float, std::string>;
  std::optional<StoredValue> find(std::string_view key) const;

  // Keys written with a new value or removed by delete_all since the store opened or since the
  // last clear_changed(), sorted. Independent of commit(); the runner's report reads it.
  std::vector<std::string> changed_keys() const;
  void clear_changed();

  // The save file's path as given to open() (also when the store fell back to memory); empty for
  // a store opened in memory.
  const std::filesystem::path& path() const { return path_; }
  // False when the store keeps its values in memory only (open_in_memory, or an unusable path).
  bool persistent() const { return db_ != nullptr; }

 private:
  using Value = std::variant<int32_t, float, std::string>;  // index is the stored kind
  struct Statements;
  struct OpenError {
    bool damaged = false;  // the file's bytes are wrong: move it aside and start afresh
    std::string message;
  };

  PrefStore(std::filesystem::path path, Log& log);
  void attach();
  std::optional<OpenError> open_file();
  std::optional<OpenError> open_steps();
  std::optional<OpenError> load_values();
  OpenError sqlite_error(int rc, bool schema_stage) const;
  void close_database();
  void write(std::string_view key, Value value);
  std::string commit_transaction();  // empty on success, else SQLite's message

  std::filesystem::path path_;
  Log& log_;
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> pending_;  // keys to upsert at the next commit
  bool pending_delete_all_ = false;             // clear the table first at the next commit
  std::set<std::string, std::less<>> changed_;
  bool commit_failing_ = false;  // a failure was logged; stay quiet until a commit succeeds
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> statements_;
};

}  // namespace sky
