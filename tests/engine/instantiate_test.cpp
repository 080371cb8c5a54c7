// Templates and copies: current values, remapped handles, placement under a parent.

#include <gtest/gtest.h>

#include "engine/testing/harness.h"
#include "engine/world/world.h"

namespace sky {
namespace {

// Exercises templates and instantiate through a component that holds handles of several kinds: to
// objects inside and outside the copied hierarchy, to another component, and in a list. Each test
// builds a template in a fresh Harness, copies it through the world and compares the copy with
// what it came from. The handles and the damage value are listed in reflect. The frame counter is
// not, and only on_frame changes it, so its value tells whether an object was updated.
class Gun : public Component {
  SKY_COMPONENT(Gun)
 public:
  float damage = 1.0f;
  Ref<Object> muzzle;  // inside the copied hierarchy
  Ref<Object> target;  // outside it
  Ref<Gun> partner;    // a component inside
  std::vector<Ref<Object>> barrels;
  int frames = 0;
  void reflect(Fields& f) override {
    f("damage", damage);
    f("muzzle", muzzle);
    f("target", target);
    f("partner", partner);
    f("barrels", barrels);
  }
  void on_frame() override { ++frames; }
};

TEST(Templates, AreNeverUpdatedNorFoundAndCopiesTakeCurrentValues) {
  Harness h;
  World& w = h.world();
  auto& tmpl = w.create_template("Turret");
  tmpl.set_tag("Enemy");
  auto& gun = tmpl.add<Gun>();
  h.frames(3);
  EXPECT_EQ(gun.frames, 0);
  EXPECT_EQ(w.find_with_tag("Enemy"), nullptr);
  EXPECT_EQ(w.find_component<Gun>(), nullptr);

  gun.damage = 7.0f;  // written at run time, as spawners do
  auto& copy = w.instantiate(tmpl, {1, 2, 3}, glm::identity<glm::quat>());
  // Changed after the first copy was made: that copy must keep 7 while the second takes 9, so
  // values are read when instantiate is called and are not shared afterwards.
  gun.damage = 9.0f;
  auto& second = w.instantiate(tmpl, {0, 0, 0}, glm::identity<glm::quat>());
  h.frames(2);
  EXPECT_FLOAT_EQ(copy.get<Gun>()->damage, 7.0f);
  EXPECT_FLOAT_EQ(second.get<Gun>()->damage, 9.0f);
  EXPECT_EQ(copy.get<Gun>()->frames, 2);
  // The template carries the same tag, so a count of 2 and not 3 shows that it is still left out.
  EXPECT_EQ(w.find_all_with_tag("Enemy").size(), 2u);
  EXPECT_FALSE(copy.is_template());
}

TEST(Templates, HandlesInsideTheCopyPointToTheCopy) {
  Harness h;
  World& w = h.world();
  auto& player = w.create("Player");
  auto& tmpl = w.create_template("Turret");
  auto& muzzle = w.create_template("Muzzle", tmpl.ref());
  auto& barrel = w.create_template("Barrel", tmpl.ref());
  auto& gun = tmpl.add<Gun>();
  auto& inner = muzzle.add<Gun>();
  gun.muzzle = muzzle.ref();
  gun.target = player.ref();
  gun.partner = inner.ref_as<Gun>();
  // One list mixes an inside and an outside handle, so each element has to be remapped by itself:
  // the first moves to the copy's Barrel, the second stays on the player.
  gun.barrels = {barrel.ref(), player.ref()};

  auto& copy = w.instantiate(tmpl, {0, 0, 0}, glm::identity<glm::quat>());
  Gun* g = copy.get<Gun>();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->muzzle.get(), copy.find_child("Muzzle"));
  EXPECT_EQ(g->target.get(), &player);
  EXPECT_EQ(g->partner.get(), copy.find_child("Muzzle")->get<Gun>());
  ASSERT_EQ(g->barrels.size(), 2u);
  EXPECT_EQ(g->barrels[0].get(), copy.find_child("Barrel"));
  EXPECT_EQ(g->barrels[1].get(), &player);
  // The template is untouched.
  EXPECT_EQ(gun.muzzle.get(), &muzzle);
}

TEST(Templates, CopyAsChildKeepsTheGivenWorldPlacement) {
  Harness h;
  World& w = h.world();
  auto& point = w.create("SpawnPoint");
  point.set_position({5, 0, 0});
  // The parent is both moved and turned, so a placement wrongly taken as local to it would give
  // another position and rotation.
  point.set_euler_angles({0, 90, 0});
  auto& tmpl = w.create_template("Shot");
  tmpl.set_local_scale(glm::vec3(0.5f));
  w.create_template("Trail", tmpl.ref()).set_local_position({0, 0, -1});
  const glm::quat rot = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
  auto& copy = w.instantiate(tmpl, {7, 1, 0}, rot, point.ref());
  EXPECT_EQ(copy.parent().get(), &point);
  EXPECT_NEAR(glm::distance(copy.position(), glm::vec3(7, 1, 0)), 0.0f, 1e-5f);
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1.
  EXPECT_NEAR(glm::abs(glm::dot(copy.rotation(), rot)), 1.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(copy.local_scale(), glm::vec3(0.5f)), 0.0f, 1e-6f);
  // The child keeps its offset in the copy's own space.
  const glm::vec3 trail = copy.find_child("Trail")->position();
  EXPECT_NEAR(glm::distance(trail, copy.transform_point({0, 0, -1})), 0.0f, 1e-5f);
}

TEST(Templates, InactivePartsOfATemplateStayInactiveInTheCopy) {
  Harness h;
  World& w = h.world();
  auto& tmpl = w.create_template("Panel");
  auto& hidden = w.create_template("Badge", tmpl.ref());
  hidden.set_active(false);
  auto& copy = w.instantiate(tmpl);
  EXPECT_TRUE(copy.active());
  EXPECT_FALSE(copy.find_child("Badge")->active());
  EXPECT_FALSE(copy.find_child("Badge")->active_self());
}

}  // namespace
}  // namespace sky
