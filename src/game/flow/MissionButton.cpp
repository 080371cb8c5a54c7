/*
 * Reads a mission's unlock flag and stars once at start, then keeps the star images on; later
 * changes in the store do not reach a button already started.
 */
#include "game/flow/MissionButton.h"

#include <algorithm>

#include "game/core/PrefKeys.h"
#include "game/core/Panels.h"

namespace skylance {

void MissionButton::reflect(sky::Fields& f) {
  f("MissionLock", MissionLock);
  f("MissionNumber", MissionNumber);
  f("Stars", Stars);
  f.need_min_size("Stars", 3);
}

void MissionButton::on_create() {
  sky::PrefStore& store = world().store();
  // Written only while 0, so several buttons can run this without harm.
  if (read(store, Keys::MissionData(1)) == 0) write(store, Keys::MissionData(1), 1);
}

void MissionButton::on_start() {
  const sky::PrefStore& store = world().store();
  set_shown(MissionLock, true);
  ActiveStars = read(store, Keys::Stars(MissionNumber));
  MissionData = read(store, Keys::MissionData(MissionNumber));
  if (MissionData == 1) set_shown(MissionLock, false);
}

void MissionButton::on_frame() {
  // A stored value beyond the images there are (a damaged or edited save) shows them all.
  const int shown = std::clamp(ActiveStars, 0, static_cast<int>(Stars.size()));
  // Images are only switched on: with 2 stored stars the third stays as authored.
  for (int i = 0; i < shown; ++i) set_shown(Stars[static_cast<size_t>(i)], true);
}

}  // namespace skylance
