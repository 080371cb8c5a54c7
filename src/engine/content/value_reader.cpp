/*
 * Checks parsed JSON values against the kind the caller expects and copies them into plain C++
 * values. A mismatch doesn't stop the reading: it is appended to the error list shared with the
 * caller, with the file's path and the value's position, so one pass can gather several problems.
 * The readers return false and leave the output as it was, so a default set beforehand survives a
 * bad value.
 */
#include "engine/content/value_reader.h"

#include <algorithm>

namespace sky {

void ValueReader::error(SourcePos pos, std::string message) {
  errors_.push_back({file_.path, pos, std::move(message)});
}

void ValueReader::check_keys(const JsonNode& obj, const std::vector<std::string>& allowed,
                             std::string_view where) {
  for (const JsonMember& m : obj.members) {
    if (std::find(allowed.begin(), allowed.end(), m.key) != allowed.end()) continue;
    error(m.key_pos,
          "unknown key '" + m.key + "' in " + std::string(where) + did_you_mean(m.key, allowed));
  }
}

bool ValueReader::text(const JsonNode& n, std::string& out, std::string_view what) {
  if (n.type != JsonNode::Type::text) {
    error(n.pos, std::string(what) + " must be text, got " + std::string(n.describe()));
    return false;
  }
  out = n.text;
  return true;
}

bool ValueReader::boolean(const JsonNode& n, bool& out, std::string_view what) {
  if (n.type != JsonNode::Type::boolean) {
    error(n.pos, std::string(what) + " must be true or false, got " + std::string(n.describe()));
    return false;
  }
  out = n.boolean;
  return true;
}

bool ValueReader::vec3(const JsonNode& n, glm::vec3& out, std::string_view what,
                       bool allow_number) {
  // With allow_number, 2 gives (2, 2, 2); without it, a lone number falls through to the shape
  // check and is reported there.
  if (allow_number && n.is_number()) {
    if (!n.fits_float()) {
      error(n.pos, std::string(what) + " holds a number out of range");
      return false;
    }
    out = glm::vec3(static_cast<float>(n.real));
    return true;
  }
  const bool ok =
      n.type == JsonNode::Type::array && n.items.size() == 3 &&
      std::all_of(n.items.begin(), n.items.end(), [](const JsonNode& i) { return i.is_number(); });
  if (!ok) {
    error(n.pos, std::string(what) + " must be [x, y, z]" + (allow_number ? " or a number" : "") +
                     ", got " + n.describe_sized());
    return false;
  }
  // The ranges are checked before anything is written, so [1, 2, 1e300] leaves `out` untouched
  // instead of half filled. Only the first number out of range is reported.
  for (const JsonNode& i : n.items) {
    if (i.fits_float()) continue;
    error(i.pos, std::string(what) + " holds a number out of range");
    return false;
  }
  for (int i = 0; i < 3; ++i) out[i] = static_cast<float>(n.items[i].real);
  return true;
}

bool ValueReader::object(const JsonNode& n, std::string_view what) {
  if (n.type == JsonNode::Type::object) return true;
  error(n.pos, std::string(what) + " must be an object, got " + std::string(n.describe()));
  return false;
}

// The pointers lead into n.items, so `n` must outlive the result and stay unchanged. Entries of
// another kind are left out, so positions in the result can differ from those in the array. An
// empty result alone doesn't tell an empty array from an error.
std::vector<const JsonNode*> ValueReader::objects(const JsonNode& n, std::string_view what) {
  std::vector<const JsonNode*> out;
  if (n.type != JsonNode::Type::array) {
    error(n.pos, std::string(what) + " must be an array, got " + std::string(n.describe()));
    return out;
  }
  for (const JsonNode& item : n.items) {
    if (item.type == JsonNode::Type::object) {
      out.push_back(&item);
    } else {
      error(item.pos, "each entry of " + std::string(what) + " must be an object, got " +
                          std::string(item.describe()));
    }
  }
  return out;
}

}  // namespace sky
