// The player's hull: hull points from the store, hits and the exact-zero rule, ramming, the one
// continue and its stopped time, death in the next frame, and the camera shakes.

#include "game/player/PlayerHP.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/cue_player.h"
#include "engine/fx/camera_shaker.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/store/pref_store.h"
#include "engine/testing/harness.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/GameController.h"

namespace skylance {
namespace {

// A mission reduced to what the hull meets: the cue player, the objective holder, the game
// controller with its failure panel, a shaking camera, and the hull object tagged "Player" with
// its trigger, bar, hit effect, explosion and continue prompt. Frames are one physics step long.
class Hull {
 public:
  // `stored` is the ship's "PlayerHealth0"; a negative value leaves the key out.
  explicit Hull(float stored = 100.0f)
      : h({}, 0.02f), cues(h.world(), {"EnenmyDestroy", "Hits", "PlayerDestroy"}) {
    sky::World& w = h.world();
    if (stored >= 0.0f) w.store().set_float("PlayerHealth0", stored);

    tasks = &w.create("TaskManager").add<TaskManager>();
    tasks->object().set_tag("TaskManager");
    panel = w.create("GameOverPanel").ref();
    sky::Object& ctl = w.create("GameController");
    ctl.set_tag("GameController");
    gc = &ctl.add<GameController>();
    gc->forGame = true;
    gc->GameOverPanel = panel;
    shaker = &w.create("MainCamera").add<sky::CameraShaker>();

    bar = &w.create("HealthBar").add<sky::Image>();
    question = w.create("ContinueQuestion").ref();
    sky::Object& hit = w.create_template("Hit");
    sky::Object& boom = w.create_template("PlayerExplosion");

    sky::Object& ship = w.create("Hull");
    ship.set_tag("Player");
    ship.set_position({3.0f, 0.0f, 7.0f});
    ship.add<sky::SphereCollider>().radius = 1.0f;
    hp = &ship.add<PlayerHP>();
    hp->HealthBar = bar->ref_as<sky::Image>();
    hp->Hit = hit.ref();
    hp->playerExplosion = boom.ref();
    hp->CountinueQuestion = question;
    hull = ship.ref();
    h.frames(1);
  }

  // An object with a small trigger, placed on the hull: it touches it at the next physics step.
  sky::Ref<sky::Object> body(const std::string& tag) {
    sky::Object& o = h.create("Body-" + tag);
    o.set_tag(tag);
    o.set_position(hull->position());
    o.add<sky::SphereCollider>().radius = 0.5f;
    return o.ref();
  }
  int copies(const std::string& name) {
    int n = 0;
    for (sky::Object* o : h.world().roots()) n += o->name() == name;
    return n;
  }
  int plays(const char* name) const { return cues.plays(name); }
  bool question_shown() const { return question->active_self(); }
  float time_scale() { return h.world().time().time_scale; }
  // What the continue offer does when the player has watched the advert, or declines.
  void accept_continue() {
    hp->currenthealth = hp->PlayerHitPoint;
    question->set_active(false);
    hp->IsAlive = true;
    h.world().time().time_scale = 1.0f;
  }
  void decline_continue() {
    hp->IsAlive = false;
    h.world().time().time_scale = 1.0f;
    question->set_active(false);
  }

  sky::Harness h;
  cue_test::CuePlayer cues;
  TaskManager* tasks = nullptr;
  GameController* gc = nullptr;
  sky::CameraShaker* shaker = nullptr;
  sky::Image* bar = nullptr;
  sky::Ref<sky::Object> panel, question, hull;
  PlayerHP* hp = nullptr;
};

TEST(PlayerHP, StartsFullFromTheStoreWithThePromptHidden) {
  Hull m(120.0f);
  EXPECT_EQ(m.hp->PlayerHitPoint, 120.0f);
  EXPECT_EQ(m.hp->currenthealth, 120.0f);
  EXPECT_TRUE(m.hp->IsAlive);
  EXPECT_FALSE(m.question_shown());
  EXPECT_TRUE(m.tasks->ObjectiveThreeisComplete);
}

TEST(PlayerHP, EveryHitLowersTheBarLosesObjectiveThreePlaysHitsAndLeavesAnEffect) {
  Hull m;
  m.hp->TakeDamge(20.0f);
  EXPECT_EQ(m.hp->currenthealth, 80.0f);
  EXPECT_FLOAT_EQ(m.bar->fill_amount, 0.8f);
  EXPECT_FALSE(m.tasks->ObjectiveThreeisComplete);
  EXPECT_EQ(m.plays("Hits"), 1);
  m.hp->TakeDamge(30.0f);
  EXPECT_FLOAT_EQ(m.bar->fill_amount, 0.5f);
  EXPECT_EQ(m.plays("Hits"), 2);
  m.h.frames(1);
  ASSERT_EQ(m.copies("Hit"), 2);
  for (sky::Object* o : m.h.world().roots())
    if (o->name() == "Hit") {
      EXPECT_EQ(o->position(), m.hull->position());
    }
}

// The hull dies only below 0: exactly 0 still flies, and the first step below offers the continue.
TEST(PlayerHP, OnlyAHullBelowZeroOffersTheContinue) {
  const struct {
    const char* name;
    float stored;  // negative: no key in the store
    std::vector<float> hits;
    float health;
    bool question;
  } cases[] = {
      {"five hits of 20 leave exactly 0", 100, {20, 20, 20, 20, 20}, 0, false},
      {"a sixth hit goes below", 100, {20, 20, 20, 20, 20, 20}, -20, true},
      {"one hit of the whole hull leaves 0", 100, {100}, 0, false},
      {"a hair more goes below", 100, {100.5f}, -0.5f, true},
      {"a missing key offers it at the first hit", -1, {5}, -5, true},
      {"a missing key and a harmless hit leave 0", -1, {0}, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Hull m(c.stored);
    for (float d : c.hits) m.hp->TakeDamge(d);
    EXPECT_FLOAT_EQ(m.hp->currenthealth, c.health);
    EXPECT_EQ(m.question_shown(), c.question);
    EXPECT_EQ(m.time_scale(), c.question ? 0.0f : 1.0f);
    EXPECT_TRUE(m.hp->IsAlive);
    EXPECT_EQ(m.bar->fill_amount, 0.0f) << "a spent hull shows an empty bar";
    m.h.frames(1);
    EXPECT_TRUE(m.hull) << "the ship flies on while the question is up";
  }
}

TEST(PlayerHP, TheQuestionStopsTimeUntilTheContinueIsAccepted) {
  Hull m;
  m.hp->TakeDamge(120.0f);
  const double clock = m.h.world().time().game_clock;
  const double physics = m.h.world().time().physics_clock;
  m.h.frames(100);
  EXPECT_EQ(m.h.world().time().game_clock, clock);
  EXPECT_EQ(m.h.world().time().physics_clock, physics);
  EXPECT_TRUE(m.hull);
  EXPECT_FALSE(m.panel->active_self());

  m.accept_continue();
  m.h.frames(10);
  EXPECT_GT(m.h.world().time().game_clock, clock);
  EXPECT_TRUE(m.hull);
  // Full again, but the bar keeps its last fill until the next hit redraws it.
  EXPECT_EQ(m.hp->currenthealth, 100.0f);
  EXPECT_EQ(m.bar->fill_amount, 0.0f);
  m.hp->TakeDamge(20.0f);
  EXPECT_FLOAT_EQ(m.bar->fill_amount, 0.8f);
}

// A mission has one continue: after it was used, the next time below 0 goes straight to dying.
TEST(PlayerHP, TheSecondTimeBelowZeroDiesWithoutAQuestion) {
  Hull m;
  m.hp->TakeDamge(120.0f);
  m.accept_continue();
  m.h.frames(1);
  m.hp->TakeDamge(100.0f);
  EXPECT_TRUE(m.hp->IsAlive) << "exactly 0";
  m.hp->TakeDamge(1.0f);
  EXPECT_FALSE(m.hp->IsAlive);
  EXPECT_FALSE(m.question_shown());
  EXPECT_EQ(m.time_scale(), 1.0f);
}

// Hits that land after the question went up (later in the same physics pass) must not spend the
// continue before the player could answer it.
TEST(PlayerHP, NoHitCountsWhileTheQuestionWaitsForAnAnswer) {
  Hull m;
  m.hp->currenthealth = 10.0f;
  sky::Ref<sky::Object> first = m.body("Helicopter");
  sky::Ref<sky::Object> second = m.body("Airjet");
  m.h.frames(1);  // both touch the hull in the same physics step
  EXPECT_TRUE(m.question_shown());
  EXPECT_TRUE(m.hp->IsAlive);
  EXPECT_FLOAT_EQ(m.hp->currenthealth, -10.0f);
  EXPECT_FALSE(first);
  EXPECT_TRUE(second) << "the second body's contact was not taken";
  m.hp->TakeDamge(50.0f);  // an enemy shot in the same pass
  EXPECT_TRUE(m.hp->IsAlive);
  EXPECT_FLOAT_EQ(m.hp->currenthealth, -10.0f);
  EXPECT_EQ(m.plays("Hits"), 1);

  m.accept_continue();
  m.hp->TakeDamge(20.0f);
  EXPECT_EQ(m.hp->currenthealth, 80.0f);
}

TEST(PlayerHP, DecliningDestroysTheShipInTheNextFrameAndTheFailurePanelFollows) {
  Hull m;
  m.hp->TakeDamge(120.0f);
  m.h.frames(3);
  m.decline_continue();
  EXPECT_TRUE(m.hull);
  m.h.frames(1);
  EXPECT_FALSE(m.hull);
  EXPECT_EQ(m.plays("PlayerDestroy"), 1);
  EXPECT_EQ(m.copies("PlayerExplosion"), 1);
  EXPECT_EQ(m.shaker->active_shakes(), 1u);
  EXPECT_FALSE(m.panel->active_self()) << "the controller saw the ship in the frame it died";
  m.h.frames(1);
  EXPECT_TRUE(m.panel->active_self());
  EXPECT_EQ(m.plays("PlayerDestroy"), 1);
}

// The hit effect and the explosion take the hull's placement as it is at that moment.
TEST(PlayerHP, EffectsAppearWhereTheHullIsAndAsItIsTurned) {
  Hull m;
  const glm::quat turned = sky::euler_degrees({0.0f, 30.0f, -12.0f});
  m.hull->set_rotation(turned);
  m.hp->TakeDamge(10.0f);
  m.hull->set_position({-4.0f, 0.0f, 12.0f});
  m.hp->IsAlive = false;
  m.h.frames(1);
  const struct {
    const char* name;
    glm::vec3 at;
  } cases[] = {{"Hit", {3.0f, 0.0f, 7.0f}}, {"PlayerExplosion", {-4.0f, 0.0f, 12.0f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(m.copies(c.name), 1);
    for (sky::Object* o : m.h.world().roots())
      if (o->name() == c.name) {
        EXPECT_EQ(o->position(), c.at);
        EXPECT_LT(sky::angle_degrees(o->rotation(), turned), 1e-3f);
      }
  }
}

// Without a prompt nobody could answer the question: the game would stay stopped for good.
TEST(PlayerHP, WithoutAPromptTheHullDiesInsteadOfStoppingTheGame) {
  Hull m;
  m.hp->CountinueQuestion = nullptr;
  m.hp->TakeDamge(120.0f);
  EXPECT_EQ(m.time_scale(), 1.0f);
  m.h.frames(1);
  EXPECT_FALSE(m.hull);
}

// Contact rules by the other object's tag: enemy bodies ram, everything else is left alone.
TEST(PlayerHP, EnemyBodiesThatTouchTheHullRamItWithoutScore) {
  const struct {
    const char* tag;
    bool rams;
  } cases[] = {
      {"Enemy", true},     {"Minidrone", true},      {"Helicopter", true}, {"Airjet", true},
      {"Boundary", false}, {"PlayerShot", false},    {"Shield", false},    {"EnemyShot", false},
      {"Untagged", false}, {"PlayerMissile", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    Hull m;
    sky::Ref<sky::Object> other = m.body(c.tag);
    m.h.frames(1);
    EXPECT_EQ(!other, c.rams);
    EXPECT_EQ(m.hp->currenthealth, c.rams ? 80.0f : 100.0f);
    EXPECT_EQ(m.tasks->ObjectiveThreeisComplete, !c.rams);
    EXPECT_EQ(m.plays("EnenmyDestroy"), c.rams ? 1 : 0);
    EXPECT_EQ(m.plays("Hits"), c.rams ? 1 : 0);
    EXPECT_EQ(m.shaker->active_shakes(), c.rams ? 1u : 0u);
    EXPECT_EQ(m.gc->score, 0.0f);
    EXPECT_EQ(m.gc->TotalKills, 0.0f);
  }
}

TEST(PlayerHP, AnEnemyWithTwoCollidersRamsOnce) {
  Hull m;
  sky::Ref<sky::Object> other = m.body("Helicopter");
  other->add<sky::BoxCollider>().size = {1.0f, 1.0f, 1.0f};
  m.h.frames(1);
  EXPECT_FALSE(other);
  EXPECT_EQ(m.hp->currenthealth, 80.0f);
  EXPECT_EQ(m.plays("EnenmyDestroy"), 1);
}

// Magnitude 3, roughness 4, 0.3 s in and 1 s out: the shake is over 1.3 s after it began.
TEST(PlayerHP, ARamShakesTheCameraForOnePointThreeSeconds) {
  Hull m;
  m.body("Minidrone");
  m.h.frames(1);
  ASSERT_EQ(m.shaker->active_shakes(), 1u);
  m.h.seconds(1.2f);
  EXPECT_EQ(m.shaker->active_shakes(), 1u);
  m.h.seconds(0.15f);
  EXPECT_EQ(m.shaker->active_shakes(), 0u);
}

// A ram and the ship's death each shake the camera exactly as one shake of magnitude 3,
// roughness 4, 0.3 s in and 1 s out: a second camera shaken so by hand moves in step with it.
TEST(PlayerHP, RamAndDeathShakeTheCameraByThreeFourPointThreeAndOne) {
  const struct {
    const char* name;
    bool ram;  // else the ship dies
  } cases[] = {{"ram", true}, {"death", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Hull m;
    auto& reference = m.h.create("ReferenceCamera").add<sky::CameraShaker>();
    if (c.ram) {
      m.body("Airjet");
    } else {
      m.hp->IsAlive = false;
    }
    reference.shake_once(3.0f, 4.0f, 0.3f, 1.0f);
    for (int frame = 0; frame < 70; ++frame) {
      m.h.frames(1);
      ASSERT_EQ(m.shaker->active_shakes(), reference.active_shakes()) << "frame " << frame;
      EXPECT_EQ(m.shaker->position_offset(), reference.position_offset()) << "frame " << frame;
      EXPECT_EQ(m.shaker->rotation_offset(), reference.rotation_offset()) << "frame " << frame;
    }
    EXPECT_EQ(m.shaker->active_shakes(), 0u);
  }
}

TEST(PlayerHP, ShakesAreSkippedWithoutACamera) {
  Hull m;
  m.shaker->object().set_active(false);
  m.body("Enemy");
  m.h.frames(1);
  EXPECT_EQ(m.hp->currenthealth, 80.0f);
  m.hp->IsAlive = false;
  m.h.frames(1);
  EXPECT_FALSE(m.hull);
}

}  // namespace
}  // namespace skylance
