/*
 * Wraps SQLite's C calls so that results come back as codes and values as copies. The one-row
 * queries share query_one, which steps a temporary statement once and lets a callback copy the
 * column before the statement is finalized. Statements kept for reuse come from prepare and go
 * through run.
 */
#include "engine/store/sqlite_calls.h"

#include <cctype>

namespace sky::sqlite {

Statement prepare(sqlite3* db, const char* sql, int& rc, unsigned flags) {
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v3(db, sql, -1, flags, &raw, nullptr);
  return Statement(raw);
}

namespace {

// Runs a statement that yields one row and hands its first column to `read`.
template <typename Read>
int query_one(sqlite3* db, const char* sql, Read read) {
  int rc = SQLITE_OK;
  Statement s = prepare(db, sql, rc);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(s.get());
  // A query without a row ends in SQLITE_DONE, which is turned into an error so that SQLITE_OK
  // means `read` has run.
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
  read(s.get());
  return SQLITE_OK;
}

}  // namespace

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

int run(sqlite3_stmt* s) {
  int rc = sqlite3_step(s);
  // Resetting keeps the bound values, so they are cleared separately. Success reaches the caller
  // as SQLITE_DONE, or SQLITE_ROW, not SQLITE_OK.
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return rc;
}

std::string column_string(sqlite3_stmt* s, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  if (!text) return {};
  // The byte count is asked for after the text call, since that call may convert the value and
  // change its length.
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column)));
}

const char* type_name(int type) {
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

std::string one_line(std::string text) {
  constexpr size_t limit = 200;
  for (char& c : text)
    if (c == '\n') c = ' ';
  if (text.size() > limit) text = text.substr(0, limit) + "...";
  return text;
}

std::string file_uri(const std::filesystem::path& path, const char* query) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  // Unsigned, so that bytes above 127 are valid for isalnum and index `hex` within 0 to 15. A '?'
  // (0x3F) becomes %3F and cannot start the query early.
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

}  // namespace sky::sqlite
