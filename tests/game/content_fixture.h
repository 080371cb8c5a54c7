#pragma once
// Helpers of the game's content tests: prepare a scene text with every engine and game type
// registered (and build it), click an authored button, and list a type's content names (its fields,
// then its operations as "name(argument kind)"), which content files depend on.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/loader.h"
#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "engine/world/engine_components.h"
#include "engine/world/world.h"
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

// Prepares `text` and builds it into `w`; a failure carries the load errors.
inline ::testing::AssertionResult build(const std::string& text, sky::World& w) {
  std::vector<sky::ContentError> errors;
  std::optional<sky::PreparedScene> prepared = prepare(text, errors);
  if (!prepared) return ::testing::AssertionFailure() << sky::join_errors(errors);
  sky::build_scene(*prepared, w);
  return ::testing::AssertionSuccess();
}

// A scene of one object "/Thing" holding `component` (a component's JSON object) fails to load,
// and `error` is among its errors.
inline void expect_rejected(const std::string& component, const std::string& error) {
  SCOPED_TRACE(error);
  const std::string text = R"({"objects": [{"name": "Thing", "components": [)" + component + "]}]}";
  std::vector<sky::ContentError> errors;
  EXPECT_FALSE(prepare(text, errors));
  const std::string all = sky::join_errors(errors);
  EXPECT_NE(all.find(error), std::string::npos) << all;
}

inline bool click(sky::World& w, const char* path) {
  return w.find(path)->get<sky::Button>()->click();
}

// "(none)", "(real)"...: how an operation's argument kind shows in content_names.
inline std::string arg(sky::ArgKind kind) {
  return "(" + std::string(sky::arg_kind_name(kind)) + ")";
}

// Field names, then operations as "name(argument kind)", in the order the thing declares them:
// a component, or a value type that reflects itself.
template <class Reflected>
std::vector<std::string> reflected_names(Reflected& thing) {
  class Names : public sky::Fields {
   public:
    std::vector<std::string> names;
    void field(std::string_view name, const sky::Field&) override { names.emplace_back(name); }
    void operation(std::string_view name, const sky::Operation& op) override {
      names.push_back(std::string(name) + arg(op.arg));
    }
  };
  Names names;
  thing.reflect(names);
  return names.names;
}

// The names of the registered type of that name; {"<not registered>"} when there is none, so a
// type that reflects nothing is still told apart from a missing one.
inline std::vector<std::string> content_names(std::string_view type) {
  auto made = game_registry().create(type);
  if (!made || made->type_name() != type) return {"<not registered>"};
  return reflected_names(*made);
}

}  // namespace skylance::content_test
