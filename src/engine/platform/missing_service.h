#pragma once
// One warning per world when a component needs a platform service that nobody provided. The
// note that it was given lives in the world's own service registry, so there is no global.

#include <memory>
#include <string_view>

#include "engine/core/object_world.h"
#include "engine/services/service_registry.h"

namespace sky {

template <class I>
struct MissingServiceNote {};

// The service, or null after writing `warning` once for this world.
template <class I>
I* find_service_or_warn(ObjectWorld& world, std::string_view warning) {
  if (I* s = world.part<ServiceRegistry>().find<I>()) return s;
  if (!world.part<ServiceRegistry>().find<MissingServiceNote<I>>()) {
    world.part<ServiceRegistry>().provide<MissingServiceNote<I>>(
        std::make_unique<MissingServiceNote<I>>());
    world.log().warning(warning);
  }
  return nullptr;
}

}  // namespace sky
