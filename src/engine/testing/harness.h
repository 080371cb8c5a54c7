#pragma once
// A small scene-building API for tests and tools: a world with a fixed frame time, a captured
// log, and helpers to tick frames, advance game time and move fingers.
//
//   sky::Harness h;
//   auto& ship = h.world().create("Ship");
//   ship.add<Mover>().speed = 3;
//   h.seconds(1.0f);                     // ticks 60 frames of 1/60 s
//   h.press(0, {100, 100}); h.drag(0, {120, 100}); h.release(0, {120, 100});

#include <memory>

#include "engine/log/log.h"
#include "engine/world/world.h"

namespace sky {

class Harness {
 public:
  explicit Harness(WorldOptions options = {}, float frame_seconds = 1.0f / 60.0f);

  World& world() { return *world_; }
  LogCapture& log() { return *log_; }
  float frame_seconds() const { return frame_; }

  Object& create(std::string name, Ref<Object> parent = {}) {
    return world_->create(std::move(name), parent);
  }
  Object& create_template(std::string name) { return world_->create_template(std::move(name)); }

  void frames(int n);
  // Ticks whole frames until at least `seconds` of unscaled time have passed.
  void seconds(float seconds);
  // Queues the pointer event and ticks one frame so it is delivered.
  void press(int id, glm::vec2 screen);
  void drag(int id, glm::vec2 screen);
  void release(int id, glm::vec2 screen);

 private:
  std::unique_ptr<World> world_;
  std::unique_ptr<LogCapture> log_;
  float frame_;
};

}  // namespace sky
