/*
 * Joins the family tables into one list on first use and finds a model by scanning it.
 */
#include "render/world/model_library.h"

namespace skylance_render {

const std::vector<const ModelEntry*>& all_models() {
  static const std::vector<const ModelEntry*> models = [] {
    std::vector<const ModelEntry*> all;
    // Each span is a temporary copy, but the stored addresses point into the families' static
    // arrays, so they stay valid.
    for (auto family : {ship_models(), enemy_models(), boss_models(), pickup_models(),
                        shot_models(), scenery_models()})
      for (const ModelEntry& entry : family) all.push_back(&entry);
    return all;
  }();
  return models;
}

// Names must match exactly, case included; if two entries shared one, the earlier would win.
const ModelEntry* find_model(std::string_view name) {
  for (const ModelEntry* entry : all_models())
    if (entry->name == name) return entry;
  return nullptr;
}

}  // namespace skylance_render
