// The save file behind the store. Sections: opening (and what to do with a file that cannot be
// used), committing and reporting failed commits, the file under the game.

#include "engine/store/sqlite_backend.h"

#include <system_error>

#include "engine/log/log.h"
#include "engine/store/pref_store.h"

namespace sky {

namespace {

namespace fs = std::filesystem;
using save_file::quoted;
using Access = SaveDatabase::Access;
using Problem = SaveDatabase::Problem;

constexpr const char* keeping_in_memory = "; keeping preferences in memory for this run";
constexpr const char* not_saved = "progress made in this run will not be saved";

}  // namespace

// ---- Opening -------------------------------------------------------------------------------

SqliteBackend::SqliteBackend(std::filesystem::path path, Log& log)
    : path_(std::move(path)),
      log_(log),
      database_(path_, log),
      commit_failures_(PrefStore::failure_report_interval),
      checkpoint_failures_(PrefStore::failure_report_interval) {}

std::unique_ptr<SqliteBackend> SqliteBackend::open(const std::filesystem::path& path, Log& log) {
  std::unique_ptr<SqliteBackend> backend(new SqliteBackend(path, log));
  backend->attach();
  // Every way of opening that leaves no file to write said so in an error.
  if (!backend->database_.is_open()) ++backend->failures_reported_;
  return backend;
}

SaveRows SqliteBackend::take_loaded() {
  return std::move(loaded_);
}

void SqliteBackend::attach() {
  const std::string file = "save file " + quoted(path_);
  if (path_.empty()) {
    log_.error(std::string("no save file path given") + keeping_in_memory);
    return;
  }
  std::error_code ec;
  if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);
  if (ec) {
    log_.error("cannot create the folder " + quoted(path_.parent_path()) + " for " + file + ": " +
               ec.message() + keeping_in_memory);
    return;
  }

  std::optional<SaveDatabase::OpenError> error = open_database(Access::read_write);
  if (!error) return;
  switch (error->problem) {
    case Problem::in_use:
      log_.error(file + " is in use by another program (is the game running twice?): " +
                 error->message + ". The file is not damaged and stays as it is, but " + not_saved);
      return;
    case Problem::read_only:
      load_read_only(error->message);
      return;
    case Problem::other:
      log_.error("cannot open " + file + ": " + error->message + keeping_in_memory);
      return;
    case Problem::damaged:
      break;
  }
  std::string move_error;
  std::optional<fs::path> moved_to = save_file::move_aside(path_, move_error);
  if (!moved_to) {
    log_.error(file + " is damaged (" + error->message + ") and " + move_error + keeping_in_memory);
    return;
  }
  log_.error(file + " is damaged (" + error->message + "); moved it to " + quoted(*moved_to) +
             " and started an empty store");
  if (std::optional<SaveDatabase::OpenError> fresh = open_database(Access::read_write))
    log_.error("cannot open a fresh " + file + ": " + fresh->message + keeping_in_memory);
}

// The file is fine but may not be written: show the progress it holds, keep this run's in memory.
void SqliteBackend::load_read_only(const std::string& why) {
  const std::string file = "save file " + quoted(path_);
  std::error_code ec;
  if (!fs::exists(path_, ec)) {
    log_.error(file + " cannot be created (" + why + "); " + not_saved);
    return;
  }
  std::optional<SaveDatabase::OpenError> error = open_database(Access::read_only);
  database_.close();
  if (error)
    log_.error(file + " cannot be written (" + why + ") nor read (" + error->message + "); " +
               not_saved);
  else
    log_.error(file + " cannot be written (" + why + "); its saved progress is loaded, but " +
               not_saved);
}

// Opens the file into loaded_; a file opened for writing is watched from here on.
std::optional<SaveDatabase::OpenError> SqliteBackend::open_database(Access access) {
  std::optional<SaveDatabase::OpenError> error = database_.open(access, loaded_, unusable_);
  if (error || access != Access::read_write) return error;
  file_ = save_file::stamp_of(path_);
  if (file_ && !file_->exists) file_.reset();
  next_file_check_ = FailureReport::Clock::now() + PrefStore::file_check_interval;
  return std::nullopt;
}

// ---- Committing ----------------------------------------------------------------------------

bool SqliteBackend::write(const SaveBatch& batch) {
  if (file_ && FailureReport::Clock::now() >= next_file_check_) check_file();
  if (database_.is_open()) {
    report_checkpoint_error();
    const uint64_t epoch = database_.lock_epoch();
    // A round is finishing: it wants the write lock for a moment, so this tick's changes wait
    // for the next commit rather than keep the lock from it.
    if (epoch % 2 == 1) return false;
    std::string error;
    const SaveDatabase::Written written =
        database_.write(batch.rows, batch.changed, batch.delete_all, rewrite_whole_, error);
    if (written != SaveDatabase::Written::yes) {
      // Our own checkpointer taking the write lock meanwhile is no failure to report.
      if (written == SaveDatabase::Written::busy && database_.has_checkpointer() &&
          database_.lock_epoch() != epoch)
        return false;
      if (std::optional<int64_t> failures = commit_failures_.failed(FailureReport::Clock::now())) {
        std::string line = "cannot save preferences to " + quoted(path_) + ": " + error +
                           "; keeping them and retrying at every commit";
        if (*failures > 1)
          line += " (" + std::to_string(*failures) + " failed commits since the last report)";
        log_.error(line);
        ++failures_reported_;
      }
      return false;
    }
    if (commit_failures_.succeeded()) log_.info("preferences saved to " + quoted(path_) + " again");
  }
  if (batch.delete_all) unusable_ = false;
  rewrite_whole_ = false;
  return true;
}

void SqliteBackend::close(const SaveBatch& batch) {
  check_file();  // a file removed or cut while nothing changed still loses the progress it held
  database_.stop_checkpointer();
  const bool pending = !batch.empty() || rewrite_whole_;
  if (database_.is_open() && pending) database_.set_busy_timeout(PrefStore::close_wait_ms);
  if (pending && !write(batch) && database_.is_open())
    log_.error("the last changes could not be saved to " + quoted(path_) + " and are lost");
  database_.close();
  file_.reset();
}

// The game goes on saving when a checkpoint fails (the log only grows); one warning per interval.
void SqliteBackend::report_checkpoint_error() {
  std::optional<std::string> error = database_.take_checkpoint_error();
  if (!error) return;
  if (checkpoint_failures_.failed(FailureReport::Clock::now()))
    log_.warning("cannot copy the log of save file " + quoted(path_) + " into it: " + *error +
                 "; will try again");
  checkpoint_failures_.succeeded();  // each failed round is a run of its own
}

// ---- The file under the game ----------------------------------------------------------------

void SqliteBackend::check_file() {
  if (!file_) return;
  next_file_check_ = FailureReport::Clock::now() + PrefStore::file_check_interval;
  if (std::optional<FileChange> change = file_change()) save_to_fresh_file(*change);
}

// What happened to the file at the path since the last look, or nothing when it is still the
// backend's (file_ then holds its size now, the least it may have from here on).
std::optional<SqliteBackend::FileChange> SqliteBackend::file_change() {
  const std::optional<save_file::Stamp> now = save_file::stamp_of(path_);
  if (!now) return std::nullopt;  // the system cannot tell: look again later
  if (!now->exists) return FileChange{"was removed", nullptr};
  if (!now->same_file(*file_)) return FileChange{"was replaced by another file", "replaced"};
  if (now->size < file_->size)
    return FileChange{"was cut short from " + std::to_string(file_->size) + " to " +
                          std::to_string(now->size) + " bytes",
                      "damaged"};
  file_->size = now->size;  // checkpoints grow it
  return std::nullopt;
}

// The file at the path is not the backend's any more. The store's values are the whole of the
// progress (loaded at open, changed since), so the next write saves them whole into a fresh file
// at the path, and whatever is there now is moved aside, never overwritten. First the connection
// copies its log into the file it holds and empties it: closing does not for a file that has
// moved, and a log left with frames at the path would be read into the newcomer moved aside with
// it.
void SqliteBackend::save_to_fresh_file(const FileChange& change) {
  const std::string file = "save file " + quoted(path_);
  const std::string happened = file + " " + change.what + " while the game ran";
  database_.stop_checkpointer();
  database_.set_busy_timeout(PrefStore::open_wait_ms);
  database_.truncate_log();
  database_.close();
  file_.reset();
  std::string aside;
  if (change.aside_as) {
    std::string error;
    std::optional<fs::path> moved = save_file::move_aside(path_, error, change.aside_as);
    if (!moved) {
      log_.error(happened + ", and it " + error + "; " + not_saved);
      ++failures_reported_;
      return;
    }
    aside = " moved it to " + quoted(*moved) + " and";
  }
  std::error_code ec;
  if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);  // gone with it
  const bool unusable = unusable_;
  std::optional<SaveDatabase::OpenError> error = open_database(Access::read_write);
  loaded_.clear();  // the store's copy wins over anything another program put there meanwhile
  if (error) {
    unusable_ = unusable;
    log_.error(happened + ", and a fresh one cannot be made (" + error->message + "); " +
               not_saved);
    ++failures_reported_;
    return;
  }
  // Everything goes out with the next write, over anything another program put there meanwhile.
  rewrite_whole_ = true;
  unusable_ = false;
  log_.warning(happened + ";" + aside + " saved this run's progress into a fresh file there");
}

}  // namespace sky
