/*
 * Makes the physics and service parts with the world and attaches both to the object world, while
 * the save store and the scene manager are made on first use unless a setter supplied one. The
 * stage hooks step the physics and commit the store.
 */
#include "engine/world/world.h"

#include "engine/content/scene_manager.h"
#include "engine/physics/physics.h"
#include "engine/services/service_registry.h"
#include "engine/store/pref_store.h"

namespace sky {

World::World(WorldOptions options)
    : ObjectWorld(options),
      physics_(std::make_unique<Physics>()),
      services_(std::make_unique<ServiceRegistry>()) {
  add_part(*physics_);
  add_part(*services_);
}

World::~World() {
  // Destroy hooks may still reach the parts (a collider leaving the physics); run them while
  // everything is alive.
  tear_down_scene();
}

PrefStore& World::store() {
  if (!store_) store_ = PrefStore::open_in_memory(log());
  return *store_;
}

// The store held before is destroyed here, so a reference taken from store() earlier must not be
// used afterwards.
void World::set_store(std::unique_ptr<PrefStore> store) {
  store_ = std::move(store);
}

SceneManager& World::scenes() {
  if (!scenes_)
    scenes_ = std::make_unique<SceneManager>(*this, ComponentRegistry{}, std::vector<BuildEntry>{});
  return *scenes_;
}

void World::set_scenes(std::unique_ptr<SceneManager> scenes) {
  scenes_ = std::move(scenes);
}

void World::physics_stage(float seconds) {
  physics_->step(*this, seconds);
}

void World::end_stage() {
  // Tests the pointer rather than calling store(), which would create one.
  if (store_) store_->commit();
}

}  // namespace sky
