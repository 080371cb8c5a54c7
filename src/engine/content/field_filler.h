#pragma once
// The visitor that fills one component or record from its JSON object and checks what its
// reflect() asks of the values: the value filling is in field_filler.cpp, the checks once
// reflect() has run in field_checks.cpp.

#include <functional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/content/field_reader.h"

namespace sky {

// Fills one component or record. Its values come from layers, searched in order for each field:
// the values "set" gives it (a component of a copy only), then its own entry, last.
class FieldFiller : public Fields {
  // The keys of a component's object that are not fields.
  inline static const std::vector<std::string> kComponentKeys = {"type", "enabled"};

 public:
  FieldFiller(FieldPass& pass, ComponentDesc& desc, const ObjectDesc& holder, std::string owner,
              std::string prefix, std::string top, std::vector<FieldLayer> layers, SourcePos pos,
              bool is_component)
      : pass_(pass),
        desc_(desc),
        holder_(holder),
        owner_(std::move(owner)),
        prefix_(std::move(prefix)),
        top_(std::move(top)),
        layers_(std::move(layers)),
        pos_(pos),
        is_component_(is_component),
        scope_(pass.next_scope++),
        at_(&base()) {}

  void field(std::string_view name, const Field& f) override {
    const std::string key(name);
    seen_.push_back({key, f});
    if (is_component_ &&
        std::find(kComponentKeys.begin(), kComponentKeys.end(), key) != kComponentKeys.end()) {
      error(base(), pos_,
            owner_ + " declares a field named '" + key +
                "', which content files use for the component itself");
      return;
    }
    for (const FieldLayer& layer : layers_) {
      const JsonMember* m = layer.json->find(key);
      if (!m) continue;
      at_ = &layer;
      fill(f, m->value, prefix_ + key, key, kNoEntry);
      at_ = &base();
      return;
    }
  }
  void require_min_size(std::string_view name, size_t n) override {
    mins_.emplace_back(std::string(name), n);
  }
  void require_component(std::string_view name, std::type_index type, ComponentTest test) override {
    needs_.emplace_back(name);
    pass_.needs.push_back({scope_, std::string(name), type, test, owner_, base().file, pos_});
  }
  void require_rule(std::string_view name, std::function<std::string()> rule) override {
    rules_.emplace_back(std::string(name), std::move(rule));
  }
  void require_set(std::string_view name) override { sets_.emplace_back(name); }
  void permit_unset_entries(std::string_view name, std::vector<size_t> entries) override {
    unset_allowed_.emplace_back(std::string(name), std::move(entries));
  }

  // After reflect: keys that are no field, minimum sizes, and bindings.
  void finish();

 private:
  // The component's own entry; a record's one object.
  const FieldLayer& base() const { return layers_.back(); }
  // The keys of a component's entry that are not fields: its type and switch; "set" may give the
  // switch too.
  static bool is_own_key(const FieldLayer& layer, const std::string& key) {
    if (layer.set) return key == "enabled";
    return std::find(kComponentKeys.begin(), kComponentKeys.end(), key) != kComponentKeys.end();
  }
  // A problem in a value written for another object (a copy's, from its template) is that
  // object's to report.
  void error(const FieldLayer& layer, SourcePos pos, std::string message) {
    if (layer.depth > 0) return;
    pass_.errors.push_back({layer.file->path, pos, std::move(message)});
  }
  // A problem in the value being read.
  void error(SourcePos pos, std::string message) { error(*at_, pos, std::move(message)); }
  void wrong(const Field& f, const JsonNode& v, const std::string& label);
  // A number no 32-bit real holds: it would arrive as an infinity.
  void out_of_range(const Field& f, const JsonNode& v, const std::string& label);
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
  // The layer a field's value comes from and the place of that value; the entry itself (and the
  // component's place) when no layer holds it.
  struct Located {
    const FieldLayer* layer;
    const JsonMember* member;
    SourcePos pos;
  };
  Located locate(const std::string& name) const {
    for (const FieldLayer& layer : layers_)
      if (const JsonMember* m = layer.json->find(name)) return {&layer, m, m->value.pos};
    return {&base(), nullptr, pos_};
  }

  // `entry`: the index of `v` in the array that holds it, or kNoEntry for a field's own value.
  static constexpr size_t kNoEntry = static_cast<size_t>(-1);

  // A `null` met as an entry of an array: `field` is this scope's field, `label` the full name.
  struct UnsetEntry {
    std::string field;
    size_t index;
    std::string label;  // "spawnposition[1]", "clicks[0].targets[2]"
    SourcePos pos;
    const FieldLayer* layer;
  };

  void fill(const Field& f, const JsonNode& v, const std::string& label, const std::string& top,
            size_t entry);

  // Authoring checks name the object as well: the same component type sits on many objects.
  std::string where() const { return "object '" + holder_.path() + "': "; }

  void check_min_size(const std::string& name, size_t n);
  void check_rule(const std::string& name, const std::function<std::string()>& rule);
  void check_set(const std::string& name);
  // A `null` entry of an array of references, unless its component never reads that entry.
  void check_unset_entry(const UnsetEntry& e);
  // An allowance names an array of references; anything else is a slip in the component's reflect.
  void check_unset_allowance(const std::string& name);
  // A need names a field of references (or of an array of them); anything else is a slip in the
  // component's reflect, reported so that it is not silently never checked.
  void check_need_field(const std::string& name);
  // A record with target, component, operation and argument is a button's or drop-down's
  // binding; the loader checks it once the target is resolved.
  void check_binding_shape();

  FieldPass& pass_;
  ComponentDesc& desc_;
  const ObjectDesc& holder_;
  std::string owner_;
  std::string prefix_;  // "" for a component, "clicks[0]." inside a record
  std::string top_;     // the component's field this record sits in; "" for the component
  std::vector<FieldLayer> layers_;
  SourcePos pos_;
  bool is_component_;
  int scope_;
  const FieldLayer* at_;  // the layer of the value being read
  std::vector<std::pair<std::string, Field>> seen_;
  std::vector<std::pair<std::string, size_t>> mins_;
  std::vector<std::string> needs_;
  std::vector<std::pair<std::string, std::function<std::string()>>> rules_;
  std::vector<std::string> sets_;
  std::vector<UnsetEntry> unset_entries_;
  std::vector<std::pair<std::string, std::vector<size_t>>> unset_allowed_;
  std::vector<std::pair<std::string, int>> ref_index_;  // field → request, this scope's
};

}  // namespace sky
