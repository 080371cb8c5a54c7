// The preference store. Sections: helpers (SQLite calls, moving a damaged file aside), opening
// and checking the file, reading and writing the in-memory copy, committing.

#include "engine/store/pref_store.h"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "engine/log/log.h"

namespace sky {

namespace {

namespace fs = std::filesystem;

enum Kind : int { kind_int = 0, kind_float = 1, kind_string = 2 };

constexpr const char* create_schema_sql =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
    " WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
static_assert(PrefStore::schema_version == 1, "create_schema_sql writes user_version 1");

constexpr const char* keeping_in_memory = "; keeping preferences in memory for this run";

struct StatementDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

std::string quoted(const fs::path& p) {
  return "'" + p.string() + "'";
}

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

// Runs a prepared statement to its end and makes it reusable.
bool run(sqlite3_stmt* s) {
  int rc = sqlite3_step(s);
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return rc == SQLITE_DONE;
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

// The file exists but we may not read its bytes: that is a damaged save for the player, unlike a
// folder we may not write, where the file itself is fine and must stay where it is.
bool is_unreadable_file(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  return !in.good();
}

// False only for a file whose first bytes show it is not a database. Checked before SQLite sees
// the file: SQLite would otherwise take a "-wal" lying next to such a file for its own and empty it
// at close, and the moved-aside copy would lose it.
bool may_be_database(const fs::path& path) {
  static constexpr std::string_view magic("SQLite format 3\0", 16);
  constexpr size_t header_size = 100;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return true;
  std::ifstream in(path, std::ios::binary);
  if (!in) return true;  // SQLite will say why it cannot read it
  std::string head(header_size, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  auto got = static_cast<size_t>(in.gcount());
  return got == 0 || (got == header_size && head.starts_with(magic));
}

// SQLite's integrity report is one row of many lines; the log wants one short line.
std::string one_line(std::string text) {
  constexpr size_t limit = 200;
  for (char& c : text)
    if (c == '\n') c = ' ';
  if (text.size() > limit) text = text.substr(0, limit) + "...";
  return text;
}

bool exists_any(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// SQLite's sidecar files sit next to the database under "<name>-wal" and so on. They move with a
// damaged database (so that it can still be opened for inspection) and must never be picked up by
// the fresh one.
constexpr const char* sidecar_suffixes[] = {"-wal", "-shm", "-journal"};

// Renames `path` to the first free "<name>.damaged-<n>", taking its sidecars along.
bool move_aside(const fs::path& path, fs::path& moved_to, std::string& error) {
  const std::string base = path.string() + ".damaged-";
  for (int n = 1;; ++n) {
    fs::path target = base + std::to_string(n);
    bool free = !exists_any(target);
    for (const char* suffix : sidecar_suffixes)
      free = free && !exists_any(target.string() + suffix);
    if (!free) continue;
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
      error = "cannot be renamed to " + quoted(target) + ": " + ec.message();
      return false;
    }
    // A sidecar left behind would be read into the fresh database, so failing to move one is
    // as bad as failing to move the file.
    for (const char* suffix : sidecar_suffixes) {
      fs::path sidecar = path.string() + suffix;
      if (exists_any(sidecar)) fs::rename(sidecar, target.string() + suffix, ec);
      if (ec) {
        error = "was moved to " + quoted(target) + ", but " + quoted(sidecar) +
                " cannot follow: " + ec.message();
        return false;
      }
    }
    moved_to = target;
    return true;
  }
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

  std::optional<OpenError> error = open_file();
  if (!error) return;
  if (!error->damaged) {
    log_.error("cannot open " + file + ": " + error->message + keeping_in_memory);
    return;
  }
  fs::path moved_to;
  std::string move_error;
  if (!move_aside(path_, moved_to, move_error)) {
    log_.error(file + " is damaged (" + error->message + ") and " + move_error + keeping_in_memory);
    return;
  }
  log_.error(file + " is damaged (" + error->message + "); moved it to " + quoted(moved_to) +
             " and started an empty store");
  if (std::optional<OpenError> fresh = open_file())
    log_.error("cannot open a fresh " + file + ": " + fresh->message + keeping_in_memory);
}

std::optional<PrefStore::OpenError> PrefStore::open_file() {
  std::optional<OpenError> error = open_steps();
  if (error) {
    close_database();
    values_.clear();
  }
  return error;
}

std::optional<PrefStore::OpenError> PrefStore::open_steps() {
  if (!may_be_database(path_)) return OpenError{true, sqlite3_errstr(SQLITE_NOTADB)};
  // A handle comes back even when opening fails; db_ owns it so that it is closed either way.
  int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return sqlite_error(rc, false);
  sqlite3_extended_result_codes(db_, 1);

  // Everything up to the schema check only reads, so that a file that turns out not to be ours
  // is moved aside with the bytes it had.
  // quick_check reads every page once; a save file is small, and this catches damage outside the
  // rows that loading reads.
  std::string text;
  if ((rc = query_text(db_, "PRAGMA quick_check", text)) != SQLITE_OK)
    return sqlite_error(rc, true);
  if (text != "ok") return OpenError{true, "integrity check: " + one_line(text)};
  int64_t version = 0;
  if ((rc = query_int(db_, "PRAGMA user_version", version)) != SQLITE_OK)
    return sqlite_error(rc, true);
  int64_t objects = 0;
  if ((rc = query_int(db_, "SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK)
    return sqlite_error(rc, true);
  if (version == 0 && objects != 0)
    return OpenError{true, "a database of another program (no schema version)"};
  if (version != 0 && version != schema_version)
    return OpenError{true, "schema version " + std::to_string(version) + ", this store reads " +
                               std::to_string(schema_version)};

  if ((rc = query_text(db_, "PRAGMA journal_mode = WAL", text)) != SQLITE_OK)
    return sqlite_error(rc, false);
  if (text != "wal")
    log_.warning("save file " + quoted(path_) + " stays in journal mode '" + text + "', not WAL");
  if ((rc = sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr)) !=
      SQLITE_OK)
    return sqlite_error(rc, false);
  if (version == 0 &&
      (rc = sqlite3_exec(db_, create_schema_sql, nullptr, nullptr, nullptr)) != SQLITE_OK)
    return sqlite_error(rc, false);

  if (std::optional<OpenError> error = load_values()) return error;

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
  return std::nullopt;
}

// Fills the in-memory copy. A row this store could not have written means the file was changed
// by something else: the whole file counts as damaged rather than guessing at what it meant.
std::optional<PrefStore::OpenError> PrefStore::load_values() {
  int rc = SQLITE_OK;
  Statement select = prepare(db_, "SELECT key, kind, value FROM prefs", rc);
  if (rc != SQLITE_OK) return sqlite_error(rc, true);
  sqlite3_stmt* s = select.get();
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return OpenError{true, "a key that is not text"};
    std::string key = column_string(s, 0);
    int64_t kind = sqlite3_column_type(s, 1) == SQLITE_INTEGER ? sqlite3_column_int64(s, 1) : -1;
    int type = sqlite3_column_type(s, 2);
    std::optional<Value> value;
    if (kind == kind_int && type == SQLITE_INTEGER) {
      int64_t v = sqlite3_column_int64(s, 2);
      if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
        value = static_cast<int32_t>(v);
    } else if (kind == kind_float && type == SQLITE_FLOAT) {
      value = static_cast<float>(sqlite3_column_double(s, 2));
    } else if (kind == kind_float && type == SQLITE_NULL) {
      value = std::numeric_limits<float>::quiet_NaN();  // SQLite stores a NaN as NULL
    } else if (kind == kind_string && type == SQLITE_TEXT) {
      value = column_string(s, 2);
    }
    if (!value)
      return OpenError{true, "key '" + key + "' holds a " + sqlite_type_name(type) +
                                 " value of kind " + std::to_string(kind)};
    values_.insert_or_assign(std::move(key), std::move(*value));
  }
  if (rc != SQLITE_DONE) return sqlite_error(rc, true);
  return std::nullopt;
}

PrefStore::OpenError PrefStore::sqlite_error(int rc, bool schema_stage) const {
  OpenError error;
  error.message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      error.damaged = true;
      break;
    // While reading the schema and rows, a plain error is a missing table or column.
    case SQLITE_ERROR:
      error.damaged = schema_stage;
      break;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_AUTH:
      error.damaged = is_unreadable_file(path_);
      break;
    default:
      error.damaged = false;
      break;  // busy, out of memory, disk I/O: the file may be fine
  }
  return error;
}

void PrefStore::close_database() {
  statements_.reset();
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

PrefStore::~PrefStore() {
  commit();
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
  if (values_.empty()) return;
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
  if (pending_.empty() && !pending_delete_all_) return;
  if (db_) {
    std::string error = commit_transaction();
    if (!error.empty()) {
      if (!commit_failing_)
        log_.error("cannot save preferences to " + quoted(path_) + ": " + error +
                   "; will retry at the next commit");
      commit_failing_ = true;
      return;
    }
    if (commit_failing_) log_.info("preferences saved to " + quoted(path_) + " again");
    commit_failing_ = false;
  }
  pending_.clear();
  pending_delete_all_ = false;
}

std::string PrefStore::commit_transaction() {
  auto fail = [this]() {
    std::string message = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) run(statements_->rollback.get());
    return message.empty() ? std::string("unknown error") : message;
  };
  if (!run(statements_->begin.get())) return fail();
  if (pending_delete_all_ && !run(statements_->delete_all.get())) return fail();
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
    if (!run(upsert)) return fail();
  }
  if (!run(statements_->commit.get())) return fail();
  return {};
}

}  // namespace sky
