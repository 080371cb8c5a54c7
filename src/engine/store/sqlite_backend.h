#pragma once
// The save file on disk, behind the store's backend seam: one SQLite database per profile, in
// write-ahead mode, its log copied back by a thread of its own. Native builds only. What it does
// with a file that is damaged, in use, read-only, or removed or replaced under the game is told in
// pref_store.h; the connection itself and the file format are SaveDatabase's.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/store/failure_report.h"
#include "engine/store/save_backend.h"
#include "engine/store/save_database.h"
#include "engine/store/save_file.h"

namespace sky {

class Log;

class SqliteBackend final : public SaveBackend {
 public:
  // Opens (or creates, with its parent folders) the save file at `path`. Never fails: a damaged
  // file is moved aside, an unusable one leaves a backend that keeps nothing; both are reported on
  // `log`, which must outlive the backend.
  static std::unique_ptr<SqliteBackend> open(const std::filesystem::path& path, Log& log);

  SaveRows take_loaded() override;
  bool write(const SaveBatch& batch) override;
  void close(const SaveBatch& batch) override;
  bool persistent() const override { return database_.is_open(); }
  bool holds_unusable_values() const override { return unusable_; }
  int failures_reported() const override { return failures_reported_; }

 private:
  SqliteBackend(std::filesystem::path path, Log& log);
  void attach();
  void load_read_only(const std::string& why);
  std::optional<SaveDatabase::OpenError> open_database(SaveDatabase::Access access);
  void report_checkpoint_error();
  struct FileChange {
    std::string what;      // "was removed", ...
    const char* aside_as;  // the word for moving what is at the path aside; null: nothing there
  };
  void check_file();
  std::optional<FileChange> file_change();
  void save_to_fresh_file(const FileChange& change);

  std::filesystem::path path_;
  Log& log_;
  SaveDatabase database_;
  SaveRows loaded_;
  bool unusable_ = false;  // the file holds damaged values that no key of the store stands for
  bool rewrite_whole_ =
      false;  // the next write replaces the file's rows with the store's whole copy
  FailureReport commit_failures_;
  FailureReport checkpoint_failures_;
  int failures_reported_ = 0;
  // The file this backend writes, with the least size it may have; empty: not watched.
  std::optional<save_file::Stamp> file_;
  FailureReport::Clock::time_point next_file_check_;
};

}  // namespace sky
