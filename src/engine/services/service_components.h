#pragma once
// The component types of the audio, render, effects and platform parts that content files may
// name.

#include "engine/core/registry.h"

namespace sky {

void register_service_components(ComponentRegistry& registry);

}  // namespace sky
