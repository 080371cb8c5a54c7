#pragma once
// The physics' component types that content files may name.

#include "engine/core/registry.h"

namespace sky {

void register_physics_components(ComponentRegistry& registry);

}  // namespace sky
