#include "engine/fx/camera_shaker.h"

#include <algorithm>

#include "engine/math/math.h"

namespace sky {

namespace {
// The noise is 0 at every whole x; shifting each axis's curve keeps the six from passing through
// rest together, which would show as a twitch back to centre on every swing.
constexpr float kAxisPhase[6] = {0.0f, 0.37f, 0.71f, 0.19f, 0.53f, 0.86f};
}  // namespace

CameraShaker::CameraShaker(const CameraShaker& o)
    : Component(o),
      position_influence(o.position_influence),
      rotation_influence(o.rotation_influence) {}

void CameraShaker::reflect(Fields& f) {
  f("position_influence", position_influence);
  f("rotation_influence", rotation_influence);
}

CameraShaker* CameraShaker::instance(ObjectWorld& world) {
  for (CameraShaker* s : world.find_components<CameraShaker>())
    if (s->enabled) return s;
  return nullptr;
}

float CameraShaker::Shake::amplitude() const {
  if (age < fade_in) return age / fade_in;
  if (fade_out <= 0.0f) return 0.0f;
  return std::max(0.0f, 1.0f - (age - fade_in) / fade_out);
}

void CameraShaker::shake_once(float magnitude, float roughness, float fade_in, float fade_out) {
  if (!shaking_) {
    rest_position_ = written_position_ = object().local_position();
    rest_rotation_ = written_rotation_ = object().local_rotation();
    shaking_ = true;
  }
  Shake s{magnitude, std::max(0.0f, roughness), std::max(0.0f, fade_in), std::max(0.0f, fade_out)};
  s.seed = static_cast<float>(shakes_started_++) * 6.0f;
  shakes_.push_back(s);
}

void CameraShaker::on_create() {
  // The pump holds a handle, so it does nothing once the shaker is gone.
  pump_ = object_world().add_pump([self = ref_as<CameraShaker>()] {
    if (CameraShaker* s = self.get()) s->take_offset_off();
  });
}

void CameraShaker::on_destroy() {
  if (pump_) object_world().remove_pump(pump_);
  pump_ = 0;
}

void CameraShaker::take_offset_off() {
  if (!shaking_ || !is_active_and_enabled()) return;
  Object& o = object();
  // Unchanged since our write: exactly the rest placement. Moved by someone after our write:
  // keep their move and take only our offset off it.
  o.set_local_position(o.local_position() == written_position_
                           ? rest_position_
                           : o.local_position() - position_offset_);
  o.set_local_rotation(o.local_rotation() == written_rotation_
                           ? rest_rotation_
                           : o.local_rotation() * glm::inverse(euler_degrees(rotation_offset_)));
}

void CameraShaker::put_back() {
  Object& o = object();
  o.set_local_position(rest_position_);
  o.set_local_rotation(rest_rotation_);
  shakes_.clear();
  shaking_ = false;
  position_offset_ = rotation_offset_ = glm::vec3(0.0f);
}

void CameraShaker::on_late_frame() {
  if (!shaking_) return;
  Object& o = object();
  // The offset came off before this frame's hooks, so wherever the camera is now is its rest.
  rest_position_ = o.local_position();
  rest_rotation_ = o.local_rotation();

  const float dt = time().delta;
  position_offset_ = rotation_offset_ = glm::vec3(0.0f);
  for (Shake& s : shakes_) {
    s.age += dt;
    s.noise_x += dt * s.roughness;
    const float a = s.amplitude() * s.magnitude;
    auto axis = [&](int k) {
      return smooth_noise(s.noise_x + kAxisPhase[k], s.seed + static_cast<float>(k));
    };
    position_offset_ += a * glm::vec3(axis(0), axis(1), axis(2)) * position_influence;
    rotation_offset_ += a * glm::vec3(axis(3), axis(4), axis(5)) * rotation_influence;
  }
  std::erase_if(shakes_, [](const Shake& s) { return s.done(); });
  if (shakes_.empty()) {
    put_back();
    return;
  }
  o.set_local_position(rest_position_ + position_offset_);
  o.set_local_rotation(rest_rotation_ * euler_degrees(rotation_offset_));
  written_position_ = o.local_position();
  written_rotation_ = o.local_rotation();
}

void CameraShaker::on_disable() {
  if (shaking_) put_back();
}

}  // namespace sky
