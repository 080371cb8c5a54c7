/*
 * Moves the marker first and publishes its z afterwards, so readers get the new place.
 */
#include "game/player/BandMarker.h"

namespace skylance {

void BandMarker::on_create() {
  currentposition = object().position().z;
}

void BandMarker::on_frame() {
  object().translate({0.0f, 0.0f, speed * time().delta});
  currentposition = object().position().z;
}

}  // namespace skylance
