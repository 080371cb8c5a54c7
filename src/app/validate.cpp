/*
 * Registers the engine's and the game's component types, then leaves the check and its printed
 * result to validate_content_dir, whose status it returns.
 */
#include "app/validate.h"

#include "engine/content/content_check.h"
#include "engine/core/registry.h"
#include "game/register_game.h"

namespace skylance_app {

int validate_content(const std::filesystem::path& dir, std::ostream& out) {
  sky::ComponentRegistry registry;
  sky::register_engine_components(registry);
  skylance::register_game_components(registry);
  return sky::validate_content_dir(dir, registry, out);
}

}  // namespace skylance_app
