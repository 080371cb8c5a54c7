#pragma once
// The widget component types that content files may name.

#include "engine/core/registry.h"

namespace sky {

void register_ui_components(ComponentRegistry& registry);

}  // namespace sky
