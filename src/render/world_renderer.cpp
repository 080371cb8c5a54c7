#include "render/world_renderer.h"

#include "engine/world/world.h"
#include "render/gl.h"
#include "render/world/frame_collector.h"
#include "render/world/mesh_pass.h"
#include "render/world/mesh_store.h"
#include "render/world/sea_pass.h"
#include "render/world/sky_pass.h"
#include "render/world/sprite_pass.h"
#include "render/world/world_camera.h"
#include "render/world/world_look.h"

namespace skylance_render {

// The passes of a frame, in the order they draw: the solid models and shapes, the sea (after
// them, so the depth test spares the water they cover), the sky where nothing stands, the
// see-through models, then the sprites (shadows on the sea, glows, smoke).
struct WorldRenderer::Impl {
  MeshStore store;
  MeshPass meshes;
  SpritePass sprites;
  SeaPass sea;
  SkyPass sky;
  FrameCollector collector;
};

WorldRenderer::WorldRenderer() : impl_(std::make_unique<Impl>()) {}
WorldRenderer::~WorldRenderer() = default;

void WorldRenderer::draw(const sky::World& world, glm::ivec2 picture) {
  stats_ = {};
  glViewport(0, 0, picture.x, picture.y);
  glClearColor(look::kHorizon.x, look::kHorizon.y, look::kHorizon.z, 1.0f);
  glClearDepthf(1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);

  Impl& r = *impl_;
  const std::optional<WorldCamera> camera = WorldCamera::of(world, picture);
  if (!camera) {
    r.sky.draw(WorldCamera::looking({0, 0, 0}, {1, 0, 0, 0}, picture), stats_);
    glDisable(GL_DEPTH_TEST);
    return;
  }
  r.store.release_unused();
  r.meshes.begin(r.store.slots());
  r.sprites.begin();
  const FrameCollector::Frame frame =
      r.collector.collect(world, *camera, r.store, r.meshes, r.sprites);
  r.meshes.set_sea_height(frame.sea ? frame.sea->height : -1e9f);
  r.meshes.upload(*camera);
  r.meshes.draw_solid(r.store, *camera, stats_);
  if (frame.sea) r.sea.draw(*frame.sea, *camera, world.time().game_clock, stats_);
  r.sky.draw(*camera, stats_);
  r.meshes.draw_see_through(r.store, *camera, stats_);
  r.sprites.draw(*camera, stats_);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace skylance_render
