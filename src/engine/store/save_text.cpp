// A save as one JSON text. Sections: writing, reading an entry, reading the whole text.

#include "engine/store/save_text.h"

#include <cmath>
#include <cstdio>

#include "engine/content/json_source.h"
#include "engine/content/utf8.h"

namespace sky::save_text {

namespace {

std::string to_hex(std::string_view bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> from_hex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string out;
  out.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = hex_digit(hex[i]), low = hex_digit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high << 4 | low);
  }
  return out;
}

// ---- Writing ---------------------------------------------------------------------------------

// The text is written here rather than through the library's tree: building a tree of a profile's
// 300 entries and taking it apart again took 230 µs a commit, most of it allocating.

void append_unicode_escape(std::string& out, unsigned unit) {
  static constexpr char digits[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += digits[(unit >> shift) & 15];
}

// A JSON string of UTF-8 `text` in ASCII alone: every other character as \uXXXX (two of them,
// a surrogate pair, beyond U+FFFF).
void append_string(std::string& out, std::string_view text) {
  out += '"';
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const size_t n = utf8_sequence_length(text.substr(i));  // 2 to 4: the text is UTF-8
      unsigned point = c & (0x7Fu >> n);
      for (size_t k = 1; k < n; ++k)
        point = point << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
      if (point >= 0x10000) {
        point -= 0x10000;
        append_unicode_escape(out, 0xD800 + (point >> 10));
        append_unicode_escape(out, 0xDC00 + (point & 0x3FF));
      } else {
        append_unicode_escape(out, point);
      }
      i += n;
      continue;
    }
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20 || c == 0x7F)
          append_unicode_escape(out, c);
        else
          out += static_cast<char>(c);
    }
    ++i;
  }
  out += '"';
}

// Seventeen significant digits give back every double, and the C library writes them correctly
// rounded on every platform built for; the program never changes its locale from "C". A number
// with no point and no exponent would read back as an integer ("-0" as 0), so one gets ".0".
void append_real(std::string& out, double v) {
  char text[32];
  const int length = std::snprintf(text, sizeof text, "%.17g", v);
  const std::string_view written(text, static_cast<size_t>(length));
  out += written;
  if (written.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void append_entry(std::string& out, const SaveValue& value) {
  out += "{\"kind\":" + std::to_string(value.index());
  if (const int32_t* i = std::get_if<int32_t>(&value)) {
    out += ",\"value\":" + std::to_string(*i);
  } else if (const float* f = std::get_if<float>(&value)) {
    out += ",\"value\":";
    if (std::isfinite(*f))
      append_real(out, static_cast<double>(*f));
    else
      out += "null";
  } else if (const std::string& s = std::get<std::string>(value); is_utf8(s)) {
    out += ",\"value\":";
    append_string(out, s);
  } else {
    out += ",\"hex\":\"" + to_hex(s) + "\"";
  }
  out += '}';
}

void append_entry(std::string& out, const KeptValue& kept) {
  out += "{\"kind\":" + std::to_string(kept.kind) + ",\"value\":";
  if (const int64_t* i = std::get_if<int64_t>(&kept.value))
    out += std::to_string(*i);
  else if (const double* d = std::get_if<double>(&kept.value))
    append_real(out, *d);
  else
    out += "null";
  out += '}';
}

// The members of "prefs" and of "hex_keys", each entry added under its key in the one it belongs.
class Members {
 public:
  template <typename Value>
  void add(const std::string& key, const Value& value) {
    const bool plain = is_utf8(key);
    std::string& out = plain ? prefs_ : hex_keys_;
    if (!out.empty()) out += ',';
    append_string(out, plain ? key : to_hex(key));
    out += ':';
    append_entry(out, value);
  }
  std::string text() const {
    std::string text = "{\"version\":" + std::to_string(version) + ",\"prefs\":{" + prefs_ + "}";
    if (!hex_keys_.empty()) text += ",\"hex_keys\":{" + hex_keys_ + "}";
    return text + "}";
  }

 private:
  std::string prefs_, hex_keys_;
};

}  // namespace

std::string encode(const SaveRows& rows, const KeptValues& kept) {
  Members members;
  for (const auto& [key, value] : rows) members.add(key, value);
  for (const auto& [key, value] : kept)
    if (!rows.contains(key)) members.add(key, value);
  return members.text();
}

// ---- Reading an entry --------------------------------------------------------------------------

namespace {

std::string at(const SourcePos& pos) {
  return " (line " + std::to_string(pos.line) + ", column " + std::to_string(pos.column) + ")";
}

// Reads the entry of one key into `out`. False, with `error`, for an entry of a shape this code
// never writes; a value its type cannot hold goes to out.unusable, with why in `why`.
bool read_entry(const std::string& key, const std::string& shown, const JsonNode& entry,
                Decoded& out, std::map<std::string, std::string>& why, std::string& error) {
  if (entry.type != JsonNode::Type::object) {
    error = shown + " holds " + std::string(entry.describe()) + ", not an entry" + at(entry.pos);
    return false;
  }
  const JsonNode *kind = nullptr, *value = nullptr, *hex = nullptr;
  for (const JsonMember& m : entry.members) {
    const JsonNode** slot = m.key == "kind"    ? &kind
                            : m.key == "value" ? &value
                            : m.key == "hex"   ? &hex
                                               : nullptr;
    if (!slot) {
      error = shown + ": an unknown member '" + m.key + "'" + at(m.key_pos);
      return false;
    }
    *slot = &m.value;
  }
  if (!kind || kind->type != JsonNode::Type::integer || kind->integer < kind_int ||
      kind->integer > kind_string) {
    const std::string found = !kind ? "no kind"
                              : kind->type == JsonNode::Type::integer
                                  ? "kind " + std::to_string(kind->integer)
                                  : "kind " + std::string(kind->describe());
    error = shown + ": " + found + ", where 0 (integer), 1 (real) or 2 (text) belongs" +
            at(kind ? kind->pos : entry.pos);
    return false;
  }
  const int k = static_cast<int>(kind->integer);
  if (!value == !hex || (hex && k != kind_string)) {
    error = shown + ": an entry of kind " + std::to_string(k) + " holds " +
            (k == kind_string ? "one of \"value\" and \"hex\"" : "a \"value\"") + at(entry.pos);
    return false;
  }
  const JsonNode& v = value ? *value : *hex;
  std::string unusable;
  if (k == kind_int && v.type == JsonNode::Type::integer) {
    if (std::optional<int32_t> i = stored_int(v.integer, unusable)) out.rows[key] = *i;
    if (!unusable.empty()) out.unusable[key] = {k, v.integer};
  } else if (k == kind_float && v.is_number()) {
    if (std::optional<float> f = stored_float(v.real, unusable)) out.rows[key] = *f;
    if (!unusable.empty()) out.unusable[key] = {k, v.real};
  } else if (k == kind_float && v.type == JsonNode::Type::null) {
    unusable = no_number("null");  // also what a NaN or an infinity the game wrote is stored as
    out.unusable[key] = {k, std::monostate{}};
  } else if (k == kind_string && value && v.type == JsonNode::Type::text) {
    out.rows[key] = v.text;
  } else if (k == kind_string && hex && v.type == JsonNode::Type::text) {
    std::optional<std::string> bytes = from_hex(v.text);
    if (!bytes) {
      error = shown + ": \"hex\" is not bytes in hexadecimal" + at(v.pos);
      return false;
    }
    out.rows[key] = std::move(*bytes);
  } else {
    error =
        shown + " holds " + std::string(v.describe()) + " as kind " + std::to_string(k) + at(v.pos);
    return false;
  }
  if (!unusable.empty()) why[key] = unusable;
  return true;
}

// ---- Reading the whole text --------------------------------------------------------------------

// The entries of "prefs" (keys as they are) or "hex_keys" (keys in hexadecimal).
bool read_entries(const JsonMember& member, bool hex_keys, Decoded& out,
                  std::map<std::string, std::string>& why, std::string& error) {
  if (member.value.type != JsonNode::Type::object) {
    error = "\"" + member.key + "\" is " + std::string(member.value.describe()) +
            ", not an object" + at(member.value.pos);
    return false;
  }
  for (const JsonMember& m : member.value.members) {
    std::optional<std::string> key = hex_keys ? from_hex(m.key) : std::optional(m.key);
    const std::string shown = (hex_keys ? "hex key '" : "key '") + m.key + "'";
    if (!key) {
      error = shown + " is not bytes in hexadecimal" + at(m.key_pos);
      return false;
    }
    if (out.rows.contains(*key) || out.unusable.contains(*key)) {
      error = shown + " is given twice" + at(m.key_pos);
      return false;
    }
    if (!read_entry(*key, shown, m.value, out, why, error)) return false;
  }
  return true;
}

}  // namespace

std::optional<Decoded> decode(std::string_view text, std::string& error) {
  std::vector<ContentError> errors;
  std::optional<JsonNode> root = parse_json(text, "", errors);
  if (!errors.empty()) {
    error = "not JSON: " + errors.front().message + at(errors.front().pos);
    return std::nullopt;
  }
  if (root->type != JsonNode::Type::object) {
    error =
        "not a save: " + std::string(root->describe()) + " instead of an object" + at(root->pos);
    return std::nullopt;
  }
  const JsonNode* found_version = nullptr;
  const JsonMember *prefs = nullptr, *hex_keys = nullptr;
  for (const JsonMember& m : root->members) {
    if (m.key == "version") {
      found_version = &m.value;
    } else if (m.key == "prefs") {
      prefs = &m;
    } else if (m.key == "hex_keys") {
      hex_keys = &m;
    } else {
      error = "an unknown member '" + m.key + "'" + at(m.key_pos);
      return std::nullopt;
    }
  }
  if (!found_version || found_version->type != JsonNode::Type::integer ||
      found_version->integer != version) {
    error = (found_version ? (found_version->type == JsonNode::Type::integer
                                  ? "version " + std::to_string(found_version->integer)
                                  : "version " + std::string(found_version->describe()))
                           : std::string("no version")) +
            ", this store reads " + std::to_string(version) +
            (found_version ? at(found_version->pos) : "");
    return std::nullopt;
  }
  if (!prefs) {
    error = "no \"prefs\"";
    return std::nullopt;
  }
  Decoded out;
  std::map<std::string, std::string> why;
  if (!read_entries(*prefs, false, out, why, error)) return std::nullopt;
  if (hex_keys && !read_entries(*hex_keys, true, out, why, error)) return std::nullopt;
  for (const auto& [key, reason] : why) out.named.push_back("'" + key + "' (" + reason + ")");
  return out;
}

}  // namespace sky::save_text
