#pragma once
// What the enemy fixtures (the combat mission, the movers' arena) share: a harness, the scene's cue
// player on recording audio, the ship's boost flags cleared, and helpers that add templates and
// small triggers.

#include <initializer_list>
#include <string>

#include "../core/cue_player.h"
#include "engine/physics/collider.h"
#include "engine/testing/harness.h"
#include "game/player/PlayerController2.h"

namespace skylance::enemy_test {

class EnemyScene {
 public:
  // `frame`: seconds per tick; `cue_names`: the cues the scene's cue player holds.
  EnemyScene(float frame, std::initializer_list<const char*> cue_names)
      : h({}, frame), cues(h.world(), cue_names) {
    PlayerController2::isSpeedBoosted = false;
    PlayerController2::isShieldActivated = false;
    PlayerController2::isFireRateIncrease = false;
  }

  sky::Ref<sky::Object> templ(const std::string& name, const std::string& tag = "Untagged") {
    sky::Object& t = h.create_template(name);
    t.set_tag(tag);
    return t.ref();
  }

  // A small trigger tagged `tag` at `at`: it touches whatever trigger is there at the next step.
  sky::Object& body(const std::string& name, const std::string& tag, glm::vec3 at) {
    sky::Object& o = h.create(name);
    o.set_tag(tag);
    o.set_position(at);
    o.add<sky::SphereCollider>().radius = 0.5f;
    return o;
  }

  int plays(const char* cue) const { return cues.plays(cue); }

  sky::Harness h;
  cue_test::CuePlayer cues;
};

}  // namespace skylance::enemy_test
