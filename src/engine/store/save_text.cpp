// A save as one JSON text. Sections: writing, reading an entry, reading the whole text.

#include "engine/store/save_text.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/content/json_source.h"
#include "engine/content/utf8.h"

namespace sky::save_text {

namespace {

using Json = nlohmann::json;

// Two lowercase digits per byte, high half first. Reading the bytes as unsigned keeps those above
// 127 from becoming negative indexes: the byte 0xe9 gives "e9".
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

// The reverse of to_hex, also taking uppercase digits. An odd length or any other character gives
// nothing, while an empty text is valid and gives an empty string, so callers must test the
// optional and not the length.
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

Json entry_of(const SaveValue& value) {
  // The variant's index is the kind itself, so reordering the types of SaveValue would change what
  // saved texts mean.
  Json entry = {{"kind", static_cast<int>(value.index())}};
  if (const int32_t* i = std::get_if<int32_t>(&value)) {
    entry["value"] = *i;
  } else if (const float* f = std::get_if<float>(&value)) {
    // Widening to double loses nothing. A null written here comes back from read_entry as an
    // unusable value, not as a row.
    entry["value"] = std::isfinite(*f) ? Json(static_cast<double>(*f)) : Json(nullptr);
  } else if (const std::string& s = std::get<std::string>(value); is_utf8(s)) {
    // The bytes are tested here because dump() would replace invalid ones without a word, and the
    // text would not read back the same.
    entry["value"] = s;
  } else {
    entry["hex"] = to_hex(s);
  }
  return entry;
}

// "value" starts as null and stays so for a value found as null. An integer goes out in its full
// 64 bits, so a kept 3000000000 is written again as it was found.
Json entry_of(const KeptValue& kept) {
  Json entry = {{"kind", kept.kind}, {"value", nullptr}};
  if (const int64_t* i = std::get_if<int64_t>(&kept.value)) entry["value"] = *i;
  if (const double* d = std::get_if<double>(&kept.value)) entry["value"] = *d;
  return entry;
}

}  // namespace

// Rows go in first and a kept value only where no row has its key, so a key the game has since
// written drops its damaged value. Each entry is filed by its key: UTF-8 keys under "prefs",
// others in hex under "hex_keys", which is left out when empty.
std::string encode(const SaveRows& rows, const KeptValues& kept) {
  Json prefs = Json::object(), hex_keys = Json::object();
  auto add = [&](const std::string& key, Json entry) {
    if (is_utf8(key))
      prefs[key] = std::move(entry);
    else
      hex_keys[to_hex(key)] = std::move(entry);
  };
  for (const auto& [key, value] : rows) add(key, entry_of(value));
  for (const auto& [key, value] : kept)
    if (!rows.contains(key)) add(key, entry_of(value));
  // Written by hand around the library's objects so that "version" comes first.
  constexpr auto ascii = Json::error_handler_t::replace;  // every text is UTF-8 by now
  // The -1 asks for no line breaks or indentation, and `true` escapes everything beyond ASCII.
  std::string text =
      "{\"version\":" + std::to_string(version) + ",\"prefs\":" + prefs.dump(-1, ' ', true, ascii);
  if (!hex_keys.empty()) text += ",\"hex_keys\":" + hex_keys.dump(-1, ' ', true, ascii);
  return text + "}";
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
  // These point into `entry`, and null means the member was not given.
  const JsonNode *kind = nullptr, *value = nullptr, *hex = nullptr;
  for (const JsonMember& m : entry.members) {
    // Picks which of the three pointers this member fills; a null slot marks a name that encode
    // never writes.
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
  // The range is tested on the parsed integer, before the cast to int below, so a huge number
  // cannot wrap round into a valid kind.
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
  // The two negations are equal when both members are given or neither is, so exactly one must be
  // present, and "hex" only with kind 2. An entry of kind 0 with "hex" alone fails on the second
  // half.
  if (!value == !hex || (hex && k != kind_string)) {
    error = shown + ": an entry of kind " + std::to_string(k) + " holds " +
            (k == kind_string ? "one of \"value\" and \"hex\"" : "a \"value\"") + at(entry.pos);
    return false;
  }
  const JsonNode& v = value ? *value : *hex;
  // Stays empty unless the value is refused, which is what decides below between a row and a kept
  // value. For kind 0, 3 becomes a row, while 3000000000 goes to out.unusable with its reason, and
  // neither fails the text.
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
    // The kind is known but the JSON type does not suit it, as in a kind 0 whose value is the text
    // "3". That is a wrong shape, so it fails the whole text instead of being kept.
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
    // Keys are compared and stored as raw bytes from here on; `shown` keeps the spelling of the
    // text for messages.
    std::optional<std::string> key = hex_keys ? from_hex(m.key) : std::optional(m.key);
    const std::string shown = (hex_keys ? "hex key '" : "key '") + m.key + "'";
    if (!key) {
      error = shown + " is not bytes in hexadecimal" + at(m.key_pos);
      return false;
    }
    // Both sections fill the same `out`, so this also catches a key given once in each: "Sparkz"
    // in "prefs" and "537061726b7a" in "hex_keys" are the same key. Unusable keys count too, or a
    // second entry could put one key in both maps.
    if (out.rows.contains(*key) || out.unusable.contains(*key)) {
      error = shown + " is given twice" + at(m.key_pos);
      return false;
    }
    // Entries read before a failure stay in `out`; decode drops it whole, so no caller gets half a
    // save.
    if (!read_entry(*key, shown, m.value, out, why, error)) return false;
  }
  return true;
}

}  // namespace

// Parses the text, sorts out the top-level members, checks the version, then reads both sections
// into one Decoded. The first problem found ends the reading, and only that one is reported.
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
  // Members may come in any order, so they are only noted here and read once the version is known
  // to be right. The pointers lead into `root`, which must outlive them.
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
  // Tested before "prefs" is looked for, so a text of another version is reported as that and not
  // by what its entries look like.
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
  // "prefs" is required even when it is empty, since encode writes it for a save without rows;
  // "hex_keys" may be absent.
  if (!prefs) {
    error = "no \"prefs\"";
    return std::nullopt;
  }
  Decoded out;
  std::map<std::string, std::string> why;
  if (!read_entries(*prefs, false, out, why, error)) return std::nullopt;
  if (hex_keys && !read_entries(*hex_keys, true, out, why, error)) return std::nullopt;
  // `why` is a map, which puts the names in key order whatever the order in the text, with the
  // keys of both sections mixed.
  for (const auto& [key, reason] : why) out.named.push_back("'" + key + "' (" + reason + ")");
  return out;
}

}  // namespace sky::save_text
