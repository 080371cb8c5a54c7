// The preference store. Sections: helpers (SQLite calls), opening and checking the file, reading
// and writing the in-memory copy, committing and reporting failed commits.

#include "engine/store/pref_store.h"

#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "engine/compat/bit_cast.h"
#include "engine/log/log.h"
#include "engine/store/save_file.h"
#include "engine/store/wal_checkpointer.h"

namespace sky {

namespace {

namespace fs = std::filesystem;
using save_file::quoted;

enum Kind : int { kind_int = 0, kind_float = 1, kind_string = 2 };

constexpr const char* create_schema_sql =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
    " WITHOUT ROWID;"
    "PRAGMA user_version = 1;";
static_assert(PrefStore::schema_version == 1, "create_schema_sql writes user_version 1");
// The columns of prefs in order, each with its place in the primary key (0: not in it), as
// pragma_table_info gives them for create_schema_sql.
constexpr const char* prefs_layout = "key:1,kind:0,value:0";

constexpr const char* keeping_in_memory = "; keeping preferences in memory for this run";
constexpr const char* not_saved = "progress made in this run will not be saved";

struct StatementDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

Statement prepare(sqlite3* db, const char* sql, int& rc, unsigned flags = 0) {
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v3(db, sql, -1, flags, &raw, nullptr);
  return Statement(raw);
}

// Runs a statement that yields one row and hands its first column to `read`.
template <typename Read>
int query_one(sqlite3* db, const char* sql, Read read) {
  int rc = SQLITE_OK;
  Statement s = prepare(db, sql, rc);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(s.get());
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
  read(s.get());
  return SQLITE_OK;
}

int query_text(sqlite3* db, const char* sql, std::string& out) {
  return query_one(db, sql, [&](sqlite3_stmt* s) {
    const auto* text = sqlite3_column_text(s, 0);
    out = text ? reinterpret_cast<const char*>(text) : "";
  });
}

int query_int(sqlite3* db, const char* sql, int64_t& out) {
  return query_one(db, sql, [&](sqlite3_stmt* s) { out = sqlite3_column_int64(s, 0); });
}

int exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Runs a prepared statement to its end and makes it reusable; returns SQLite's result.
int run(sqlite3_stmt* s) {
  int rc = sqlite3_step(s);
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return rc;
}

std::string column_string(sqlite3_stmt* s, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  if (!text) return {};
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column)));
}

const char* sqlite_type_name(int type) {
  switch (type) {
    case SQLITE_INTEGER:
      return "integer";
    case SQLITE_FLOAT:
      return "real";
    case SQLITE_TEXT:
      return "text";
    case SQLITE_BLOB:
      return "blob";
    default:
      return "null";
  }
}

// A double for a message: "1e+300", "-inf", "3.5e+38".
std::string shortest_double(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", v);
  for (int digits = 1; digits < 17; ++digits) {
    char shorter[32];
    std::snprintf(shorter, sizeof shorter, "%.*g", digits, v);
    if (std::strtod(shorter, nullptr) == v) return shorter;
  }
  return text;
}

// SQLite's integrity report is one row of many lines; the log wants one short line.
std::string one_line(std::string text) {
  constexpr size_t limit = 200;
  for (char& c : text)
    if (c == '\n') c = ' ';
  if (text.size() > limit) text = text.substr(0, limit) + "...";
  return text;
}

// A "file:" name for `path` with the query `query`, every byte but the plainest escaped.
std::string file_uri(const fs::path& path, const char* query) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path.string()) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri + "?" + query;
}

bool same_value(const std::variant<int32_t, float, std::string>& a,
                const std::variant<int32_t, float, std::string>& b) {
  if (a.index() != b.index()) return false;
  // Bit equality: -0.0f differs from 0.0f and a NaN equals itself, so every distinct stored
  // value counts as a change and no write of the same value does.
  if (a.index() == kind_float)
    return std::bit_cast<uint32_t>(std::get<float>(a)) ==
           std::bit_cast<uint32_t>(std::get<float>(b));
  return a == b;
}

int on_wal_commit(void* checkpointer, sqlite3*, const char*, int frames) {
  static_cast<WalCheckpointer*>(checkpointer)->after_commit(frames);
  return SQLITE_OK;
}

}  // namespace

struct PrefStore::Statements {
  Statement begin, commit, rollback, delete_all, upsert;
};

// ---- Opening -------------------------------------------------------------------------------

PrefStore::PrefStore(std::filesystem::path path, Log& log) : path_(std::move(path)), log_(log) {}

std::unique_ptr<PrefStore> PrefStore::open(const std::filesystem::path& path, Log& log) {
  std::unique_ptr<PrefStore> store(new PrefStore(path, log));
  store->attach();
  return store;
}

std::unique_ptr<PrefStore> PrefStore::open_in_memory(Log& log) {
  return std::unique_ptr<PrefStore>(new PrefStore({}, log));
}

void PrefStore::attach() {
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

  std::optional<OpenError> error = open_file(Access::read_write);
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
  if (std::optional<OpenError> fresh = open_file(Access::read_write))
    log_.error("cannot open a fresh " + file + ": " + fresh->message + keeping_in_memory);
}

// The file is fine but may not be written: show the progress it holds, keep this run's in memory.
void PrefStore::load_read_only(const std::string& why) {
  const std::string file = "save file " + quoted(path_);
  std::error_code ec;
  if (!fs::exists(path_, ec)) {
    log_.error(file + " cannot be created (" + why + "); " + not_saved);
    return;
  }
  std::optional<OpenError> error = open_file(Access::read_only);
  close_database();
  if (error)
    log_.error(file + " cannot be written (" + why + ") nor read (" + error->message + "); " +
               not_saved);
  else
    log_.error(file + " cannot be written (" + why + "); its saved progress is loaded, but " +
               not_saved);
}

std::optional<PrefStore::OpenError> PrefStore::open_file(Access access) {
  std::optional<OpenError> error = open_steps(access);
  if (error) {
    close_database();
    values_.clear();
  }
  return error;
}

std::optional<PrefStore::OpenError> PrefStore::open_steps(Access access) {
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
  sqlite3_busy_timeout(db_, open_wait_ms);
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
  if (std::optional<OpenError> error = load_values()) return error;
  return writing ? start_writing(mode == "wal") : std::nullopt;
}

std::optional<PrefStore::OpenError> PrefStore::check_schema(int64_t& version) {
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
  if (version != schema_version)
    return OpenError{Problem::damaged, "schema version " + std::to_string(version) +
                                           ", this store reads " + std::to_string(schema_version)};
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
int PrefStore::switch_to_wal(std::string& mode) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(open_wait_ms);
  for (;;) {
    int rc = query_text(db_, "PRAGMA journal_mode = WAL", mode);
    if ((rc & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() >= give_up) return rc;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Creates the table of a new file. Another copy of the game opening the same new profile may
// have created it since the check: look again under the write lock, and leave a schema that is
// there now as it is.
std::optional<PrefStore::OpenError> PrefStore::create_schema(int64_t& version) {
  int rc = exec(db_, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return sqlite_error(rc, false);
  if (std::optional<OpenError> error = check_schema(version)) return error;
  if (version == 0 && (rc = exec(db_, create_schema_sql)) != SQLITE_OK)
    return sqlite_error(rc, false);
  if ((rc = exec(db_, "COMMIT")) != SQLITE_OK) return sqlite_error(rc, false);
  version = schema_version;
  return std::nullopt;
}

// Fills the in-memory copy. A row of a shape this store could not have written means the file was
// changed by something else: the whole file counts as damaged rather than guessing at what it
// meant. A value of the right kind that its type cannot hold (a real beyond 32 bits, not a number,
// NULL; an integer beyond 32 bits) is one damaged value: its key reads as absent, with one warning
// for the file, and its row stays until the key is written again.
std::optional<PrefStore::OpenError> PrefStore::load_values() {
  int rc = SQLITE_OK;
  Statement select = prepare(db_, "SELECT key, kind, value FROM prefs", rc);
  if (rc != SQLITE_OK) return sqlite_error(rc, true);
  sqlite3_stmt* s = select.get();
  std::vector<std::string> unusable;  // "'key' (why)"
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT)
      return OpenError{Problem::damaged, "a key that is not text"};
    std::string key = column_string(s, 0);
    int64_t kind = sqlite3_column_type(s, 1) == SQLITE_INTEGER ? sqlite3_column_int64(s, 1) : -1;
    int type = sqlite3_column_type(s, 2);
    std::optional<Value> value;
    std::string why_unusable;
    if (kind == kind_int && type == SQLITE_INTEGER) {
      int64_t v = sqlite3_column_int64(s, 2);
      if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
        value = static_cast<int32_t>(v);
      else
        why_unusable = std::to_string(v) + ", beyond a 32-bit integer";
    } else if (kind == kind_float && type == SQLITE_FLOAT) {
      const double v = sqlite3_column_double(s, 2);
      if (std::isfinite(static_cast<float>(v)))
        value = static_cast<float>(v);
      else
        why_unusable = shortest_double(v) + ", beyond a 32-bit real";
    } else if (kind == kind_float && type == SQLITE_NULL) {
      why_unusable = "NULL, no number";  // also what a NaN the game wrote is stored as
    } else if (kind == kind_string && type == SQLITE_TEXT) {
      value = column_string(s, 2);
    }
    if (!why_unusable.empty()) {
      unusable.push_back("'" + key + "' (" + why_unusable + ")");
      continue;
    }
    if (!value)
      return OpenError{Problem::damaged, "key '" + key + "' holds a " + sqlite_type_name(type) +
                                             " value of kind " + std::to_string(kind)};
    values_.insert_or_assign(std::move(key), std::move(*value));
  }
  if (rc != SQLITE_DONE) return sqlite_error(rc, true);
  unread_rows_ = !unusable.empty();
  if (unread_rows_) log_.warning(unusable_values_line(unusable));
  return std::nullopt;
}

// One line for all the damaged values of a file, naming the first few.
std::string PrefStore::unusable_values_line(const std::vector<std::string>& unusable) const {
  constexpr size_t named = 5;
  std::string line = "save file " + quoted(path_) + ": " + std::to_string(unusable.size()) +
                     (unusable.size() == 1 ? " key holds a value" : " keys hold values") +
                     " the game cannot use, read as absent until written again: ";
  for (size_t i = 0; i < unusable.size() && i < named; ++i) line += (i ? ", " : "") + unusable[i];
  if (unusable.size() > named) line += " and " + std::to_string(unusable.size() - named) + " more";
  return line;
}

// Prepares the commit's statements and moves checkpoints off the game thread.
std::optional<PrefStore::OpenError> PrefStore::start_writing(bool wal) {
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
  file_ = save_file::stamp_of(path_);
  if (file_ && !file_->exists) file_.reset();
  next_file_check_ = FailureReport::Clock::now() + file_check_interval;
  return std::nullopt;
}

PrefStore::OpenError PrefStore::sqlite_error(int rc, bool schema_stage) const {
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
std::string PrefStore::read_only_reason(const std::string& fallback) const {
  std::error_code ec;
  if (fs::exists(path_, ec) && !save_file::is_writable_file(path_)) return "the file is read-only";
  if (!save_file::is_writable_folder(path_.parent_path()))
    return "its folder " + quoted(path_.parent_path()) + " is read-only";
  return fallback;
}

void PrefStore::close_database() {
  checkpointer_.reset();  // before the connection it checkpoints for
  statements_.reset();
  if (db_) sqlite3_close_v2(db_);  // no call at all for a store in memory (the web build)
  db_ = nullptr;
  file_.reset();
}

PrefStore::~PrefStore() {
  check_file();  // a file removed or cut while nothing changed still loses the progress it held
  checkpointer_.reset();
  if (db_ && has_pending()) sqlite3_busy_timeout(db_, close_wait_ms);
  commit();
  if (db_ && has_pending())
    log_.error("the last changes could not be saved to " + quoted(path_) + " and are lost");
  close_database();
}

std::filesystem::path PrefStore::default_path(std::string_view profile) {
  if (profile.empty() || profile == "." || profile == ".." ||
      profile.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos)
    throw std::invalid_argument("profile name '" + std::string(profile) +
                                "' is not a plain file name");
  fs::path base;
  // An empty or relative XDG_DATA_HOME is to be ignored, as the XDG base directory rules say.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute())
    base = xdg;
  else if (home && *home)
    base = fs::path(home) / ".local" / "share";
  return base / "skylance" / (std::string(profile) + ".db");
}

// ---- Reading and writing -------------------------------------------------------------------

int PrefStore::get_int(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return 0;
  const int32_t* v = std::get_if<int32_t>(&it->second);
  return v ? *v : 0;
}

float PrefStore::get_float(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return 0.0f;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : 0.0f;
}

std::string PrefStore::get_string(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return {};
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string();
}

void PrefStore::set_int(std::string_view key, int value) {
  write(key, int32_t{value});
}
void PrefStore::set_float(std::string_view key, float value) {
  write(key, value);
}
void PrefStore::set_string(std::string_view key, std::string_view value) {
  write(key, std::string(value));
}

void PrefStore::write(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (same_value(it->second, value)) return;
    it->second = std::move(value);
  } else {
    it = values_.emplace(std::string(key), std::move(value)).first;
  }
  pending_.insert(it->first);
  changed_.insert(it->first);
}

void PrefStore::delete_all() {
  if (values_.empty() && !unread_rows_) return;
  for (const auto& entry : values_) changed_.insert(entry.first);
  values_.clear();
  pending_.clear();
  pending_delete_all_ = true;
}

std::vector<std::string> PrefStore::keys() const {
  std::vector<std::string> out;
  out.reserve(values_.size());
  for (const auto& entry : values_) out.push_back(entry.first);
  return out;
}

std::optional<PrefStore::StoredValue> PrefStore::find(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> PrefStore::changed_keys() const {
  return std::vector<std::string>(changed_.begin(), changed_.end());
}

void PrefStore::clear_changed() {
  changed_.clear();
}

// ---- Committing ----------------------------------------------------------------------------

void PrefStore::commit() {
  if (!has_pending()) return;
  if (file_ && FailureReport::Clock::now() >= next_file_check_) check_file();
  if (db_) {
    report_checkpoint_error();
    const uint64_t epoch = checkpointer_ ? checkpointer_->lock_epoch() : 0;
    // A round is finishing: it wants the write lock for a moment, so this tick's changes wait
    // for the next commit rather than keep the lock from it.
    if (epoch % 2 == 1) return;
    std::string error;
    const int rc = commit_transaction(error);
    if (rc != SQLITE_OK) {
      // Our own checkpointer taking the write lock meanwhile is no failure to report.
      if ((rc & 0xff) == SQLITE_BUSY && checkpointer_ && checkpointer_->lock_epoch() != epoch)
        return;
      if (std::optional<int64_t> failures = commit_failures_.failed(FailureReport::Clock::now())) {
        std::string line = "cannot save preferences to " + quoted(path_) + ": " + error +
                           "; keeping them and retrying at every commit";
        if (*failures > 1)
          line += " (" + std::to_string(*failures) + " failed commits since the last report)";
        log_.error(line);
      }
      return;
    }
    if (commit_failures_.succeeded()) log_.info("preferences saved to " + quoted(path_) + " again");
  }
  if (pending_delete_all_) unread_rows_ = false;
  pending_.clear();
  pending_delete_all_ = false;
}

// ---- The file under the game ----------------------------------------------------------------

void PrefStore::check_file() {
  if (!file_) return;
  next_file_check_ = FailureReport::Clock::now() + file_check_interval;
  if (std::optional<FileChange> change = file_change()) save_to_fresh_file(*change);
}

// What happened to the file at the path since the last look, or nothing when it is still the
// store's (file_ then holds its size now, the least it may have from here on).
std::optional<PrefStore::FileChange> PrefStore::file_change() {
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

// The file at the path is not the store's any more. The values in memory are the whole of the
// progress (loaded at open, changed since), so they are saved into a fresh file at the path, and
// whatever is there now is moved aside, never overwritten. First the connection copies its log
// into the file it holds and empties it: closing does not for a file that has moved, and a log
// left with frames at the path would be read into the newcomer moved aside with it.
void PrefStore::save_to_fresh_file(const FileChange& change) {
  const std::string file = "save file " + quoted(path_);
  const std::string happened = file + " " + change.what + " while the game ran";
  checkpointer_.reset();
  sqlite3_busy_timeout(db_, open_wait_ms);
  sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  close_database();
  std::string aside;
  if (change.aside_as) {
    std::string error;
    std::optional<fs::path> moved = save_file::move_aside(path_, error, change.aside_as);
    if (!moved) {
      log_.error(happened + ", and it " + error + "; " + not_saved);
      return;
    }
    aside = " moved it to " + quoted(*moved) + " and";
  }
  std::error_code ec;
  if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);  // gone with it
  Values held = std::move(values_);
  values_.clear();
  std::optional<OpenError> error = open_file(Access::read_write);
  values_ = std::move(held);
  if (error) {
    log_.error(happened + ", and a fresh one cannot be made (" + error->message + "); " +
               not_saved);
    return;
  }
  // Everything goes out with the next commit, over anything another program put there meanwhile.
  pending_delete_all_ = true;
  unread_rows_ = false;
  for (const auto& entry : values_) pending_.insert(entry.first);
  log_.warning(happened + ";" + aside + " saved this run's progress into a fresh file there");
}

// The game goes on saving when a checkpoint fails (the log only grows); one warning per interval.
void PrefStore::report_checkpoint_error() {
  if (!checkpointer_) return;
  std::optional<std::string> error = checkpointer_->take_error();
  if (!error) return;
  if (checkpoint_failures_.failed(FailureReport::Clock::now()))
    log_.warning("cannot copy the log of save file " + quoted(path_) + " into it: " + *error +
                 "; will try again");
  checkpoint_failures_.succeeded();  // each failed round is a run of its own
}

int PrefStore::commit_transaction(std::string& error) {
  int rc = SQLITE_OK;
  auto fail = [&]() {
    error = sqlite3_errmsg(db_);
    if (error.empty()) error = "unknown error";
    if (!sqlite3_get_autocommit(db_)) run(statements_->rollback.get());
    return rc;
  };
  if ((rc = run(statements_->begin.get())) != SQLITE_DONE) return fail();
  if (pending_delete_all_ && (rc = run(statements_->delete_all.get())) != SQLITE_DONE)
    return fail();
  sqlite3_stmt* upsert = statements_->upsert.get();
  for (const std::string& key : pending_) {
    const Value& value = values_.find(key)->second;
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
    if ((rc = run(upsert)) != SQLITE_DONE) return fail();
  }
  if ((rc = run(statements_->commit.get())) != SQLITE_DONE) return fail();
  return SQLITE_OK;
}

}  // namespace sky
