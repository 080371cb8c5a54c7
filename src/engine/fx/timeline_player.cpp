/*
 * Nothing ticks here: play records the game clock, and the queries compare the clock with that
 * start, so a run that reaches its duration reads as stopped although the flag stays set.
 */
#include "engine/fx/timeline_player.h"

namespace sky {

TimelinePlayer::TimelinePlayer(const TimelinePlayer& o)
    : Component(o), duration(o.duration), play_on_enable(o.play_on_enable) {}

void TimelinePlayer::reflect(Fields& f) {
  f("duration", duration);
  f("play_on_enable", play_on_enable);
  f.op("play", &TimelinePlayer::play);
  f.op("stop", &TimelinePlayer::stop);
}

void TimelinePlayer::play() {
  if (!is_active_and_enabled()) return;  // hidden: it starts when shown
  playing_ = true;
  started_at_ = time().game_clock;
}

void TimelinePlayer::stop() {
  playing_ = false;
}

// Started at 10 with duration 1, it is true at 10.5 and false at 11.
bool TimelinePlayer::is_playing() const {
  return playing_ && time().game_clock - started_at_ < static_cast<double>(duration);
}

float TimelinePlayer::elapsed() const {
  return is_playing() ? static_cast<float>(time().game_clock - started_at_) : 0.0f;
}

void TimelinePlayer::on_enable() {
  if (play_on_enable) play();
}

void TimelinePlayer::on_disable() {
  stop();
}

}  // namespace sky
