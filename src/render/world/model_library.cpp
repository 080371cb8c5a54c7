#include "render/world/model_library.h"

namespace skylance_render {

const std::vector<const ModelSpec*>& all_models() {
  static const std::vector<const ModelSpec*> models = [] {
    std::vector<const ModelSpec*> all;
    for (auto family : {ship_models(), enemy_models(), boss_models(), pickup_models(),
                        shot_models(), scenery_models()})
      for (const ModelSpec& spec : family) all.push_back(&spec);
    return all;
  }();
  return models;
}

const ModelSpec* find_model(std::string_view name) {
  for (const ModelSpec* spec : all_models())
    if (spec->name == name) return spec;
  return nullptr;
}

}  // namespace skylance_render
