#include "engine/ui/value_binding.h"

#include <cmath>

#include "engine/core/object_world.h"

namespace sky {

namespace {
// The value in the argument kind an operation takes; none when it takes no such number.
OpArg convert(const OpArg& value, ArgKind kind) {
  const float real = std::holds_alternative<int>(value) ? static_cast<float>(std::get<int>(value))
                                                        : std::get<float>(value);
  if (kind == ArgKind::real) return real;
  if (kind == ArgKind::integer)
    return std::holds_alternative<int>(value) ? std::get<int>(value)
                                              : static_cast<int>(std::lround(real));
  return std::monostate{};
}
}  // namespace

bool invoke_with_value(const Binding& b, const OpArg& value, Log& log) {
  const Object* target = b.target.get();
  if (arg_kind_of(b.argument) != ArgKind::none || !target) return invoke(b, log);
  for (Component* c : target->components()) {
    if (c->type_name() != b.component) continue;
    Operation op;
    if (!find_operation(*c, b.operation, op)) break;
    OpArg arg = convert(value, op.arg);
    // No number to give: let invoke call a no-argument operation or report the mismatch.
    if (arg_kind_of(arg) == ArgKind::none) break;
    Binding with_value = b;
    with_value.argument = std::move(arg);
    return invoke(with_value, log);
  }
  return invoke(b, log);
}

bool invoke_all_with_value(const std::vector<Binding>& bindings, const OpArg& value, Log& log) {
  bool all = true;
  for (const Binding& b : bindings) all = invoke_with_value(b, value, log) && all;
  return all;
}

}  // namespace sky
