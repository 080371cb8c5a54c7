#pragma once
// Every engine component type that content files may name: the physics', the widgets' and those
// of the audio, render, effects and platform parts.

#include "engine/core/registry.h"

namespace sky {

void register_engine_components(ComponentRegistry& registry);

}  // namespace sky
