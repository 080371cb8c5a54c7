/*
 * Turns advert outcomes into text and back, and finds the game's identifier. Parsing compares the
 * name with what the naming switch gives for each listed outcome, so a new outcome needs a place
 * in both.
 */
#include "engine/platform/ad_service.h"

#include "engine/core/object_world.h"
#include "engine/platform/settings.h"
#include "engine/services/service_registry.h"

namespace sky {

std::string_view ad_result_name(AdResult result) {
  switch (result) {
    case AdResult::failed:
      return "failed";
    case AdResult::skipped:
      return "skipped";
    case AdResult::finished:
      return "finished";
  }
  // A value outside the enum reads as failed.
  return "failed";
}

std::optional<AdResult> parse_ad_result(std::string_view name) {
  for (AdResult r : {AdResult::failed, AdResult::skipped, AdResult::finished})
    if (ad_result_name(r) == name) return r;
  return std::nullopt;
}

std::string advert_game_id(ObjectWorld& world) {
  if (const Settings* s = world.part<ServiceRegistry>().find<Settings>()) return s->adverts.game_id;
  Settings defaults;
  apply_environment(defaults);
  return defaults.adverts.game_id;
}

}  // namespace sky
