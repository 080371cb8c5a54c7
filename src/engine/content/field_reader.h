#pragma once
// Filling a component's fields from its JSON object. A Fields visitor walks the component's
// reflect(): each value is checked against its field's kind and written into the component;
// what needs the whole scene (references, template needs, bindings) is recorded for the
// loader's later passes.

#include <string>
#include <typeindex>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/content/scene_description.h"
#include "engine/core/fields.h"

namespace sky {

// A reference string met in a field, to be resolved once every object is known.
struct RefRequest {
  RefBase* ref = nullptr;  // inside the component; stable (no vector grows after filling)
  std::string path;        // as authored
  const SceneFile* file = nullptr;
  SourcePos pos;
  const ObjectDesc* holder = nullptr;  // the object whose component holds the field
  // Copies between where the path is written and the holder: 0 when written for the holder; more
  // for a copy's value from its template, which the template's own request reports on.
  int depth = 0;
  std::type_index component_type = typeid(void);  // Ref<T>: T; Ref<Object>: void
  ComponentTest component_test = nullptr;         // Ref<T>: is a T (or derived)
  std::string field;                              // for messages: "waypoints[2]"
  std::string owner;                              // the component type
  int scope = 0;                                  // the component or record the field belongs to
  std::string top;                                // that scope's field name
  // Set by resolution.
  const ObjectDesc* target = nullptr;
  const ComponentDesc* target_component = nullptr;
};

// Fields::need_component: the objects a field refers to must carry a component of `type`.
struct NeedComponent {
  int scope = 0;
  std::string field;
  std::type_index type = typeid(void);
  ComponentTest test = nullptr;  // is a `type` (or derived)
  std::string owner;
  const SceneFile* file = nullptr;
  SourcePos pos;
};

// A record shaped as a binding (target, component, operation, argument).
struct BindingCheck {
  int target_ref = -1;  // index into FieldPass::refs, -1 without a target
  std::string component;
  std::string operation;
  OpArg* argument = nullptr;
  const SceneFile* file = nullptr;
  SourcePos pos, component_pos, operation_pos, argument_pos;
  std::string label;  // "clicks[0]"
  std::string owner;
  // Listed in a field named on_value_changed: a value widget's change binding, which may leave
  // the argument out of a number operation to be given the widget's new value.
  bool value_binding = false;
  // A copy's binding from its template: checked as the template's, which reports on it.
  bool inherited = false;
};

struct FieldPass {
  explicit FieldPass(std::vector<ContentError>& e) : errors(e) {}
  std::vector<ContentError>& errors;
  std::vector<RefRequest> refs;
  std::vector<NeedComponent> needs;
  std::vector<BindingCheck> bindings;
  int next_scope = 0;
};

// Fills `desc.instance` (already made from the registry) from `desc.json` under the values of
// `desc.overrides`. What is wrong in a value written for another object (a copy's value from its
// template) is left to that object's own filling to report.
void read_component_fields(ComponentDesc& desc, const ObjectDesc& holder, FieldPass& pass);

// The names of the operations a component declares, for suggestions.
std::vector<std::string> operation_names(Component& component);

}  // namespace sky
