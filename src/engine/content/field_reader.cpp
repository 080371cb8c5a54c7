/*
 * Fills a component by passing a FieldFiller through its reflect() and then calling finish(). A
 * second visitor, which ignores fields, lists its operation names.
 */
#include "engine/content/field_reader.h"

#include "engine/content/field_filler.h"

namespace sky {

namespace {

class OperationCollector : public Fields {
 public:
  void field(std::string_view, const Field&) override {}
  void operation(std::string_view name, const Operation&) override { names.emplace_back(name); }
  std::vector<std::string> names;
};

}  // namespace

void read_component_fields(ComponentDesc& desc, const ObjectDesc& holder, FieldPass& pass) {
  // The filler takes the first layer that holds a key, so the component's own entry must go last.
  std::vector<FieldLayer> layers = desc.overrides;
  layers.push_back({desc.json, desc.file, desc.depth, nullptr});
  FieldFiller filler(pass, desc, holder, desc.type, "", "", std::move(layers), desc.type_pos, true);
  desc.instance->reflect(filler);
  filler.finish();
}

std::vector<std::string> operation_names(Component& component) {
  OperationCollector c;
  component.reflect(c);
  return c.names;
}

}  // namespace sky
