/*
 * Gives field and argument kinds their names and finds the references inside a field. for_each_ref
 * calls the callback on a reference and otherwise descends: arrays by element, records by running
 * their reflect with a RefWalker, which hands each field back to for_each_ref. The recursion thus
 * reaches references at any nesting depth, such as those in a vector of records.
 */
#include "engine/core/fields.h"

namespace sky {

std::string_view field_kind_name(FieldKind kind) {
  switch (kind) {
    case FieldKind::boolean:
      return "boolean";
    case FieldKind::integer:
      return "integer";
    case FieldKind::real:
      return "real";
    case FieldKind::text:
      return "text";
    case FieldKind::vec2:
      return "vector of 2";
    case FieldKind::vec3:
      return "vector of 3";
    case FieldKind::colour:
      return "colour";
    case FieldKind::object_ref:
      return "object reference";
    case FieldKind::component_ref:
      return "component reference";
    case FieldKind::array:
      return "array";
    case FieldKind::record:
      return "record";
    case FieldKind::argument:
      return "argument";
  }
  return "unknown";
}

std::string_view arg_kind_name(ArgKind kind) {
  switch (kind) {
    case ArgKind::none:
      return "none";
    case ArgKind::integer:
      return "integer";
    case ArgKind::real:
      return "real";
    case ArgKind::text:
      return "text";
    case ArgKind::boolean:
      return "boolean";
  }
  return "none";
}

ArgKind arg_kind_of(const OpArg& arg) {
  // The case numbers are positions in OpArg, so reordering its alternatives means changing them
  // here; index 0, the empty argument, takes the default.
  switch (arg.index()) {
    case 1:
      return ArgKind::integer;
    case 2:
      return ArgKind::real;
    case 3:
      return ArgKind::text;
    case 4:
      return ArgKind::boolean;
    default:
      return ArgKind::none;
  }
}

namespace {
class RefWalker : public Fields {
 public:
  explicit RefWalker(const std::function<void(const Field&)>& fn) : fn_(fn) {}
  void field(std::string_view, const Field& f) override { for_each_ref(f, fn_); }

 private:
  // Held by reference: a walker must not outlive the for_each_ref call that made it.
  const std::function<void(const Field&)>& fn_;
};
}  // namespace

void for_each_ref(const Field& f, const std::function<void(const Field&)>& fn) {
  switch (f.kind) {
    case FieldKind::object_ref:
    case FieldKind::component_ref:
      fn(f);
      break;
    case FieldKind::array: {
      // Read once, so fn must not resize the array.
      const size_t n = f.array->size(f.data);
      for (size_t i = 0; i < n; ++i) for_each_ref(f.array->element(f.data, i), fn);
      break;
    }
    case FieldKind::record: {
      RefWalker walker(fn);
      f.reflect_record(f.data, walker);
      break;
    }
    default:
      break;
  }
}

}  // namespace sky
