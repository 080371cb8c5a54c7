#pragma once
// Content-loading helpers for the combat and pickup tests: the game's registry, a scene prepared
// from text, and the names a registered type reflects (fields, then operations as
// "name(argument kind)"), which content files depend on.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/loader.h"
#include "engine/core/registry.h"
#include "game/register_game.h"

namespace skylance::combat_test {

inline sky::ComponentRegistry game_registry() {
  sky::ComponentRegistry registry;
  sky::register_engine_components(registry);
  register_game_components(registry);
  return registry;
}

inline std::optional<sky::PreparedScene> prepare(const std::string& text, const char* file,
                                                 std::vector<sky::ContentError>& errors) {
  return sky::prepare_scene_text(text, file, ".", game_registry(), errors);
}

// "(none)", "(real)"...: how an operation's argument kind shows in reflected_names.
inline std::string arg(sky::ArgKind kind) {
  return "(" + std::string(sky::arg_kind_name(kind)) + ")";
}

// Empty when no type of that name is registered.
inline std::vector<std::string> reflected_names(const char* type) {
  class Names : public sky::Fields {
   public:
    std::vector<std::string> names;
    void field(std::string_view name, const sky::Field&) override { names.emplace_back(name); }
    void operation(std::string_view name, const sky::Operation& op) override {
      names.push_back(std::string(name) + arg(op.arg));
    }
  };
  auto made = game_registry().create(type);
  if (!made || made->type_name() != type) return {};
  Names names;
  made->reflect(names);
  return names.names;
}

}  // namespace skylance::combat_test
