/*
 * Swaps two canvases: creation puts the tutorial up in place of the default one, and ok() reverses
 * both settings.
 */
#include "game/flow/Tutorial.h"

#include "game/core/Panels.h"

namespace skylance {

void Tutorial::reflect(sky::Fields& f) {
  f("CanvasDefault", CanvasDefault);
  f("TutorialCanvas", TutorialCanvas);
  f.op("ok", &Tutorial::ok);
}

void Tutorial::on_create() {
  set_shown(CanvasDefault, false);
  set_shown(TutorialCanvas, true);
}

void Tutorial::ok() {
  set_shown(CanvasDefault, true);
  set_shown(TutorialCanvas, false);
}

}  // namespace skylance
