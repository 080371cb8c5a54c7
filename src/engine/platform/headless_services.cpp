/*
 * Fills a world's service registry with one implementation per service and hands back references
 * to them.
 */
#include "engine/platform/headless_services.h"

#include <memory>

#include "engine/core/object_world.h"
#include "engine/services/service_registry.h"

namespace sky {

HeadlessServices provide_headless_services(ObjectWorld& world, const Settings& settings) {
  ServiceRegistry& r = world.part<ServiceRegistry>();
  // A copy of the caller's settings, provided first because the other services are built from its
  // sections.
  Settings& s = r.provide<Settings>(std::make_unique<Settings>(settings));
  return {
      s,
      r.provide<AudioService>(std::make_unique<RecordingAudio>(world.time(), world.log(), s.audio)),
      r.provide<AdService>(std::make_unique<SimulatedAdService>(world, s.adverts)),
      r.provide<Display>(std::make_unique<HeadlessDisplay>(world.log(), s.display)),
      r.provide<Input>(std::make_unique<ScriptedInput>(world.time(), world.log(), s.input)),
  };
}

}  // namespace sky
