/*
 * Closes the filling of one set of fields. Once the fields have been visited, finish reports JSON
 * keys that match none of them, then works through the requirements gathered on the way. A
 * requirement naming a missing field, or one of the wrong kind, is reported at pos_; a value that
 * breaks a requirement is usually reported at the place locate finds. Last, fields that together
 * have the shape of a binding are queued in pass_.bindings.
 */
#include <algorithm>

#include "engine/content/field_filler.h"

namespace sky {

// Call this only after the fields have been visited: with seen_ incomplete, valid keys would be
// reported as unknown.
void FieldFiller::finish() {
  std::vector<std::string> names;
  for (const auto& [n, f] : seen_) names.push_back(n);
  // Layers are searched one by one, so a misspelt key is reported in the layer that holds it, even
  // when another layer spells it right.
  for (const FieldLayer& layer : layers_) {
    for (const JsonMember& m : layer.json->members) {
      if (std::find(names.begin(), names.end(), m.key) != names.end()) continue;
      // Only components get this exemption; in a record every key must be a field.
      if (is_component_ && is_own_key(layer, m.key)) continue;
      error(layer, m.key_pos,
            "unknown field '" + prefix_ + m.key + "' of " + owner_ + did_you_mean(m.key, names));
    }
  }
  for (const auto& [name, n] : mins_) check_min_size(name, n);
  for (const std::string& name : needs_) check_need_field(name);
  for (const auto& [name, rule] : rules_) check_rule(name, rule);
  for (const std::string& name : sets_) check_set(name);
  for (const auto& [name, entries] : unset_allowed_) check_unset_allowance(name);
  for (const UnsetEntry& e : unset_entries_) check_unset_entry(e);
  check_binding_shape();
}

void FieldFiller::check_min_size(const std::string& name, size_t n) {
  const Field* f = seen(name);
  if (!f || f->kind != FieldKind::array) {
    error(base(), pos_,
          owner_ + " needs at least " + std::to_string(n) + " elements in '" + prefix_ + name +
              "', which is not one of its array fields");
    return;
  }
  // The size is read from the filled field, not from the JSON, so an array the JSON leaves out
  // counts with whatever elements it already holds.
  const size_t size = f->array->size(f->data);
  if (size >= n) return;
  const Located at = locate(name);
  error(*at.layer, at.pos,
        where() + "field '" + prefix_ + name + "' of " + owner_ + " needs at least " +
            std::to_string(n) + (n == 1 ? " element" : " elements") + ", has " +
            std::to_string(size));
}

void FieldFiller::check_rule(const std::string& name, const std::function<std::string()>& rule) {
  if (!seen(name)) {
    error(base(), pos_,
          owner_ + " has a rule on '" + prefix_ + name + "', which is not one of its fields");
    return;
  }
  const std::string problem = rule();
  if (problem.empty()) return;
  const std::string label = prefix_ + name;
  // Noted before any of the returns below, so that a copy of this component can see the rule was
  // already broken here.
  desc_.failed_rules.push_back(label);
  const std::string message = where() + "field '" + label + "' of " + owner_ + " " + problem;
  const Located at = locate(name);
  if (at.layer->depth == 0) return error(*at.layer, at.pos, message);
  // The field's value comes from the template, whose own check reports a rule it breaks; a
  // copy reports one that only the values set for it break, at those values.
  const FieldLayer& own = layers_.front();
  if (!is_component_ || own.depth != 0) return;
  // Say a template has min 1 and max 5 and a copy sets min to 9. A rule on max then fails with max
  // still coming from the template; the origin's failed_rules lacks max, so the copy is reported.
  // This needs the origin to have been finished first.
  const ComponentDesc* origin = desc_.origin;
  if (origin && std::find(origin->failed_rules.begin(), origin->failed_rules.end(), label) !=
                    origin->failed_rules.end())
    return;
  error(own, own.json->pos, message);
}

void FieldFiller::check_set(const std::string& name) {
  const Field* f = seen(name);
  if (!f || (f->kind != FieldKind::object_ref && f->kind != FieldKind::component_ref)) {
    error(base(), pos_,
          owner_ + " needs '" + prefix_ + name +
              "' to be set, which is not one of its reference fields");
    return;
  }
  const Located at = locate(name);
  // A missing key and a written null both count as unset.
  if (at.member && at.member->value.type != JsonNode::Type::null) return;
  error(*at.layer, at.pos,
        where() + "field '" + prefix_ + name + "' of " + owner_ + " must be set");
}

// With index 2 allowed for 'slots', a null at slots[2] passes and one at slots[1] is reported.
void FieldFiller::check_unset_entry(const UnsetEntry& e) {
  for (const auto& [name, entries] : unset_allowed_)
    if (name == e.field && std::find(entries.begin(), entries.end(), e.index) != entries.end())
      return;
  error(*e.layer, e.pos, where() + "field '" + e.label + "' of " + owner_ + " must be set");
}

void FieldFiller::check_unset_allowance(const std::string& name) {
  const Field* f = seen(name);
  if (f && f->kind == FieldKind::array) return;
  error(base(), pos_,
        owner_ + " lets entries of '" + prefix_ + name +
            "' be unset, which is not one of its array fields");
}

// Checks only that the named field can hold references; the objects themselves are not looked at
// here.
void FieldFiller::check_need_field(const std::string& name) {
  const Field* f = seen(name);
  if (f && (f->kind == FieldKind::object_ref || f->kind == FieldKind::component_ref ||
            f->kind == FieldKind::array))
    return;
  error(base(), pos_,
        owner_ + " needs a component on the objects of '" + prefix_ + name +
            "', which is not one of its reference fields");
}

void FieldFiller::check_binding_shape() {
  const Field* target = seen("target");
  const Field* component = seen("component");
  const Field* operation = seen("operation");
  const Field* argument = seen("argument");
  // Fields without this exact shape are simply not a binding, which is no error.
  if (!target || !component || !operation || !argument || target->kind != FieldKind::object_ref ||
      component->kind != FieldKind::text || operation->kind != FieldKind::text ||
      argument->kind != FieldKind::argument)
    return;
  BindingCheck b;
  // An index into pass_.refs stays right while that list grows.
  for (const auto& [top, index] : ref_index_)
    if (top == "target") b.target_ref = index;
  b.component = *static_cast<const std::string*>(component->data);
  b.operation = *static_cast<const std::string*>(operation->data);
  b.argument = static_cast<OpArg*>(argument->data);
  // Bindings are records, whose values all come from one object.
  b.file = base().file;
  b.inherited = base().depth > 0;
  b.pos = pos_;
  b.component_pos = locate("component").pos;
  b.operation_pos = locate("operation").pos;
  b.argument_pos = locate("argument").pos;
  // Drops the closing dot: 'on_click[0].' becomes 'on_click[0]'.
  b.label = prefix_.empty() ? std::string() : prefix_.substr(0, prefix_.size() - 1);
  b.owner = owner_;
  b.value_binding = top_ == "on_value_changed";
  pass_.bindings.push_back(std::move(b));
}

}  // namespace sky
