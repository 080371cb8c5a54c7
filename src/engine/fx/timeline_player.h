#pragma once
// Plays a timeline of a set length: a cut scene or an animated sequence that the front-end
// shows while it plays. By default it starts from the beginning each time its object is shown
// (activated, or created active) and stops when its object is hidden. It ends by itself
// `duration` seconds of game time after it started, so it stands still at time scale 0.

#include "engine/core/object_world.h"

namespace sky {

class TimelinePlayer : public Component {
  SKY_COMPONENT(TimelinePlayer)
 public:
  TimelinePlayer() = default;
  // A copy takes the authored fields; it is not playing until shown or played.
  TimelinePlayer(const TimelinePlayer& other);

  float duration = 1.0f;  // seconds of game time
  bool play_on_enable = true;

  // From the beginning, also when it is playing. Nothing while its object is hidden.
  void play();
  void stop();
  bool is_playing() const;
  // Seconds of game time since it started, while playing; 0 otherwise.
  float elapsed() const;

  void reflect(Fields& f) override;
  void on_enable() override;
  void on_disable() override;

 private:
  bool playing_ = false;
  double started_at_ = 0.0;  // game clock
};

}  // namespace sky
