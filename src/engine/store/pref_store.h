#pragma once
// The preference store: the game's save. Integers, 32-bit reals and texts by key, kept by a
// backend (save_backend.h): one SQLite database per profile in native builds, one JSON text per
// profile in the page's storage in the browser, or nothing at all (a store in memory).
//
// Reads come from an in-memory copy loaded at open, so a read never touches the backend. A write
// is visible to every later read at once and reaches the backend at the next commit(); the world
// commits once per tick, so one tick's writes land in one go (the file: one transaction in WAL,
// synchronous=NORMAL: a power cut may lose the last ticks, never leaves a half-written tick).
//
// Each key has exactly one type, stored with its value. Writing a key with another type replaces
// the old value and its type. Reading a key that holds another type gives the absent value of the
// asked type (0, 0.0f or ""), exactly as if the key were absent: the game has no "exists" query.
//
// A value of the right kind that its type cannot hold (a real beyond the 32-bit range, infinite or
// NULL, as a NaN is stored; an integer beyond 32 bits) is a damaged value: its key reads as absent,
// one warning at open names such keys, and it stays in the save until the key is written again or
// delete_all() runs. A NaN or infinity the game writes reads back absent the same way.
//
// ---- The save file (native builds, SqliteBackend) ----
//
// A save file that is not a database, is corrupt, is cut short (its size is not a whole number of
// its pages) or has a schema or layout this store does not know is moved aside to
// "<name>.damaged-<n>", its -wal, -shm and -journal siblings to "<name>.damaged-<n>-wal" and so on
// (n is the first number for which none of these exist), an error naming both paths and the reason
// goes to the log, and an empty store starts at the original path.
//
// A save file that is fine but cannot be used for this run is left exactly as it is, and one error
// at open says that this run's progress will not be saved: one that another program (a second copy
// of the game) keeps locked for longer than open waits, and one that is read-only or lies in a
// read-only folder (its values are still loaded, without writing anything next to it). The store
// then keeps its values in memory; so it does when even a fresh file cannot be created. None of
// these cases throws.
//
// The file is the store's while it runs. A commit looks at most every file_check_interval (and the
// store once more at close) whether the file at the path is still the one it opened: the same
// device and inode, and no shorter than it has been, since the store never shrinks it. When the
// file was removed, replaced (a backup put back, another program's file) or cut short, the store
// says so in one warning and saves its whole in-memory copy into a fresh file at the path, after
// moving what is there aside ("<name>.replaced-<n>" or, cut short, "<name>.damaged-<n>"), so the
// next launch finds this run's progress and nothing is lost. A file rewritten in place to a size
// no smaller is not seen.
//
// During play a commit never waits for a lock: when another program holds the file, the changes
// stay pending and go out with a later commit, and the log gets one error when saving starts to
// fail and one line when it works again, at most one such pair per half minute. The write-ahead
// log is copied back into the database by a WalCheckpointer thread, off the game thread. The file
// format is in save_database.h.
//
// ---- The browser's storage (BrowserBackend) ----
//
// The page's storage holds a profile as one JSON text (save_text.h) under
// "skylance.save.<profile>", written whole at each commit that changed something. A damaged text is
// moved aside to "skylance.save.<profile>.damaged-<n>" and an empty store starts; a write the
// browser refuses (storage full, private mode) is one error when saving starts to fail and one line
// when it works again, and the game goes on with its values in memory.

#include <chrono>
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

#include "engine/store/save_backend.h"

namespace sky {

class Log;
class TextSlot;

class PrefStore {
 public:
  // Schema version written to PRAGMA user_version.
  static constexpr int schema_version = 1;

  // Opens (or creates, with its parent folders) the save file at `path`. Never fails: a damaged
  // file is moved aside and an unusable path gives a store that lives in memory only; both are
  // reported on `log`, which must outlive the store.
  // In the web build, which has no save files, this store lives in memory, with an error saying so.
  static std::unique_ptr<PrefStore> open(const std::filesystem::path& path, Log& log);
  // A store with no file, for tests and tools.
  static std::unique_ptr<PrefStore> open_in_memory(Log& log);
  // The save of `profile` in the page's storage (LocalStorageSlot), or in `slot` (tests, tools).
  // Never fails: a damaged save is moved aside, storage that cannot be read or a profile that is
  // empty or holds a NUL gives a store in memory; both are reported on `log`.
  static std::unique_ptr<PrefStore> open_browser(std::string_view profile, Log& log);
  static std::unique_ptr<PrefStore> open_browser(std::string_view profile,
                                                 std::shared_ptr<TextSlot> slot, Log& log);
  // A store over any backend; `path` is what path() gives.
  static std::unique_ptr<PrefStore> open_with(std::unique_ptr<SaveBackend> backend,
                                              std::filesystem::path path = {});

  // $XDG_DATA_HOME/skylance/<profile>.db, else $HOME/.local/share/skylance/<profile>.db, else
  // skylance/<profile>.db under the current folder. Throws std::invalid_argument for a profile
  // that is not a plain file name (empty, ".", "..", or with a '/' or a NUL in it).
  static std::filesystem::path default_path(std::string_view profile = "default");

  // How long open waits for another program to let go of the file (a backup tool, the previous
  // copy of the game still closing), and how long the last commit at close waits.
  static constexpr int open_wait_ms = 500;
  static constexpr int close_wait_ms = 1000;
  // The shortest time between two error lines about failing commits.
  static constexpr std::chrono::seconds failure_report_interval{30};
  // The longest time between two looks of the commits at whether the file is still the store's:
  // one stat() of the path, a tenth of a commit's cost, paid four times a second at most.
  static constexpr std::chrono::milliseconds file_check_interval{250};

  // Commits pending writes and closes the save; an error in the log names what could not be saved.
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

  // Removes every key; the save follows at the next commit.
  void delete_all();

  // Writes every change since the last commit in one go (one transaction of the file); does
  // nothing when nothing changed. Never waits for a lock: when the backend cannot write, the
  // changes stay pending, merged into the next commit, and the failure is logged as described
  // above.
  void commit();

  // Every key in the store, sorted.
  std::vector<std::string> keys() const;

  // A key's value with its type (integer, real or text, in that index order), or nothing when
  // the key is absent: for tools that show the store and for the runner's report.
  using StoredValue = SaveValue;
  std::optional<StoredValue> find(std::string_view key) const;

  // Keys written with a new value or removed by delete_all since the store opened or since the
  // last clear_changed(), sorted. Independent of commit(); the runner's report reads it.
  std::vector<std::string> changed_keys() const;
  void clear_changed();

  // The save file's path as given to open() (also when the store fell back to memory); empty for
  // a store opened in memory or in the browser.
  const std::filesystem::path& path() const { return path_; }
  // False when the store keeps its values in memory only (open_in_memory, or a save that cannot be
  // used for this run).
  bool persistent() const { return backend_->persistent(); }
  // How many errors said that progress is not being kept (see SaveBackend): what the page shows.
  int save_failures_reported() const { return backend_->failures_reported(); }
  // True while changes wait for a commit that succeeds.
  bool has_pending() const { return !pending_.empty() || pending_delete_all_; }

 private:
  PrefStore(std::unique_ptr<SaveBackend> backend, std::filesystem::path path);
  void write(std::string_view key, SaveValue value);
  SaveBatch pending_batch() const { return {values_, pending_, pending_delete_all_}; }

  std::filesystem::path path_;
  std::unique_ptr<SaveBackend> backend_;
  SaveRows values_;
  std::set<std::string, std::less<>> pending_;  // keys to write at the next commit
  bool pending_delete_all_ = false;             // remove every stored row first at the next commit
  std::set<std::string, std::less<>> changed_;
};

}  // namespace sky
