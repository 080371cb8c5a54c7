#include "game/core/ArcadeDifficulty.h"

#include "engine/ui/number_text.h"
#include "game/core/FindByType.h"

namespace skylance {

namespace {

// What one step adds to a stream.
struct StreamChange {
  float HazardCount, spawnDelay, WaveDelay, Movespeed;
  int Enemydamage;  // streams whose enemies shoot
  float EnemyHealth;
};

constexpr StreamChange kHelicopter{+1.0f, -0.1f, -1.0f, -2.0f, +8, +50.0f};
constexpr StreamChange kDrone{+1.0f, -0.1f, -1.0f, -4.0f, +10, +20.0f};
constexpr StreamChange kAirjet{+1.0f, -0.1f, -1.0f, -6.0f, +10, +50.0f};
constexpr StreamChange kAsteroid{+1.0f, -0.1f, -1.0f, -5.0f, 0, +50.0f};

template <class Stream>
void change(const sky::Ref<Stream>& stream, const StreamChange& c) {
  if (!stream) return;
  stream->HazardCount += c.HazardCount;
  stream->spawnDelay += c.spawnDelay;
  stream->WaveDelay += c.WaveDelay;
  stream->Movespeed += c.Movespeed;
  if constexpr (requires { stream->Enemydamage; }) stream->Enemydamage += c.Enemydamage;
  stream->EnemyHealth += c.EnemyHealth;
}

}  // namespace

void ArcadeDifficulty::reflect(sky::Fields& f) {
  f("DifficultyShower", DifficultyShower);
  f("DifficultyLevels", DifficultyLevels);
  f("waitTimeToNextlevel", waitTimeToNextlevel);
  f.need("DifficultyLevels", [this] {
    return DifficultyLevels >= 0.0f ? std::string() : std::string("must not be negative");
  });
}

void ArcadeDifficulty::on_start() {
  MAXIMUMlevel = DifficultyLevels;
  _helicopterSpawner = find_by_type<helicopterSpawner>(world());
  _AirjetSpawner = find_by_type<AirjetSpawner>(world());
  _DroneSpawner = find_by_type<DroneSpawner>(world());
  _AsteroidSpawner = find_by_type<asteroidSpawner>(world());
  start_routine(DifficultyBooster());
}

sky::Routine ArcadeDifficulty::DifficultyBooster() {
  // While the step is below the count, so a count of 2.5 makes three steps and ends (a loop
  // until the step equals the count never ended for a count that is not whole).
  for (float step = 0.0f; step < MAXIMUMlevel; step += 1.0f) {
    Step();
    if (DifficultyShower) DifficultyShower->set_text(sky::shortest_text(step));
    index += 1.0f;
    co_await sky::wait_seconds(waitTimeToNextlevel);
  }
}

void ArcadeDifficulty::Step() {
  change(_helicopterSpawner, kHelicopter);
  change(_DroneSpawner, kDrone);
  change(_AirjetSpawner, kAirjet);
  change(_AsteroidSpawner, kAsteroid);
}

}  // namespace skylance
