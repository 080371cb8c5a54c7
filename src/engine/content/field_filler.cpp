/*
 * Turns parsed JSON values into the C++ fields they describe. fill picks a case by the field's
 * kind, checks the JSON value against it and then writes through the field's untyped data pointer;
 * a value of the wrong type is reported and not written. Arrays recurse into fill for each
 * element, and records get a filler of their own, which runs its own closing checks. References
 * are not looked up here: each becomes a request in pass_.refs.
 */
#include "engine/content/field_filler.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace sky {

namespace {

// "one of 0 (left), 1 (centre), 2 (right)"
std::string one_of(std::span<const EnumValue> values) {
  std::string out = "one of ";
  for (const EnumValue& v : values) {
    // The first entry is recognised by its address, so separators fall only between entries.
    if (&v != values.data()) out += ", ";
    out += std::to_string(v.value) + " (" + std::string(v.name) + ")";
  }
  return out;
}

// Allowed values take precedence over the kind, so an integer field with named values lists them
// instead of asking for 'an integer'.
std::string expects(const Field& f) {
  if (!f.enum_values.empty()) return one_of(f.enum_values);
  switch (f.kind) {
    case FieldKind::boolean:
      return "a boolean";
    case FieldKind::integer:
      return "an integer";
    case FieldKind::real:
      return "a real";
    case FieldKind::text:
      return "text";
    case FieldKind::vec2:
      return "[x, y]";
    case FieldKind::vec3:
      return "[x, y, z]";
    case FieldKind::colour:
      return "a colour [r, g, b, a] or [r, g, b]";
    case FieldKind::object_ref:
      return "an object reference (text or null)";
    case FieldKind::component_ref:
      return "a component reference (text or null)";
    case FieldKind::array:
      return "an array";
    case FieldKind::record:
      return "a record (a JSON object)";
    case FieldKind::argument:
      return "an argument (null, a number, text or a boolean)";
  }
  return "a value";
}

// Both bounds are inclusive: a colour passes 3 and 4, a vec2 passes 2 and 2.
bool numbers(const JsonNode& v, size_t min, size_t max) {
  return v.type == JsonNode::Type::array && v.items.size() >= min && v.items.size() <= max &&
         std::all_of(v.items.begin(), v.items.end(),
                     [](const JsonNode& i) { return i.is_number(); });
}

// Must hold before a value is cast to int, since casting a double outside int's range is
// undefined. With a 32-bit int, 2147483647 passes and 2147483648 does not.
bool fits_int(const JsonNode& v) {
  return v.is_whole() && v.real >= static_cast<double>(INT_MIN) &&
         v.real <= static_cast<double>(INT_MAX);
}

bool is_enum_value(std::span<const EnumValue> values, int n) {
  return std::any_of(values.begin(), values.end(),
                     [n](const EnumValue& v) { return v.value == n; });
}

}  // namespace

void FieldFiller::wrong(const Field& f, const JsonNode& v, const std::string& label) {
  error(v.pos, "field '" + label + "' of " + owner_ + " expects " + expects(f) + ", got " +
                   v.describe_sized());
}

// For a value of the right type whose size is the trouble; v is the number at fault, which may be
// one item of a vector.
void FieldFiller::out_of_range(const Field& f, const JsonNode& v, const std::string& label) {
  error(v.pos, "field '" + label + "' of " + owner_ + " expects " + expects(f) +
                   ", got a number out of range");
}

// label is the full path used in messages and grows with nesting, while top stays the name of the
// outermost field: for the third element of 'slots' they are 'slots[2]' and 'slots'. entry is the
// element's index within its array, or kNoEntry outside one.
void FieldFiller::fill(const Field& f, const JsonNode& v, const std::string& label,
                       const std::string& top, size_t entry) {
  switch (f.kind) {
    case FieldKind::boolean:
      if (v.type != JsonNode::Type::boolean) return wrong(f, v, label);
      *static_cast<bool*>(f.data) = v.boolean;
      return;
    case FieldKind::integer: {
      if (!v.is_number()) return wrong(f, v, label);
      // Tested before the range, so that 2.5 is reported for its fraction.
      if (!v.is_whole()) {
        error(v.pos, "field '" + label + "' of " + owner_ + " expects " + expects(f) +
                         ", got a real with a fraction");
        return;
      }
      if (!fits_int(v)) return out_of_range(f, v, label);
      const int value = static_cast<int>(v.real);
      // Named values may have gaps, so each is compared: with 0, 1 and 2 allowed, 3 is refused
      // although it fits an int.
      if (!f.enum_values.empty() && !is_enum_value(f.enum_values, value)) {
        error(v.pos, "field '" + label + "' of " + owner_ + " expects " + expects(f) + ", got " +
                         std::to_string(value));
        return;
      }
      // Also serves int-sized enums, hence the byte copy.
      std::memcpy(f.data, &value, sizeof value);
      return;
    }
    case FieldKind::real:
      if (!v.is_number()) return wrong(f, v, label);
      if (!v.fits_float()) return out_of_range(f, v, label);
      *static_cast<float*>(f.data) = static_cast<float>(v.real);
      return;
    case FieldKind::text:
      if (v.type != JsonNode::Type::text) return wrong(f, v, label);
      *static_cast<std::string*>(f.data) = v.text;
      return;
    case FieldKind::vec2:
      if (!numbers(v, 2, 2)) return wrong(f, v, label);
      // unfit gives the offending number, so the error points at it and not at the whole array.
      if (const JsonNode* n = unfit(v)) return out_of_range(f, *n, label);
      *static_cast<glm::vec2*>(f.data) = {v.items[0].real, v.items[1].real};
      return;
    case FieldKind::vec3:
      if (!numbers(v, 3, 3)) return wrong(f, v, label);
      if (const JsonNode* n = unfit(v)) return out_of_range(f, *n, label);
      *static_cast<glm::vec3*>(f.data) = {v.items[0].real, v.items[1].real, v.items[2].real};
      return;
    case FieldKind::colour:
      // Three numbers are enough; alpha is then 1.
      if (!numbers(v, 3, 4)) return wrong(f, v, label);
      if (const JsonNode* n = unfit(v)) return out_of_range(f, *n, label);
      *static_cast<glm::vec4*>(f.data) = {v.items[0].real, v.items[1].real, v.items[2].real,
                                          v.items.size() == 4 ? v.items[3].real : 1.0};
      return;
    case FieldKind::object_ref:
    case FieldKind::component_ref: {
      auto* ref = static_cast<RefBase*>(f.data);
      if (v.type == JsonNode::Type::null) {
        ref->assign(nullptr, {});
        // Only a null inside an array is noted here, for check_unset_entry to judge once the
        // allowances are known. A single reference field is left to check_set.
        if (entry != kNoEntry) unset_entries_.push_back({top, entry, label, v.pos, at_});
        return;
      }
      if (v.type != JsonNode::Type::text) return wrong(f, v, label);
      RefRequest r;
      r.ref = ref;
      r.path = v.text;
      // File and depth come from the layer being read, not from the holder, since a value may come
      // from another file than the object that receives it.
      r.file = at_->file;
      r.pos = v.pos;
      r.holder = &holder_;
      r.depth = at_->depth;
      // An object reference asks for no component, which typeid(void) and the null test stand for.
      r.component_type = f.kind == FieldKind::component_ref ? f.component_type : typeid(void);
      r.component_test = f.kind == FieldKind::component_ref ? f.component_test : nullptr;
      r.field = label;
      r.owner = owner_;
      r.scope = scope_;
      r.top = top;
      // Taken before the push, so the size is the index this request is about to get.
      ref_index_.emplace_back(top, static_cast<int>(pass_.refs.size()));
      pass_.refs.push_back(std::move(r));
      return;
    }
    case FieldKind::array: {
      if (v.type != JsonNode::Type::array) return wrong(f, v, label);
      // Resized once, before any element is filled: reference requests and bindings keep pointers
      // into the elements, and a later resize could move them.
      f.array->resize(f.data, v.items.size());
      for (size_t i = 0; i < v.items.size(); ++i)
        fill(f.array->element(f.data, i), v.items[i], label + "[" + std::to_string(i) + "]", top,
             i);
      return;
    }
    case FieldKind::record: {
      if (v.type != JsonNode::Type::object) return wrong(f, v, label);
      // The record's only layer is its own JSON object, so its fields are not merged with those of
      // another layer. File and depth carry over from the value being read.
      FieldFiller inner(pass_, desc_, holder_, owner_, label + ".", top,
                        {FieldLayer{&v, at_->file, at_->depth, nullptr}}, v.pos, false);
      f.reflect_record(f.data, inner);
      // Has to follow reflect_record, which shows the inner filler the record's fields.
      inner.finish();
      return;
    }
    case FieldKind::argument: {
      auto& arg = *static_cast<OpArg*>(f.data);
      // The JSON type decides which type the argument holds; whether the operation accepts it is
      // not checked here. Arrays and objects are refused.
      switch (v.type) {
        case JsonNode::Type::null:
          arg = std::monostate{};
          return;
        case JsonNode::Type::boolean:
          arg = v.boolean;
          return;
        case JsonNode::Type::text:
          arg = v.text;
          return;
        case JsonNode::Type::integer:
          if (!fits_int(v)) return wrong(f, v, label);
          arg = static_cast<int>(v.integer);
          return;
        case JsonNode::Type::real:
          // Still a real, so that the binding's check does not report it a second time.
          arg = v.fits_float() ? static_cast<float>(v.real) : 0.0f;
          if (!v.fits_float()) return out_of_range(f, v, label);
          return;
        default:
          return wrong(f, v, label);
      }
    }
  }
}

}  // namespace sky
