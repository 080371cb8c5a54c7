#pragma once
// The World: the object world together with the parts it owns, the physics, the save file, scene
// loading and the platform services. Game code, the runner and the hosts hold one; the engine
// parts below it reach the object world alone (and a sibling part through its slots).

#include <memory>

#include "engine/core/object_world.h"

namespace sky {

class PrefStore;
class Physics;
class ServiceRegistry;
class SceneManager;

class World final : public ObjectWorld {
 public:
  explicit World(WorldOptions options = {});
  ~World();

  // The save file. Until one is set, an in-memory store stands in.
  PrefStore& store();
  void set_store(std::unique_ptr<PrefStore> store);
  // Scene loading by name or build index. Until one is set, a manager with an empty build list
  // stands in (every load is refused with a logged error).
  SceneManager& scenes();
  void set_scenes(std::unique_ptr<SceneManager> scenes);
  ServiceRegistry& services() { return *services_; }
  Physics& physics() { return *physics_; }

 private:
  void physics_stage(float seconds) override;
  void end_stage() override;

  std::unique_ptr<PrefStore> store_;
  std::unique_ptr<Physics> physics_;
  // The parts go before the object world's own members: the services and the scene manager
  // take their pumps out of it as they go.
  std::unique_ptr<ServiceRegistry> services_;
  std::unique_ptr<SceneManager> scenes_;
};

// Every object and component of a World was made by it: the object world they name is its base.
inline World& Component::world() const {
  return static_cast<World&>(object_world());
}
inline World& Object::world() const {
  return static_cast<World&>(object_world());
}

}  // namespace sky
