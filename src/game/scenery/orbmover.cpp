#include "game/scenery/orbmover.h"

// All of orbmover's behaviour is ForwardLaunch's; this unit keeps one source per component.
