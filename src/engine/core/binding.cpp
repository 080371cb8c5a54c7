/*
 * Turns a binding's authored names into a call on a live component. The target handle is resolved
 * at the time of the call, the component is matched by type name, and its reflect() is run with a
 * visitor that picks out the wanted operation. Failures end in a logged warning and false.
 */
#include "engine/core/binding.h"

#include "engine/core/object_world.h"

namespace sky {

void Binding::reflect(Fields& f) {
  f("target", target);
  f("component", component);
  f("operation", operation);
  f("argument", argument);
}

namespace {
// Ignores the fields that reflect() reports and copies the first operation whose name matches;
// later ones of the same name are passed over.
class OperationFinder : public Fields {
 public:
  OperationFinder(std::string_view name, Operation& out) : name_(name), out_(out) {}
  void field(std::string_view, const Field&) override {}
  void operation(std::string_view name, const Operation& op) override {
    if (!found && name == name_) {
      out_ = op;
      found = true;
    }
  }
  bool found = false;

 private:
  std::string_view name_;
  Operation& out_;
};
}  // namespace

const Operation* find_operation(Component& component, std::string_view name, Operation& storage) {
  OperationFinder finder(name, storage);
  component.reflect(finder);
  // The result points at the caller's `storage`, so it is valid only as long as that is.
  return finder.found ? &storage : nullptr;
}

bool invoke(const Binding& b, Log& log) {
  Object* target = b.target.get();
  if (!target) {
    log.warning("binding " + b.component + "." + b.operation + ": its target is gone");
    return false;
  }
  for (Component* c : target->components()) {
    if (c->type_name() != b.component) continue;
    Operation op;
    // Leaves the loop for the warning below: a second component of the same type is not tried.
    if (!find_operation(*c, b.operation, op)) break;
    OpArg arg = b.argument;
    // A whole number authored for a real argument is that real.
    if (op.arg == ArgKind::real && arg_kind_of(arg) == ArgKind::integer)
      arg = static_cast<float>(std::get<int>(arg));
    if (op.arg != arg_kind_of(arg)) {
      log.warning("binding " + b.component + "." + b.operation + " on '" + target->path() +
                  "': argument is " + std::string(arg_kind_name(arg_kind_of(arg))) + ", expected " +
                  std::string(arg_kind_name(op.arg)));
      return false;
    }
    op.call(c, arg);
    return true;
  }
  log.warning("binding " + b.component + "." + b.operation + ": '" + target->path() +
              "' has no such component or operation");
  return false;
}

bool invoke_all(const std::vector<Binding>& bindings, Log& log) {
  bool all = true;
  // invoke() stands before `&&` so that a failed binding doesn't keep the later ones from running.
  // An empty list gives true.
  for (const Binding& b : bindings) all = invoke(b, log) && all;
  return all;
}

}  // namespace sky
