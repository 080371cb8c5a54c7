#include "game/scenery/Done_Mover.h"

// All of Done_Mover's behaviour is OwnAxisMover's; this unit keeps one source per component.
