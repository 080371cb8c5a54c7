#pragma once
// Helpers of the game's content tests: prepare a scene text with every engine and game type
// registered, click an authored button, and list a type's content names.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/loader.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/register_game.h"

namespace skylance::content_test {

inline sky::ComponentRegistry game_registry() {
  sky::ComponentRegistry registry;
  sky::register_engine_components(registry);
  register_game_components(registry);
  return registry;
}

inline std::optional<sky::PreparedScene> prepare(const std::string& text,
                                                 std::vector<sky::ContentError>& errors) {
  return sky::prepare_scene_text(text, "scene.json", ".", game_registry(), errors);
}

inline bool click(sky::World& w, const char* path) {
  return w.find(path)->get<sky::Button>()->click();
}

// Field names, then operations as "name(argument kind)", in the order the type declares them.
inline std::vector<std::string> content_names(std::string_view type) {
  class Names : public sky::Fields {
   public:
    std::vector<std::string> names;
    void field(std::string_view name, const sky::Field&) override { names.emplace_back(name); }
    void operation(std::string_view name, const sky::Operation& op) override {
      names.push_back(std::string(name) + "(" + std::string(sky::arg_kind_name(op.arg)) + ")");
    }
  };
  auto made = game_registry().create(type);
  if (!made || made->type_name() != type) return {"<not registered>"};
  Names names;
  made->reflect(names);
  return names.names;
}

}  // namespace skylance::content_test
