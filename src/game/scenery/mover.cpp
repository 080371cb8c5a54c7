#include "game/scenery/mover.h"

// All of mover's behaviour is ForwardLaunch's; this unit keeps one source per component.
