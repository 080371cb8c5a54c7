#pragma once
// Installs the default implementation of every platform service into a world: the settings
// themselves, the recording audio, the simulated adverts, the headless display and the scripted
// input. The runner and tests call this once per world, before its first tick, and keep the
// returned references (valid as long as the world, unless a service is provided again) to
// script and read them:
//
//   auto services = sky::provide_headless_services(world, sky::load_settings(path, world.log()));
//   services.adverts.script_outcomes({sky::AdResult::skipped});
//   services.input.set_button("Fire1", true);
//
// Components find them as world.services().find<AudioService>(), find<AdService>(),
// find<Display>(), find<Input>() and find<Settings>(). Without settings (the default argument)
// there is no advert game id, so initialising adverts reports an error.

#include "engine/audio/recording_audio.h"
#include "engine/platform/headless_display.h"
#include "engine/platform/scripted_input.h"
#include "engine/platform/settings.h"
#include "engine/platform/simulated_ad_service.h"
#include "engine/services/service_registry.h"

namespace sky {

class ObjectWorld;

struct HeadlessServices {
  Settings& settings;
  RecordingAudio& audio;
  SimulatedAdService& adverts;
  HeadlessDisplay& display;
  ScriptedInput& input;
};

HeadlessServices provide_headless_services(ObjectWorld& world, const Settings& settings = {});

}  // namespace sky
