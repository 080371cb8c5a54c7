#pragma once
// Small wrappers over SQLite's C calls that the save file's code makes again and again: owned
// statements, one-row queries, running a prepared statement to its end. Native builds only.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace sky::sqlite {

struct StatementDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

Statement prepare(sqlite3* db, const char* sql, int& rc, unsigned flags = 0);

// A statement that yields one row: its first column as text or integer.
int query_text(sqlite3* db, const char* sql, std::string& out);
int query_int(sqlite3* db, const char* sql, int64_t& out);

int exec(sqlite3* db, const char* sql);

// Runs a prepared statement to its end and makes it reusable; returns SQLite's result.
int run(sqlite3_stmt* s);

// A column's text with the NULs it may hold ("" for NULL).
std::string column_string(sqlite3_stmt* s, int column);

// "integer", "real", "text", "blob" or "null", for messages.
const char* type_name(int type);

// SQLite's integrity report is one row of many lines; the log wants one short line.
std::string one_line(std::string text);

// A "file:" name for `path` with the query `query`, every byte but the plainest escaped.
std::string file_uri(const std::filesystem::path& path, const char* query);

}  // namespace sky::sqlite
