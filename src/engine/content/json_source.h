#pragma once
// Content files are JSON with comments (// and /* */). The loader must say where a value that is
// wrong sits, so every value and key read here keeps the line and column of its first character.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_error.h"

namespace sky {

struct JsonMember;

// One JSON value and where it starts in its file.
struct JsonNode {
  enum class Type { null, boolean, integer, real, text, array, object };

  Type type = Type::null;
  SourcePos pos;
  bool boolean = false;
  int64_t integer = 0;  // integer
  double real = 0.0;    // integer and real
  std::string text;
  std::vector<JsonNode> items;      // array
  std::vector<JsonMember> members;  // object, in file order

  bool is_number() const { return type == Type::integer || type == Type::real; }
  // A number without a fraction (3 or 3.0).
  bool is_whole() const;
  // A number a 32-bit real can hold (within its largest magnitude).
  bool fits_float() const;
  // The first member with that key, or null.
  const JsonMember* find(std::string_view key) const;
  // For messages: "text", "an integer", "a real", "an array", ...
  std::string_view describe() const;
  // The same with an array's length ("an array of 2"), for values that must have a set length.
  std::string describe_sized() const;
};

struct JsonMember {
  std::string key;
  SourcePos key_pos;
  JsonNode value;
};

// Parses a whole document. A syntax error or a repeated key in an object is reported in `errors`
// with `file` and its position; a syntax error returns nothing.
std::optional<JsonNode> parse_json(std::string_view text, const std::string& file,
                                   std::vector<ContentError>& errors);

// Reads and parses a file; errors are reported under `file.string()`.
std::optional<JsonNode> read_json_file(const std::filesystem::path& file,
                                       std::vector<ContentError>& errors);

// Reads a whole file as text; false when it cannot be read (a folder cannot).
bool read_text_file(const std::filesystem::path& file, std::string& out);

// What tells two ways of writing a file's path apart from two files (include cycles, files read
// once): its canonical path, or its normal form when that cannot be had.
std::filesystem::path file_identity(const std::filesystem::path& file);

}  // namespace sky
