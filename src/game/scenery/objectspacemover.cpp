#include "game/scenery/objectspacemover.h"

// All of objectspacemover's behaviour is OwnAxisMover's; this unit keeps one source per component.
