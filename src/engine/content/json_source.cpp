// Positioned JSON. The library reads the file through an iterator that records how far it got;
// each parse event fires just after its token was read, so that position is the token's end, and
// the token's first character is found by stepping back over it. The library's parser keeps its
// own nesting in a loop, not in calls; the tree built here stops at kMaxJsonDepth.

#include "engine/content/json_source.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>
#include <unordered_map>

namespace sky {

JsonNode::~JsonNode() {
  if (is_leaf()) return;
  // Each node taken off the list leaves its inner children on it and goes with leaves only.
  std::vector<JsonNode> doomed;
  auto adopt_children = [&doomed](JsonNode& n) {
    for (JsonNode& i : n.items)
      if (!i.is_leaf()) doomed.push_back(std::move(i));
    for (JsonMember& m : n.members)
      if (!m.value.is_leaf()) doomed.push_back(std::move(m.value));
    n.items.clear();
    n.members.clear();
  };
  adopt_children(*this);
  while (!doomed.empty()) {
    JsonNode last = std::move(doomed.back());
    doomed.pop_back();
    adopt_children(last);
  }
}

bool JsonNode::fits_float() const {
  return is_number() && std::fabs(real) <= static_cast<double>(FLT_MAX);
}

bool JsonNode::is_whole() const {
  if (type == Type::integer) return true;
  // Compared as reals: a real beyond 64 bits has no integer to convert to.
  return type == Type::real && std::isfinite(real) && std::trunc(real) == real;
}

const JsonMember* JsonNode::find(std::string_view key) const {
  for (const JsonMember& m : members)
    if (m.key == key) return &m;
  return nullptr;
}

std::string_view JsonNode::describe() const {
  switch (type) {
    case Type::null:
      return "null";
    case Type::boolean:
      return "a boolean";
    case Type::integer:
      return "an integer";
    case Type::real:
      return "a real";
    case Type::text:
      return "text";
    case Type::array:
      return "an array";
    case Type::object:
      return "an object";
  }
  return "a value";
}

std::string JsonNode::describe_sized() const {
  if (type == Type::array) return "an array of " + std::to_string(items.size());
  return std::string(describe());
}

namespace {

// A character iterator that publishes how far the parser has read.
class CountingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountingIterator(const char* p, const char** latest) : p_(p), latest_(latest) {}
  reference operator*() const { return *p_; }
  CountingIterator& operator++() {
    ++p_;
    if (latest_) *latest_ = p_;
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator old = *this;
    ++*this;
    return old;
  }
  bool operator==(const CountingIterator& o) const { return p_ == o.p_; }
  bool operator!=(const CountingIterator& o) const { return p_ != o.p_; }

 private:
  const char* p_;
  const char** latest_;
};

// Byte offset → line and column. Columns count characters, not bytes, so a column needs the
// characters from the line's start; counting them there for every value would make a file on one
// line (a minified scene) cost its length per value. Instead the characters before every block of
// kBlock bytes are counted once, and a position scans at most one block.
class LineIndex {
 public:
  explicit LineIndex(std::string_view text) : text_(text) {
    starts_.push_back(0);
    chars_before_block_.reserve(text.size() / kBlock + 1);
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      if (i % kBlock == 0) chars_before_block_.push_back(chars);
      if (text[i] == '\n') starts_.push_back(i + 1);
      chars += starts_char(text[i]);
    }
    if (text.size() % kBlock == 0) chars_before_block_.push_back(chars);
  }
  SourcePos at(size_t offset) const {
    offset = std::min(offset, text_.size());
    const auto line = std::upper_bound(starts_.begin(), starts_.end(), offset) - 1;
    const size_t column = chars_before(offset) - chars_before(*line) + 1;
    return {static_cast<int>(line - starts_.begin()) + 1, static_cast<int>(column)};
  }

 private:
  static constexpr size_t kBlock = 64;
  // UTF-8 continuation bytes do not start a character.
  static bool starts_char(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }
  size_t chars_before(size_t offset) const {
    const size_t block = offset / kBlock;
    size_t chars = chars_before_block_[block];
    for (size_t i = block * kBlock; i < offset; ++i) chars += starts_char(text_[i]);
    return chars;
  }

  std::string_view text_;
  std::vector<size_t> starts_;              // offset of each line's first byte
  std::vector<size_t> chars_before_block_;  // [b]: characters in the bytes before b * kBlock
};

bool is_number_char(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

using Json = nlohmann::json;

class PositionedBuilder {
 public:
  PositionedBuilder(std::string_view text, const char** latest, const std::string& file,
                    std::vector<ContentError>& errors)
      : text_(text), latest_(latest), lines_(text), file_(file), errors_(errors) {}

  // --- parse events ---------------------------------------------------------------------------
  bool null() { return add(JsonNode::Type::null, literal_start(4)); }
  bool boolean(bool v) {
    JsonNode& n = add_node(JsonNode::Type::boolean, literal_start(v ? 4 : 5));
    n.boolean = v;
    return true;
  }
  bool number_integer(Json::number_integer_t v) { return integer(v); }
  bool number_unsigned(Json::number_unsigned_t v) {
    if (v <= static_cast<uint64_t>(INT64_MAX)) return integer(static_cast<int64_t>(v));
    JsonNode& n = add_node(JsonNode::Type::real, number_start());
    n.real = static_cast<double>(v);
    return true;
  }
  bool number_float(Json::number_float_t v, const std::string&) {
    JsonNode& n = add_node(JsonNode::Type::real, number_start());
    n.real = v;
    return true;
  }
  bool string(std::string& v) {
    JsonNode& n = add_node(JsonNode::Type::text, string_start());
    n.text = std::move(v);
    return true;
  }
  bool binary(Json::binary_t&) { return true; }  // not produced by the text reader
  bool start_object(size_t) { return open(JsonNode::Type::object); }
  bool key(std::string& k) {
    const SourcePos pos = lines_.at(string_start());
    if (const JsonMember* first = earlier_member(stack_.back(), k)) {
      errors_.push_back({file_, pos,
                         "key '" + k + "' appears twice in this object (first at line " +
                             std::to_string(first->key_pos.line) + ")"});
    }
    pending_key_ = std::move(k);
    pending_key_pos_ = pos;
    return true;
  }
  bool end_object() {
    stack_.pop_back();
    return true;
  }
  bool start_array(size_t) { return open(JsonNode::Type::array); }
  bool end_array() {
    stack_.pop_back();
    return true;
  }
  bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception& ex) {
    errors_.push_back(
        {file_, lines_.at(error_start(position, ex.what())), syntax_message(ex.what())});
    failed_ = true;
    return false;
  }

  bool failed() const { return failed_; }
  JsonNode take_root() { return std::move(root_); }

 private:
  // An array or object being read. Its keys are hashed once it has more than a few, so that
  // finding a repeated key in a wide object does not compare every pair.
  struct Open {
    JsonNode* node;
    std::unordered_map<std::string, size_t> keys;  // key → index of its first member
  };
  static constexpr size_t kHashedFrom = 16;

  bool open(JsonNode::Type type) {
    const size_t start = consumed() - 1;
    if (stack_.size() >= static_cast<size_t>(kMaxJsonDepth)) {
      errors_.push_back({file_, lines_.at(start),
                         "arrays and objects nest deeper than " + std::to_string(kMaxJsonDepth) +
                             " levels here, the most a content file may hold"});
      failed_ = true;
      return false;
    }
    JsonNode& n = add_node(type, start);
    stack_.push_back({&n, {}});
    return true;
  }
  // The member of the object with this key, if it has one already.
  static const JsonMember* earlier_member(Open& o, const std::string& key) {
    const std::vector<JsonMember>& members = o.node->members;
    if (members.size() < kHashedFrom) return o.node->find(key);
    if (o.keys.empty())
      for (size_t i = 0; i < members.size(); ++i) o.keys.emplace(members[i].key, i);
    // The key's member is the next one added.
    const auto [it, added] = o.keys.emplace(key, members.size());
    return added ? nullptr : &members[it->second];
  }

  size_t consumed() const { return static_cast<size_t>(*latest_ - text_.data()); }

  // Where the token that just ended began.
  size_t literal_start(size_t length) const { return consumed() - length; }
  size_t string_start() const { return open_quote_before(consumed() - 1); }
  // The opening quote of the string that holds the character before `end`: a quote inside a
  // string is escaped, i.e. preceded by an odd number of backslashes, and nothing before an
  // opening quote is one.
  size_t open_quote_before(size_t end) const {
    size_t i = std::min(end, text_.size());
    while (i > 0) {
      --i;
      if (text_[i] != '"') continue;
      size_t slashes = 0;
      while (i >= slashes + 1 && text_[i - slashes - 1] == '\\') ++slashes;
      if (slashes % 2 == 0) return i;
    }
    return 0;
  }
  // The library stops just past the character it could not take; a broken string or word is
  // shown from its first character, where the author will look for it.
  size_t error_start(size_t position, std::string_view what) const {
    if (text_.empty()) return 0;
    size_t at = std::min(position > 0 ? position - 1 : 0, text_.size() - 1);
    if (what.find("invalid string") != std::string_view::npos) return open_quote_before(at + 1);
    if (what.find("string literal") != std::string_view::npos && text_[at] == '"')
      return open_quote_before(at);
    if (what.find("invalid literal") != std::string_view::npos)
      while (at > 0 && std::isalpha(static_cast<unsigned char>(text_[at - 1]))) --at;
    if (what.find("number overflow") != std::string_view::npos) {
      if (at > 0 && !is_number_char(text_[at])) --at;
      while (at > 0 && is_number_char(text_[at - 1])) --at;
    }
    return at;
  }
  size_t number_start() const {
    // The reader looked one character past the number (unless the text ended there).
    size_t end = consumed();
    if (end > 0 && !is_number_char(text_[end - 1])) --end;
    size_t i = end;
    while (i > 0 && is_number_char(text_[i - 1])) --i;
    return i;
  }

  bool integer(int64_t v) {
    JsonNode& n = add_node(JsonNode::Type::integer, number_start());
    n.integer = v;
    n.real = static_cast<double>(v);
    return true;
  }
  bool add(JsonNode::Type type, size_t start) {
    add_node(type, start);
    return true;
  }
  // Appends to the open array or object (only the innermost one grows, so the pointers on the
  // stack stay valid), or sets the root.
  JsonNode& add_node(JsonNode::Type type, size_t start) {
    JsonNode node;
    node.type = type;
    node.pos = lines_.at(start);
    if (stack_.empty()) {
      root_ = std::move(node);
      return root_;
    }
    JsonNode& parent = *stack_.back().node;
    if (parent.type == JsonNode::Type::array) {
      parent.items.push_back(std::move(node));
      return parent.items.back();
    }
    parent.members.push_back({std::move(pending_key_), pending_key_pos_, std::move(node)});
    return parent.members.back().value;
  }

  // "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..." → the
  // part after the position, which the caller prints in its own form.
  static std::string syntax_message(const std::string& what) {
    // A number too large for any real has no position in its text, only the library's tag.
    if (what.find("number overflow") != std::string::npos) {
      const size_t tag = what.find("] ");
      return tag == std::string::npos ? what : what.substr(tag + 2);
    }
    const size_t column = what.find("column ");
    const size_t colon = column == std::string::npos ? what.find(": ") : what.find(": ", column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
  }

  std::string_view text_;
  const char** latest_;
  LineIndex lines_;
  const std::string& file_;
  std::vector<ContentError>& errors_;
  JsonNode root_;
  std::vector<Open> stack_;
  std::string pending_key_;
  SourcePos pending_key_pos_;
  bool failed_ = false;
};

}  // namespace

std::optional<JsonNode> parse_json(std::string_view text, const std::string& file,
                                   std::vector<ContentError>& errors) {
  // The library takes a NUL outside a string for the end of the text and would drop the rest.
  if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
    errors.push_back({file, LineIndex(text).at(nul),
                      "a NUL character, which a content file (a text) cannot hold"});
    return std::nullopt;
  }
  const char* latest = text.data();
  PositionedBuilder builder(text, &latest, file, errors);
  CountingIterator first(text.data(), &latest);
  CountingIterator last(text.data() + text.size(), nullptr);
  Json::sax_parse(first, last, &builder, nlohmann::json::input_format_t::json,
                  /*strict=*/true, /*ignore_comments=*/true);
  if (builder.failed()) return std::nullopt;
  return builder.take_root();
}

std::optional<JsonNode> read_json_file(const std::filesystem::path& file,
                                       std::vector<ContentError>& errors) {
  std::string text;
  if (const FileProblem problem = read_content_file(file, text)) {
    errors.push_back({file.string(), {}, problem.text()});
    return std::nullopt;
  }
  return parse_json(text, file.string(), errors);
}

}  // namespace sky
