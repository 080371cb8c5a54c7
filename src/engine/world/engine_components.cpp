/*
 * Fills the given registry by passing it to the physics, interface and service registration
 * functions in turn, adding none itself.
 */
#include "engine/world/engine_components.h"

#include "engine/physics/physics_components.h"
#include "engine/services/service_components.h"
#include "engine/ui/ui_components.h"

namespace sky {

void register_engine_components(ComponentRegistry& registry) {
  register_physics_components(registry);
  register_ui_components(registry);
  register_service_components(registry);
}

}  // namespace sky
