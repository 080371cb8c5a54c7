/*
 * Chooses between intro and menu at creation, then checks the timeline every frame and brings the
 * menu back once it is not playing.
 */
#include "game/flow/CutSceneManager.h"

#include "engine/fx/timeline_player.h"
#include "engine/platform/display.h"
#include "engine/services/service_registry.h"
#include "game/core/PrefKeys.h"
#include "game/core/Panels.h"

namespace skylance {

void CutSceneManager::reflect(sky::Fields& f) {
  f("CanvasDefault", CanvasDefault);
  f("CanvasCutscene", CanvasCutscene);
}

void CutSceneManager::on_create() {
  sky::PrefStore& store = world().store();
  if (read(store, Keys::FirstTime()) == 1) {
    set_shown(CanvasDefault, true);
    return;
  }
  set_shown(CanvasCutscene, true);
  set_shown(CanvasDefault, false);
  // Marked as seen before the timeline ends, so an intro cut short by quitting does not return.
  write(store, Keys::FirstTime(), 1);
  if (auto* display = world().services().find<sky::Display>()) {
    const int refresh = display->current_resolution().refresh_rate;
    display->set_resolution(kIntroWidth, kIntroHeight, true, refresh);
  }
}

void CutSceneManager::on_frame() {
  const sky::TimelinePlayer* intro =
      CanvasCutscene ? CanvasCutscene->get<sky::TimelinePlayer>() : nullptr;
  // A missing canvas or timeline counts as finished, so the menu cannot stay hidden behind it.
  if (intro && intro->is_playing()) return;
  set_shown(CanvasCutscene, false);
  set_shown(CanvasDefault, true);
}

}  // namespace skylance
