/*
 * Adds the audio, render and effects component types to the registry the caller passes in, keeping
 * no state of its own. A new type in these parts needs its own add call here.
 */
#include "engine/services/service_components.h"

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/fx/camera_shaker.h"
#include "engine/fx/timeline_player.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/particle_effect.h"
#include "engine/render/renderer.h"
#include "engine/render/visual.h"

namespace sky {

void register_service_components(ComponentRegistry& registry) {
  registry.add<AudioSource>();
  registry.add<AudioMixer>();
  registry.add<ParticleEffect>();
  registry.add<Renderer>();
  registry.add<MeshFilter>();
  registry.add<Visual>();
  registry.add<CameraShaker>();
  registry.add<TimelinePlayer>();
}

}  // namespace sky
