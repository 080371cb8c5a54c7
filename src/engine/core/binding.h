#pragma once
// A button's or drop-down's binding: call operation `operation` of the component of type
// `component` on `target`, with an authored argument. Content files author bindings; the loader
// checks that the type has the operation and that the argument is of its kind.

#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/handle.h"
#include "engine/log/log.h"

namespace sky {

struct Binding {
  Ref<Object> target;
  std::string component;  // registered type name
  std::string operation;  // name declared with Fields::op
  OpArg argument;         // none, integer, real, text or boolean

  void reflect(Fields& f);
};

// Finds the operation on the target's first component of that type and calls it.
// Returns false (and logs a warning) when the target is gone or has no such component or
// operation, or the argument is of the wrong kind.
bool invoke(const Binding& binding, Log& log);
bool invoke_all(const std::vector<Binding>& bindings, Log& log);

// The operation named `name` declared by `component`, if any.
const Operation* find_operation(Component& component, std::string_view name, Operation& storage);

}  // namespace sky
