#include "game/player/TouchAreaButton.h"

// All of TouchAreaButton's behaviour is HeldTouchArea's; this unit keeps one source per component.
