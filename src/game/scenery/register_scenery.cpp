/*
 * Adds the fifteen scenery component types to the registry passed in, as one step of
 * register_game_components.
 */
#include "game/register_game.h"
#include "game/scenery/Cameramover.h"
#include "game/scenery/CanvasLookAt.h"
#include "game/scenery/Done_DestroyByBoundary.h"
#include "game/scenery/Done_DestroyByTime.h"
#include "game/scenery/Done_Mover.h"
#include "game/scenery/Done_RandomRotator.h"
#include "game/scenery/MeshCombiner.h"
#include "game/scenery/OceanScroller.h"
#include "game/scenery/OrbRotator.h"
#include "game/scenery/ParticleDestroy.h"
#include "game/scenery/Rotator.h"
#include "game/scenery/Scaler.h"
#include "game/scenery/mover.h"
#include "game/scenery/objectspacemover.h"
#include "game/scenery/orbmover.h"

namespace skylance {

void register_scenery_components(sky::ComponentRegistry& r) {
  r.add<OceanScroller>();
  r.add<Rotator>();
  r.add<OrbRotator>();
  // orbmover and mover get their behaviour from ForwardLaunch, objectspacemover and Done_Mover
  // from OwnAxisMover. The two bases are not added: they carry no SKY_COMPONENT line and serve
  // only to be derived from.
  r.add<orbmover>();
  r.add<mover>();
  r.add<objectspacemover>();
  r.add<Done_Mover>();
  r.add<Scaler>();
  r.add<CanvasLookAt>();
  r.add<ParticleDestroy>();
  r.add<Done_DestroyByTime>();
  r.add<Done_DestroyByBoundary>();
  r.add<Done_RandomRotator>();
  r.add<Cameramover>();
  r.add<MeshCombiner>();
}

}  // namespace skylance
