#pragma once
// Camera shake. Put one on the camera object; shake_once adds a shake whose smooth noise offset
// moves the camera's local position (in its parent's axes) and turns it a little, with an
// amplitude that rises linearly over fade_in seconds and then falls to zero over fade_out
// seconds. Several shakes add up. When the last one is over the camera is put back exactly where
// it rests.
//
// The offset is applied after the frame's other work (late frame) and taken off again before
// the next frame's hooks (a world pump), so other components always see and move the rest
// placement: a rig that sets the camera's position every frame and one that moves it by steps
// both keep working, and the shake rides on top. Game time: at time scale 0 a shake stands
// still, holding its offset.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/object_world.h"

namespace sky {

class CameraShaker : public Component {
  SKY_COMPONENT(CameraShaker)
 public:
  CameraShaker() = default;
  // A copy takes the authored fields; it is not shaking.
  CameraShaker(const CameraShaker& other);

  // Offset per unit of magnitude at full amplitude: units along x, y and z of the local position.
  glm::vec3 position_influence{0.15f, 0.15f, 0.15f};
  // Turn per unit of magnitude at full amplitude: degrees about x, y and z.
  glm::vec3 rotation_influence{1.0f, 1.0f, 1.0f};

  // The shared shaker: the first enabled one on an active object (creation order), or null.
  static CameraShaker* instance(ObjectWorld& world);

  // magnitude: strength (scales both influences); roughness: noise swings per second;
  // fade_in, fade_out: seconds of game time. Negative values count as 0.
  void shake_once(float magnitude, float roughness, float fade_in, float fade_out);

  size_t active_shakes() const { return shakes_.size(); }
  // The offsets applied this frame, relative to the rest placement.
  glm::vec3 position_offset() const { return position_offset_; }
  glm::vec3 rotation_offset() const { return rotation_offset_; }  // degrees

  void reflect(Fields& f) override;
  void on_create() override;
  void on_late_frame() override;
  void on_disable() override;
  void on_destroy() override;

 private:
  struct Shake {
    float magnitude, roughness, fade_in, fade_out;
    float age = 0.0f;      // seconds of game time
    float noise_x = 0.0f;  // where along the noise curves it is
    float seed = 0.0f;
    float amplitude() const;
    // Summed frame times fall a little short (50 × 0.02 s is not exactly 1 s).
    bool done() const { return age + 1e-5f >= fade_in + fade_out; }
  };
  // Before the frame's hooks: back to the rest placement.
  void take_offset_off();
  void put_back();

  std::vector<Shake> shakes_;
  int shakes_started_ = 0;  // gives each shake its own noise curves, deterministically
  bool shaking_ = false;
  int pump_ = 0;  // world pump id, 0 for none
  glm::vec3 rest_position_{0.0f};
  glm::quat rest_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 written_position_{0.0f};  // what we last wrote, to notice moves by others
  glm::quat written_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 position_offset_{0.0f};
  glm::vec3 rotation_offset_{0.0f};
};

}  // namespace sky
