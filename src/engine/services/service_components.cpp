#include "engine/core/registry.h"

namespace sky {

void register_service_components(ComponentRegistry&) {}

}  // namespace sky
