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
#include "engine/content/content_file.h"

namespace sky {

// How deep arrays and objects may nest in one content file (the file's own object is level 1).
inline constexpr int kMaxJsonDepth = 256;

struct JsonMember;

// One JSON value and where it starts in its file.
struct JsonNode {
  enum class Type { null, boolean, integer, real, text, array, object };

  JsonNode() = default;
  // A tree is as deep as its file: destroying it takes it apart in a loop rather than a call per
  // level, and it moves but never copies, so that nothing done to a whole tree recurses.
  ~JsonNode();
  JsonNode(JsonNode&&) noexcept = default;
  JsonNode& operator=(JsonNode&&) noexcept = default;
  JsonNode(const JsonNode&) = delete;
  JsonNode& operator=(const JsonNode&) = delete;

  Type type = Type::null;
  SourcePos pos;
  bool boolean = false;
  int64_t integer = 0;  // integer
  double real = 0.0;    // integer and real
  std::string text;
  std::vector<JsonNode> items;      // array
  std::vector<JsonMember> members;  // object, in file order

  bool is_number() const { return type == Type::integer || type == Type::real; }
  // Holds no values (a scalar, or an empty array or object).
  bool is_leaf() const { return items.empty() && members.empty(); }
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

// Parses a whole document. A syntax error, nesting deeper than kMaxJsonDepth or a repeated key in
// an object is reported in `errors` with `file` and its position; all but a repeated key return
// nothing.
std::optional<JsonNode> parse_json(std::string_view text, const std::string& file,
                                   std::vector<ContentError>& errors);

// Reads (as read_content_file does) and parses a file; errors are reported under `file.string()`.
std::optional<JsonNode> read_json_file(const std::filesystem::path& file,
                                       std::vector<ContentError>& errors);

}  // namespace sky
