// The save file's connection. Sections: opening and checking the file, loading its rows, getting
// ready to write, classifying SQLite's errors, writing a commit.

#include "engine/store/save_database.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/log/log.h"
#include "engine/store/pref_store.h"
#include "engine/store/save_file.h"
#include "engine/store/sqlite_calls.h"
#include "engine/store/wal_checkpointer.h"

namespace sky {

namespace {

namespace fs = std::filesystem;
using namespace sqlite;
using save_file::quoted;

constexpr const char* create_schema_sql =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
    " WITHOUT ROWID;"
    "PRAGMA user_version = 1;";
static_assert(PrefStore::schema_version == 1, "create_schema_sql writes user_version 1");
// The columns of prefs in order, each with its place in the primary key (0: not in it), as
// pragma_table_info gives them for create_schema_sql.
constexpr const char* prefs_layout = "key:1,kind:0,value:0";

int on_wal_commit(void* checkpointer, sqlite3*, const char*, int frames) {
  static_cast<WalCheckpointer*>(checkpointer)->after_commit(frames);
  return SQLITE_OK;
}

}  // namespace

struct SaveDatabase::Statements {
  Statement begin, commit, rollback, delete_all, upsert;
};

SaveDatabase::SaveDatabase(std::filesystem::path path, Log& log)
    : path_(std::move(path)), log_(log) {}

SaveDatabase::~SaveDatabase() {
  close();
}

// ---- Opening and checking ------------------------------------------------------------------

std::optional<SaveDatabase::OpenError> SaveDatabase::open(Access access, SaveRows& rows,
                                                          bool& unusable) {
  std::optional<OpenError> error = open_steps(access, rows, unusable);
  if (error) {
    close();
    rows.clear();
    unusable = false;
  }
  return error;
}

std::optional<SaveDatabase::OpenError> SaveDatabase::open_steps(Access access, SaveRows& rows,
                                                                bool& unusable) {
  if (std::optional<std::string> damage = save_file::damage_in_bytes(path_))
    return OpenError{Problem::damaged, *damage};
  const bool writing = access == Access::read_write;
  int rc = SQLITE_OK;
  // A handle comes back even when opening fails; db_ owns it so that it is closed either way.
  if (writing) {
    rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  } else if (!save_file::has_wal_content(path_)) {
    // With no log to replay, the file alone holds everything: read it as immutable, which
    // creates no -shm or -wal next to it (a read-only -shm left behind would keep the file
    // unwritable after the player fixed its permissions).
    rc = sqlite3_open_v2(file_uri(path_, "immutable=1").c_str(), &db_,
                         SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  } else if (save_file::has_shm(path_)) {
    rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
  } else {
    return OpenError{Problem::other, "its log cannot be read without writing next to it"};
  }
  if (rc != SQLITE_OK) return sqlite_error(rc, false);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, PrefStore::open_wait_ms);
  // SQLite opens a file it may not write read-only without a word.
  if (writing && sqlite3_db_readonly(db_, "main") == 1)
    return OpenError{Problem::read_only, read_only_reason("the file is read-only")};

  // Everything up to the schema check only reads, so that a file that turns out not to be ours
  // is moved aside with the bytes it had. One read transaction: the schema's parts are read as
  // of one moment, even while another copy of the game creates them.
  int64_t version = 0;
  if ((rc = exec(db_, "BEGIN")) != SQLITE_OK) return sqlite_error(rc, false);
  if (std::optional<OpenError> error = check_schema(version)) return error;
  if ((rc = exec(db_, "COMMIT")) != SQLITE_OK) return sqlite_error(rc, false);
  std::string mode;
  if (writing) {
    if ((rc = switch_to_wal(mode)) != SQLITE_OK) return sqlite_error(rc, false);
    if (mode != "wal")
      log_.warning("save file " + quoted(path_) + " stays in journal mode '" + mode + "', not WAL");
    if ((rc = exec(db_, "PRAGMA synchronous = NORMAL")) != SQLITE_OK)
      return sqlite_error(rc, false);
    if (version == 0)
      if (std::optional<OpenError> error = create_schema(version)) return error;
  }
  if (version == 0 && !writing) return std::nullopt;  // an empty file: nothing to load
  if (std::optional<OpenError> error = load_values(rows, unusable)) return error;
  return writing ? start_writing(mode == "wal") : std::nullopt;
}

std::optional<SaveDatabase::OpenError> SaveDatabase::check_schema(int64_t& version) {
  // quick_check reads every page once; a save file is small, and this catches damage outside the
  // rows that loading reads.
  std::string text;
  int rc = SQLITE_OK;
  if ((rc = query_text(db_, "PRAGMA quick_check", text)) != SQLITE_OK)
    return sqlite_error(rc, true);
  if (text != "ok") return OpenError{Problem::damaged, "integrity check: " + one_line(text)};
  if ((rc = query_int(db_, "PRAGMA user_version", version)) != SQLITE_OK)
    return sqlite_error(rc, true);
  int64_t objects = 0;
  if ((rc = query_int(db_, "SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK)
    return sqlite_error(rc, true);
  if (version == 0 && objects != 0)
    return OpenError{Problem::damaged, "a database of another program (no schema version)"};
  if (version == 0) return std::nullopt;
  if (version != PrefStore::schema_version)
    return OpenError{Problem::damaged, "schema version " + std::to_string(version) +
                                           ", this store reads " +
                                           std::to_string(PrefStore::schema_version)};
  // Without its primary key the table would pile up a row per write of a key.
  std::string layout;
  if ((rc = query_text(db_,
                       "SELECT group_concat(name || ':' || pk, ',') FROM"
                       " (SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid)",
                       layout)) != SQLITE_OK)
    return sqlite_error(rc, true);
  if (layout.empty()) return OpenError{Problem::damaged, "no prefs table"};
  if (layout != prefs_layout)
    return OpenError{Problem::damaged, "a prefs table of another layout (" + layout + ")"};
  return std::nullopt;
}

// Turns a new file's journal to write-ahead mode. When two copies of the game open one new file
// at once, both ask; SQLite answers the second busy at once rather than let the two wait on each
// other, so it asks again until the first is done (then the file already is in that mode).
int SaveDatabase::switch_to_wal(std::string& mode) {
  const auto give_up =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(PrefStore::open_wait_ms);
  for (;;) {
    int rc = query_text(db_, "PRAGMA journal_mode = WAL", mode);
    if ((rc & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() >= give_up) return rc;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Creates the table of a new file. Another copy of the game opening the same new profile may
// have created it since the check: look again under the write lock, and leave a schema that is
// there now as it is.
std::optional<SaveDatabase::OpenError> SaveDatabase::create_schema(int64_t& version) {
  int rc = exec(db_, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return sqlite_error(rc, false);
  if (std::optional<OpenError> error = check_schema(version)) return error;
  if (version == 0 && (rc = exec(db_, create_schema_sql)) != SQLITE_OK)
    return sqlite_error(rc, false);
  if ((rc = exec(db_, "COMMIT")) != SQLITE_OK) return sqlite_error(rc, false);
  version = PrefStore::schema_version;
  return std::nullopt;
}

// ---- Loading ---------------------------------------------------------------------------------

// Fills the in-memory copy. A row of a shape this store could not have written means the file was
// changed by something else: the whole file counts as damaged rather than guessing at what it
// meant. A value of the right kind that its type cannot hold (a real beyond 32 bits, not a number,
// NULL; an integer beyond 32 bits) is one damaged value: its key reads as absent, with one warning
// for the file, and its row stays until the key is written again.
std::optional<SaveDatabase::OpenError> SaveDatabase::load_values(SaveRows& rows, bool& unusable) {
  int rc = SQLITE_OK;
  Statement select = prepare(db_, "SELECT key, kind, value FROM prefs", rc);
  if (rc != SQLITE_OK) return sqlite_error(rc, true);
  sqlite3_stmt* s = select.get();
  std::vector<std::string> damaged;  // "'key' (why)"
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT)
      return OpenError{Problem::damaged, "a key that is not text"};
    std::string key = column_string(s, 0);
    int64_t kind = sqlite3_column_type(s, 1) == SQLITE_INTEGER ? sqlite3_column_int64(s, 1) : -1;
    int type = sqlite3_column_type(s, 2);
    std::optional<SaveValue> value;
    std::string why_unusable;
    if (kind == kind_int && type == SQLITE_INTEGER) {
      if (std::optional<int32_t> v = stored_int(sqlite3_column_int64(s, 2), why_unusable))
        value = *v;
    } else if (kind == kind_float && type == SQLITE_FLOAT) {
      if (std::optional<float> v = stored_float(sqlite3_column_double(s, 2), why_unusable))
        value = *v;
    } else if (kind == kind_float && type == SQLITE_NULL) {
      why_unusable = no_number("NULL");  // also what a NaN the game wrote is stored as
    } else if (kind == kind_string && type == SQLITE_TEXT) {
      value = column_string(s, 2);
    }
    if (!why_unusable.empty()) {
      damaged.push_back("'" + key + "' (" + why_unusable + ")");
      continue;
    }
    if (!value)
      return OpenError{Problem::damaged, "key '" + key + "' holds a " + type_name(type) +
                                             " value of kind " + std::to_string(kind)};
    rows.insert_or_assign(std::move(key), std::move(*value));
  }
  if (rc != SQLITE_DONE) return sqlite_error(rc, true);
  unusable = !damaged.empty();
  if (unusable) log_.warning(unusable_values_line("save file " + quoted(path_), damaged));
  return std::nullopt;
}

// ---- Ready to write --------------------------------------------------------------------------

// Prepares the commit's statements and moves checkpoints off the game thread.
std::optional<SaveDatabase::OpenError> SaveDatabase::start_writing(bool wal) {
  int rc = SQLITE_OK;
  auto statements = std::make_unique<Statements>();
  std::pair<Statement*, const char*> sql[] = {
      {&statements->begin, "BEGIN IMMEDIATE"},
      {&statements->commit, "COMMIT"},
      {&statements->rollback, "ROLLBACK"},
      {&statements->delete_all, "DELETE FROM prefs"},
      {&statements->upsert, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"},
  };
  for (auto& [statement, text_sql] : sql) {
    *statement = prepare(db_, text_sql, rc, SQLITE_PREPARE_PERSISTENT);
    if (rc != SQLITE_OK) return sqlite_error(rc, true);
  }
  statements_ = std::move(statements);

  std::string error;
  if (wal) checkpointer_ = WalCheckpointer::start(path_, error);
  if (checkpointer_)
    sqlite3_wal_hook(db_, on_wal_commit, checkpointer_.get());  // replaces the auto-checkpoint
  else if (wal)
    log_.warning("save file " + quoted(path_) + ": no second connection for checkpoints (" + error +
                 "); the game thread will make them");
  // From here on a commit that meets a lock gives up at once and is retried by the next one.
  sqlite3_busy_timeout(db_, 0);
  return std::nullopt;
}

void SaveDatabase::close() {
  stop_checkpointer();  // before the connection it checkpoints for
  statements_.reset();
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

// ---- SQLite's errors -------------------------------------------------------------------------

SaveDatabase::OpenError SaveDatabase::sqlite_error(int rc, bool schema_stage) const {
  OpenError error;
  error.message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      error.problem = Problem::damaged;
      break;
    // While reading the schema and rows, a plain error is a missing table or column.
    case SQLITE_ERROR:
      if (schema_stage) error.problem = Problem::damaged;
      break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      error.problem = Problem::in_use;
      break;
    case SQLITE_READONLY:
      error.problem = Problem::read_only;
      error.message = read_only_reason(error.message);
      break;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      if (save_file::is_unreadable_file(path_)) {
        error.problem = Problem::damaged;
      } else if (!save_file::is_writable_folder(path_.parent_path())) {
        error.problem = Problem::read_only;
        error.message = read_only_reason(error.message);
      }
      break;
    default:
      break;  // out of memory, disk I/O: the file may be fine
  }
  return error;
}

// Says which of the file and its folder cannot be written, when the system tells.
std::string SaveDatabase::read_only_reason(const std::string& fallback) const {
  std::error_code ec;
  if (fs::exists(path_, ec) && !save_file::is_writable_file(path_)) return "the file is read-only";
  if (!save_file::is_writable_folder(path_.parent_path()))
    return "its folder " + quoted(path_.parent_path()) + " is read-only";
  return fallback;
}

// ---- Writing ---------------------------------------------------------------------------------

SaveDatabase::Written SaveDatabase::write(const SaveRows& rows,
                                          const std::set<std::string, std::less<>>& keys,
                                          bool delete_all, bool whole, std::string& error) {
  int rc = SQLITE_OK;
  auto fail = [&]() {
    error = sqlite3_errmsg(db_);
    if (error.empty()) error = "unknown error";
    if (!sqlite3_get_autocommit(db_)) run(statements_->rollback.get());
    return (rc & 0xff) == SQLITE_BUSY ? Written::busy : Written::failed;
  };
  if ((rc = run(statements_->begin.get())) != SQLITE_DONE) return fail();
  if ((delete_all || whole) && (rc = run(statements_->delete_all.get())) != SQLITE_DONE)
    return fail();
  if (whole) {
    for (const auto& [key, value] : rows)
      if (!upsert(key, value, rc)) return fail();
  } else {
    for (const std::string& key : keys)
      if (!upsert(key, rows.find(key)->second, rc)) return fail();
  }
  if ((rc = run(statements_->commit.get())) != SQLITE_DONE) return fail();
  return Written::yes;
}

bool SaveDatabase::upsert(const std::string& key, const SaveValue& value, int& rc) {
  sqlite3_stmt* upsert = statements_->upsert.get();
  sqlite3_bind_text64(upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  sqlite3_bind_int(upsert, 2, static_cast<int>(value.index()));
  if (const int32_t* i = std::get_if<int32_t>(&value)) {
    sqlite3_bind_int(upsert, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    // float -> double is exact, and so is the cast back at load.
    if (std::isnan(*f))
      sqlite3_bind_null(upsert, 3);
    else
      sqlite3_bind_double(upsert, 3, static_cast<double>(*f));
  } else {
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_text64(upsert, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  return (rc = run(upsert)) == SQLITE_DONE;
}

void SaveDatabase::set_busy_timeout(int ms) {
  sqlite3_busy_timeout(db_, ms);
}

void SaveDatabase::truncate_log() {
  sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

// ---- The checkpoint thread -------------------------------------------------------------------

uint64_t SaveDatabase::lock_epoch() const {
  return checkpointer_ ? checkpointer_->lock_epoch() : 0;
}

std::optional<std::string> SaveDatabase::take_checkpoint_error() {
  return checkpointer_ ? checkpointer_->take_error() : std::nullopt;
}

// The commit hook goes first: a commit after this (the last one, at close) must not call into the
// stopped thread's object.
void SaveDatabase::stop_checkpointer() {
  if (db_ && checkpointer_) sqlite3_wal_hook(db_, nullptr, nullptr);
  checkpointer_.reset();
}

}  // namespace sky
