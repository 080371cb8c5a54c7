/*
 * Runs the general content check and the sound check over one folder and prints their errors as
 * one list, whose printer also supplies the exit status.
 */
#include "app/validate.h"

#include "app/sound_check.h"
#include "engine/content/content_check.h"
#include "engine/core/registry.h"
#include "engine/world/engine_components.h"
#include "game/register_game.h"

namespace skylance_app {

int validate_content(const std::filesystem::path& dir, std::ostream& out) {
  sky::ComponentRegistry registry;
  sky::register_engine_components(registry);
  skylance::register_game_components(registry);
  sky::ContentCheck check = sky::check_content(dir, registry);
  check_sound_clips(dir, check.errors);
  // The sound errors were appended at the end, so the joined list is put in order before printing.
  sky::sort_and_unique(check.errors);
  return sky::print_content_check(check, out);
}

}  // namespace skylance_app
