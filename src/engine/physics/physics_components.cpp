/*
 * Adds the rigid body and the sphere and box colliders to the registry it is given.
 */
#include "engine/physics/physics_components.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace sky {

void register_physics_components(ComponentRegistry& registry) {
  registry.add<Rigidbody>();
  registry.add<SphereCollider>();
  registry.add<BoxCollider>();
}

}  // namespace sky
