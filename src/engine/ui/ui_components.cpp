#include "engine/core/registry.h"

namespace sky {

void register_ui_components(ComponentRegistry&) {}

}  // namespace sky
