#include "engine/content/field_reader.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace sky {

namespace {

// The keys of a component's object that are not fields.
const std::vector<std::string> kComponentKeys = {"type", "enabled"};

// "one of 0 (left), 1 (centre), 2 (right)"
std::string one_of(std::span<const EnumValue> values) {
  std::string out = "one of ";
  for (const EnumValue& v : values) {
    if (&v != values.data()) out += ", ";
    out += std::to_string(v.value) + " (" + std::string(v.name) + ")";
  }
  return out;
}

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

bool numbers(const JsonNode& v, size_t min, size_t max) {
  return v.type == JsonNode::Type::array && v.items.size() >= min && v.items.size() <= max &&
         std::all_of(v.items.begin(), v.items.end(),
                     [](const JsonNode& i) { return i.is_number(); });
}

bool fits_int(const JsonNode& v) {
  return v.is_whole() && v.real >= static_cast<double>(INT_MIN) &&
         v.real <= static_cast<double>(INT_MAX);
}

bool is_enum_value(std::span<const EnumValue> values, int n) {
  return std::any_of(values.begin(), values.end(),
                     [n](const EnumValue& v) { return v.value == n; });
}

class FieldFiller : public Fields {
 public:
  FieldFiller(FieldPass& pass, const ObjectDesc& holder, const SceneFile& file, std::string owner,
              std::string prefix, std::string top, const JsonNode& obj, SourcePos pos,
              bool is_component)
      : pass_(pass),
        holder_(holder),
        file_(file),
        owner_(std::move(owner)),
        prefix_(std::move(prefix)),
        top_(std::move(top)),
        obj_(obj),
        pos_(pos),
        is_component_(is_component),
        scope_(pass.next_scope++) {}

  void field(std::string_view name, const Field& f) override {
    const std::string key(name);
    seen_.push_back({key, f});
    if (is_component_ &&
        std::find(kComponentKeys.begin(), kComponentKeys.end(), key) != kComponentKeys.end()) {
      error(pos_, owner_ + " declares a field named '" + key +
                      "', which content files use for the component itself");
      return;
    }
    if (const JsonMember* m = obj_.find(key)) fill(f, m->value, prefix_ + key, key, kNoEntry);
  }
  void require_min_size(std::string_view name, size_t n) override {
    mins_.emplace_back(std::string(name), n);
  }
  void require_component(std::string_view name, std::type_index type, ComponentTest test) override {
    needs_.emplace_back(name);
    pass_.needs.push_back({scope_, std::string(name), type, test, owner_, &file_, pos_});
  }
  void require_rule(std::string_view name, std::function<std::string()> rule) override {
    rules_.emplace_back(std::string(name), std::move(rule));
  }
  void require_set(std::string_view name) override { sets_.emplace_back(name); }
  void permit_unset_entries(std::string_view name, std::vector<size_t> entries) override {
    unset_allowed_.emplace_back(std::string(name), std::move(entries));
  }

  // After reflect: keys that are no field, minimum sizes, and bindings.
  void finish() {
    std::vector<std::string> names;
    for (const auto& [n, f] : seen_) names.push_back(n);
    for (const JsonMember& m : obj_.members) {
      if (std::find(names.begin(), names.end(), m.key) != names.end()) continue;
      if (is_component_ &&
          std::find(kComponentKeys.begin(), kComponentKeys.end(), m.key) != kComponentKeys.end())
        continue;
      error(m.key_pos,
            "unknown field '" + prefix_ + m.key + "' of " + owner_ + did_you_mean(m.key, names));
    }
    for (const auto& [name, n] : mins_) check_min_size(name, n);
    for (const std::string& name : needs_) check_need_field(name);
    for (const auto& [name, rule] : rules_) check_rule(name, rule);
    for (const std::string& name : sets_) check_set(name);
    for (const auto& [name, entries] : unset_allowed_) check_unset_allowance(name);
    for (const UnsetEntry& e : unset_entries_) check_unset_entry(e);
    check_binding_shape();
  }

 private:
  void error(SourcePos pos, std::string message) {
    pass_.errors.push_back({file_.path, pos, std::move(message)});
  }
  void wrong(const Field& f, const JsonNode& v, const std::string& label) {
    error(v.pos, "field '" + label + "' of " + owner_ + " expects " + expects(f) + ", got " +
                     v.describe_sized());
  }
  // A number no 32-bit real holds: it would arrive as an infinity.
  void out_of_range(const Field& f, const JsonNode& v, const std::string& label) {
    error(v.pos, "field '" + label + "' of " + owner_ + " expects " + expects(f) +
                     ", got a number out of range");
  }
  static const JsonNode* unfit(const JsonNode& v) {
    for (const JsonNode& i : v.items)
      if (!i.fits_float()) return &i;
    return nullptr;
  }
  const Field* seen(std::string_view name) const {
    for (const auto& [n, f] : seen_)
      if (n == name) return &f;
    return nullptr;
  }

  // `entry`: the index of `v` in the array that holds it, or kNoEntry for a field's own value.
  static constexpr size_t kNoEntry = static_cast<size_t>(-1);

  // A `null` met as an entry of an array: `field` is this scope's field, `label` the full name.
  struct UnsetEntry {
    std::string field;
    size_t index;
    std::string label;  // "spawnposition[1]", "clicks[0].targets[2]"
    SourcePos pos;
  };

  void fill(const Field& f, const JsonNode& v, const std::string& label, const std::string& top,
            size_t entry) {
    switch (f.kind) {
      case FieldKind::boolean:
        if (v.type != JsonNode::Type::boolean) return wrong(f, v, label);
        *static_cast<bool*>(f.data) = v.boolean;
        return;
      case FieldKind::integer: {
        if (!v.is_number()) return wrong(f, v, label);
        if (!v.is_whole()) {
          error(v.pos, "field '" + label + "' of " + owner_ + " expects " + expects(f) +
                           ", got a real with a fraction");
          return;
        }
        if (!fits_int(v)) return out_of_range(f, v, label);
        const int value = static_cast<int>(v.real);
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
        if (const JsonNode* n = unfit(v)) return out_of_range(f, *n, label);
        *static_cast<glm::vec2*>(f.data) = {v.items[0].real, v.items[1].real};
        return;
      case FieldKind::vec3:
        if (!numbers(v, 3, 3)) return wrong(f, v, label);
        if (const JsonNode* n = unfit(v)) return out_of_range(f, *n, label);
        *static_cast<glm::vec3*>(f.data) = {v.items[0].real, v.items[1].real, v.items[2].real};
        return;
      case FieldKind::colour:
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
          if (entry != kNoEntry) unset_entries_.push_back({top, entry, label, v.pos});
          return;
        }
        if (v.type != JsonNode::Type::text) return wrong(f, v, label);
        RefRequest r;
        r.ref = ref;
        r.path = v.text;
        r.file = &file_;
        r.pos = v.pos;
        r.holder = &holder_;
        r.component_type = f.kind == FieldKind::component_ref ? f.component_type : typeid(void);
        r.component_test = f.kind == FieldKind::component_ref ? f.component_test : nullptr;
        r.field = label;
        r.owner = owner_;
        r.scope = scope_;
        r.top = top;
        ref_index_.emplace_back(top, static_cast<int>(pass_.refs.size()));
        pass_.refs.push_back(std::move(r));
        return;
      }
      case FieldKind::array: {
        if (v.type != JsonNode::Type::array) return wrong(f, v, label);
        f.array->resize(f.data, v.items.size());
        for (size_t i = 0; i < v.items.size(); ++i)
          fill(f.array->element(f.data, i), v.items[i], label + "[" + std::to_string(i) + "]", top,
               i);
        return;
      }
      case FieldKind::record: {
        if (v.type != JsonNode::Type::object) return wrong(f, v, label);
        FieldFiller inner(pass_, holder_, file_, owner_, label + ".", top, v, v.pos, false);
        f.reflect_record(f.data, inner);
        inner.finish();
        return;
      }
      case FieldKind::argument: {
        auto& arg = *static_cast<OpArg*>(f.data);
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

  // Authoring checks name the object as well: the same component type sits on many objects.
  std::string where() const { return "object '" + holder_.path() + "': "; }
  SourcePos value_pos(const std::string& name) const {
    const JsonMember* m = obj_.find(name);
    return m ? m->value.pos : pos_;
  }

  void check_min_size(const std::string& name, size_t n) {
    const Field* f = seen(name);
    if (!f || f->kind != FieldKind::array) {
      error(pos_, owner_ + " needs at least " + std::to_string(n) + " elements in '" + prefix_ +
                      name + "', which is not one of its array fields");
      return;
    }
    const size_t size = f->array->size(f->data);
    if (size >= n) return;
    const JsonMember* m = obj_.find(name);
    error(m ? m->value.pos : pos_, where() + "field '" + prefix_ + name + "' of " + owner_ +
                                       " needs at least " + std::to_string(n) +
                                       (n == 1 ? " element" : " elements") + ", has " +
                                       std::to_string(size));
  }

  void check_rule(const std::string& name, const std::function<std::string()>& rule) {
    if (!seen(name)) {
      error(pos_,
            owner_ + " has a rule on '" + prefix_ + name + "', which is not one of its fields");
      return;
    }
    const std::string problem = rule();
    if (problem.empty()) return;
    error(value_pos(name), where() + "field '" + prefix_ + name + "' of " + owner_ + " " + problem);
  }

  void check_set(const std::string& name) {
    const Field* f = seen(name);
    if (!f || (f->kind != FieldKind::object_ref && f->kind != FieldKind::component_ref)) {
      error(pos_, owner_ + " needs '" + prefix_ + name +
                      "' to be set, which is not one of its reference fields");
      return;
    }
    const JsonMember* m = obj_.find(name);
    if (m && m->value.type != JsonNode::Type::null) return;
    error(m ? m->value.pos : pos_,
          where() + "field '" + prefix_ + name + "' of " + owner_ + " must be set");
  }

  // A `null` entry of an array of references, unless its component never reads that entry.
  void check_unset_entry(const UnsetEntry& e) {
    for (const auto& [name, entries] : unset_allowed_)
      if (name == e.field && std::find(entries.begin(), entries.end(), e.index) != entries.end())
        return;
    error(e.pos, where() + "field '" + e.label + "' of " + owner_ + " must be set");
  }

  // An allowance names an array of references; anything else is a slip in the component's reflect.
  void check_unset_allowance(const std::string& name) {
    const Field* f = seen(name);
    if (f && f->kind == FieldKind::array) return;
    error(pos_, owner_ + " lets entries of '" + prefix_ + name +
                    "' be unset, which is not one of its array fields");
  }

  // A need names a field of references (or of an array of them); anything else is a slip in the
  // component's reflect, reported so that it is not silently never checked.
  void check_need_field(const std::string& name) {
    const Field* f = seen(name);
    if (f && (f->kind == FieldKind::object_ref || f->kind == FieldKind::component_ref ||
              f->kind == FieldKind::array))
      return;
    error(pos_, owner_ + " needs a component on the objects of '" + prefix_ + name +
                    "', which is not one of its reference fields");
  }

  // A record with target, component, operation and argument is a button's or drop-down's
  // binding; the loader checks it once the target is resolved.
  void check_binding_shape() {
    const Field* target = seen("target");
    const Field* component = seen("component");
    const Field* operation = seen("operation");
    const Field* argument = seen("argument");
    if (!target || !component || !operation || !argument || target->kind != FieldKind::object_ref ||
        component->kind != FieldKind::text || operation->kind != FieldKind::text ||
        argument->kind != FieldKind::argument)
      return;
    BindingCheck b;
    for (const auto& [top, index] : ref_index_)
      if (top == "target") b.target_ref = index;
    b.component = *static_cast<const std::string*>(component->data);
    b.operation = *static_cast<const std::string*>(operation->data);
    b.argument = static_cast<OpArg*>(argument->data);
    b.file = &file_;
    b.pos = pos_;
    auto pos_of = [&](std::string_view key) {
      const JsonMember* m = obj_.find(key);
      return m ? m->value.pos : pos_;
    };
    b.component_pos = pos_of("component");
    b.operation_pos = pos_of("operation");
    b.argument_pos = pos_of("argument");
    b.label = prefix_.empty() ? std::string() : prefix_.substr(0, prefix_.size() - 1);
    b.owner = owner_;
    b.value_binding = top_ == "on_value_changed";
    pass_.bindings.push_back(std::move(b));
  }

  FieldPass& pass_;
  const ObjectDesc& holder_;
  const SceneFile& file_;
  std::string owner_;
  std::string prefix_;  // "" for a component, "clicks[0]." inside a record
  std::string top_;     // the component's field this record sits in; "" for the component
  const JsonNode& obj_;
  SourcePos pos_;
  bool is_component_;
  int scope_;
  std::vector<std::pair<std::string, Field>> seen_;
  std::vector<std::pair<std::string, size_t>> mins_;
  std::vector<std::string> needs_;
  std::vector<std::pair<std::string, std::function<std::string()>>> rules_;
  std::vector<std::string> sets_;
  std::vector<UnsetEntry> unset_entries_;
  std::vector<std::pair<std::string, std::vector<size_t>>> unset_allowed_;
  std::vector<std::pair<std::string, int>> ref_index_;  // field → request, this scope's
};

class OperationCollector : public Fields {
 public:
  void field(std::string_view, const Field&) override {}
  void operation(std::string_view name, const Operation&) override { names.emplace_back(name); }
  std::vector<std::string> names;
};

}  // namespace

void read_component_fields(ComponentDesc& desc, const ObjectDesc& holder, FieldPass& pass) {
  FieldFiller filler(pass, holder, *desc.file, desc.type, "", "", *desc.json, desc.type_pos, true);
  desc.instance->reflect(filler);
  filler.finish();
}

std::vector<std::string> operation_names(Component& component) {
  OperationCollector c;
  component.reflect(c);
  return c.names;
}

}  // namespace sky
