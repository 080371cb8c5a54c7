// The ship's shot as its template is authored: the marker travels with every copy of a volley
// (its visible part remapped to the copy's own), and each copy flies along its gun's nose.

#include "game/player/PlayerShot.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/testing/harness.h"
#include "engine/ui/rect_transform.h"
#include "game/player/PlayerController2.h"
#include "game/player/PlayerHP.h"
#include "game/scenery/mover.h"

namespace skylance {
namespace {

constexpr float kShotSpeed = 30.0f;  // units per second

// A ship with two gun points, one straight ahead and one turned 30 degrees to the right, a fire
// area on the left half of the screen, and the shot template. Frames are one physics step long.
class Volley : public ::testing::Test {
 protected:
  Volley() : h({}, 0.02f) {
    PlayerController2::isFireRateIncrease = false;
    sky::World& w = h.world();

    sky::Object& shot = w.create_template("Shot");
    shot.set_tag("PlayerShot");
    sky::Object& glow = w.create_template("Glow", shot.ref());
    auto& marker = shot.add<PlayerShot>();
    marker.shotObject = glow.ref();
    marker.shotObjectcolor = {0.2f, 0.8f, 1.0f, 1.0f};
    shot.add<sky::Rigidbody>();
    shot.add<mover>().speed = kShotSpeed;
    shot.add<sky::SphereCollider>().radius = 0.2f;
    shot_template = shot.ref();

    sky::Object& area = w.create("FireArea");
    auto& r = area.add<sky::RectTransform>();
    r.anchor_min = r.anchor_max = r.pivot = {0.0f, 0.0f};
    r.size = {960.0f, 1080.0f};
    auto& fire = area.add<TouchAreaButton>();

    sky::Object& ship = w.create("Ship");
    ship.set_tag("PlayerPointer");
    auto& ctl = ship.add<PlayerController2>();
    ctl.shot = shot.ref();
    ctl.fireRate = 1.0f;
    ctl.areaButton = fire.ref_as<TouchAreaButton>();
    guns.push_back(&w.create("GunAhead"));
    guns.back()->set_position({0.0f, 0.0f, 1.0f});
    guns.push_back(&w.create("GunRight"));
    guns.back()->set_position({1.0f, 0.0f, 0.0f});
    guns.back()->set_rotation(sky::euler_degrees({0.0f, 30.0f, 0.0f}));
    for (sky::Object* g : guns) ctl.shotSpawn.push_back(g->ref());
    h.frames(1);
  }
  ~Volley() override { PlayerController2::isFireRateIncrease = false; }

  std::vector<sky::Object*> shots() {
    std::vector<sky::Object*> out;
    for (sky::Object* o : h.world().roots())
      if (o->name() == "Shot") out.push_back(o);
    return out;
  }

  sky::Harness h;
  sky::Ref<sky::Object> shot_template;
  std::vector<sky::Object*> guns;
};

TEST_F(Volley, EveryCopyCarriesTheMarkerWithItsOwnVisiblePart) {
  h.press(0, {100.0f, 100.0f});
  const std::vector<sky::Object*> fired = shots();
  ASSERT_EQ(fired.size(), 2u);
  for (sky::Object* s : fired) {
    const PlayerShot* marker = s->get<PlayerShot>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(s->tag(), "PlayerShot");
    ASSERT_TRUE(marker->shotObject);
    EXPECT_EQ(marker->shotObject->parent(), s->ref()) << "not the template's part";
    EXPECT_EQ(marker->shotObjectcolor, glm::vec4(0.2f, 0.8f, 1.0f, 1.0f));
  }
}

TEST_F(Volley, EachShotFliesAlongItsGunsNose) {
  h.press(0, {100.0f, 100.0f});
  const std::vector<sky::Object*> fired = shots();
  ASSERT_EQ(fired.size(), 2u);
  std::vector<sky::Ref<sky::Object>> refs;
  for (sky::Object* s : fired) refs.push_back(s->ref());
  h.release(0, {100.0f, 100.0f});  // no further volleys
  h.frames(49);                    // one second since the volley: 50 physics steps
  for (size_t i = 0; i < refs.size(); ++i) {
    SCOPED_TRACE(guns[i]->name());
    ASSERT_TRUE(refs[i]);
    const glm::vec3 travelled = refs[i]->position() - guns[i]->position();
    EXPECT_NEAR(glm::length(travelled), kShotSpeed, kShotSpeed * 0.02f + 1e-3f);
    EXPECT_NEAR(glm::dot(glm::normalize(travelled), guns[i]->forward()), 1.0f, 1e-5f);
  }
  EXPECT_EQ(shots().size(), 2u);
}

// Shots touch the player's own hull on their way out; the hull takes no damage from them.
TEST_F(Volley, TheShipsOwnShotsDoNotHurtItsHull) {
  sky::Object& hull = h.create("Hull");
  hull.set_tag("Player");
  hull.add<sky::SphereCollider>().radius = 2.0f;
  auto& hp = hull.add<PlayerHP>();
  h.frames(1);
  hp.currenthealth = 50.0f;
  h.press(0, {100.0f, 100.0f});
  h.frames(5);
  EXPECT_EQ(hp.currenthealth, 50.0f);
  for (sky::Object* s : shots()) EXPECT_TRUE(s->active());
}

}  // namespace
}  // namespace skylance
