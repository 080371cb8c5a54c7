// Lookups by type go by each class's kind instead of dynamic_cast: they must answer as it did for
// every pair of a component and a type asked for (exact, a base one or two levels up, a sibling),
// and every registered class must have a kind of its own, or a lookup of it would find its base's
// members.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "engine/world/engine_components.h"
#include "engine/world/world.h"
#include "game/enemies/MainBossParts.h"
#include "game/pickups/HPUP.h"
#include "game/pickups/HullPickup.h"
#include "game/pickups/MPUP.h"
#include "game/pickups/Pickup.h"
#include "game/pickups/RocketPickup.h"
#include "game/register_game.h"

namespace {

template <class... T>
struct Types {};
using Asked = Types<sky::Collider, sky::SphereCollider, sky::BoxCollider, sky::Rigidbody,
                    sky::Widget, sky::Label, skylance::Pickup, skylance::HullPickup, skylance::MPUP,
                    skylance::HPUP, skylance::RocketPickup, skylance::RocketTypeOnePickup,
                    skylance::BossPart, skylance::MainBossParts>;

template <class T>
void expect_same_answer(const sky::Component& c) {
  EXPECT_EQ(sky::is_component_of_type<T>(c), dynamic_cast<const T*>(&c) != nullptr)
      << c.type_name() << " asked as " << typeid(T).name();
}
template <class... T>
void expect_same_answers(const sky::Component& c, Types<T...>) {
  (expect_same_answer<T>(c), ...);
}

TEST(ComponentKind, AnswersAsDynamicCastForEveryPair) {
  sky::World world;
  sky::Object& o = world.create("Everything");
  o.add<sky::SphereCollider>();
  o.add<sky::BoxCollider>();
  o.add<sky::Rigidbody>();
  o.add<sky::Label>();
  o.add<skylance::MPUP>();
  o.add<skylance::HPUP>();
  o.add<skylance::RocketTypeOnePickup>();
  o.add<skylance::MainBossParts>();
  for (const sky::Component* c : o.components()) expect_same_answers(*c, Asked{});
}

TEST(ComponentKind, ObjectAndWorldFindByBaseInOrder) {
  sky::World world;
  sky::Object& o = world.create("Drop");
  o.add<sky::Rigidbody>();
  auto& heal = o.add<skylance::HPUP>();
  auto& mana = o.add<skylance::MPUP>();
  EXPECT_EQ(o.get<skylance::Pickup>(), &heal);  // the first of the base's kind
  EXPECT_EQ(o.get<skylance::HullPickup>(), &heal);
  EXPECT_EQ(o.get<skylance::MPUP>(), &mana);
  EXPECT_EQ(o.get<skylance::RocketPickup>(), nullptr);
  std::vector<skylance::Pickup*> all;
  o.get_all_in_children<skylance::Pickup>(all, true);
  EXPECT_EQ(all, (std::vector<skylance::Pickup*>{&heal, &mana}));
  EXPECT_EQ(world.find_component<skylance::HullPickup>(), &heal);
  EXPECT_EQ(world.find_components<skylance::Pickup>().size(), 2u);
  EXPECT_EQ(world.find_component<sky::Collider>(), nullptr);
}

TEST(ComponentKind, EveryRegisteredClassHasItsOwn) {
  sky::ComponentRegistry registry;
  sky::register_engine_components(registry);
  skylance::register_game_components(registry);
  std::set<const sky::ComponentKind*> kinds;
  for (const std::string& name : registry.names()) {
    const std::unique_ptr<sky::Component> c = registry.create(name);
    ASSERT_TRUE(c) << name;
    EXPECT_TRUE(kinds.insert(c->kind()).second) << name << " shares its kind with another class";
    EXPECT_TRUE(sky::is_component_of_type<sky::Component>(*c)) << name;
  }
}

}  // namespace
