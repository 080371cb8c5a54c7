// The world's pools: slots stay put, freed slots are taken again last-freed first, every kind of
// component (made in place, attached made, copied, not first among its bases) is given back whole.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/core/slab_pool.h"
#include "engine/world/world.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#define SKY_TEST_ASAN 1
#endif
#endif

namespace sky {
namespace {

TEST(SlabPool, SlotsAreDistinctAlignedAndStayPutAsChunksAreAdded) {
  SlabPool pool(48, 64);
  std::vector<void*> slots;
  for (int i = 0; i < 5000; ++i) slots.push_back(pool.allocate());  // several chunks
  std::set<void*> distinct(slots.begin(), slots.end());
  EXPECT_EQ(distinct.size(), slots.size());
  for (void* p : slots) EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 64, 0u);
  // Every slot is writable over its whole size without touching a neighbour.
  for (size_t i = 0; i < slots.size(); ++i) std::memset(slots[i], int(i & 0xff), 48);
  for (size_t i = 0; i < slots.size(); ++i)
    EXPECT_EQ(static_cast<unsigned char*>(slots[i])[47], i & 0xff);
  EXPECT_EQ(pool.live(), slots.size());
  for (void* p : slots) pool.release(p);
  EXPECT_EQ(pool.live(), 0u);
}

TEST(SlabPool, ReleasedSlotsAreTakenAgainLastReleasedFirst) {
  SlabPool pool(32, 8);
  void* a = pool.allocate();
  void* b = pool.allocate();
  void* c = pool.allocate();
  pool.release(c);
  pool.release(a);
  EXPECT_EQ(pool.allocate(), a);
  EXPECT_EQ(pool.allocate(), c);
  void* d = pool.allocate();
  EXPECT_NE(d, b);
  EXPECT_NE(d, a);
  EXPECT_NE(d, c);
}

#ifdef SKY_TEST_ASAN
TEST(SlabPool, AReleasedSlotIsPoisonedUntilTakenAgain) {
  SlabPool pool(40, 8);
  void* a = pool.allocate();
  EXPECT_FALSE(__asan_address_is_poisoned(a));
  pool.release(a);
  EXPECT_TRUE(__asan_address_is_poisoned(a));
  EXPECT_TRUE(__asan_address_is_poisoned(static_cast<char*>(a) + 39));
  EXPECT_EQ(pool.allocate(), a);
  EXPECT_FALSE(__asan_address_is_poisoned(static_cast<char*>(a) + 39));
}
#endif

int g_alive = 0;

struct Counted : Component {
  SKY_COMPONENT(Counted)
 public:
  std::string payload = std::string(100, 'x');  // owns heap memory: a leak or double free shows
  Counted() { ++g_alive; }
  Counted(const Counted& o) : Component(o), payload(o.payload) { ++g_alive; }
  ~Counted() override { --g_alive; }
};

// Component is not the first base: the slot begins before its Component part.
struct Tagged {
  uint64_t mark = 0x5eed;
  virtual ~Tagged() = default;
};
struct SecondBase : Tagged, Component {
  SKY_COMPONENT(SecondBase)
 public:
  SecondBase() { ++g_alive; }
  SecondBase(const SecondBase& o) : Tagged(o), Component(o) { ++g_alive; }
  ~SecondBase() override { --g_alive; }
};

TEST(ComponentPools, EveryWayOfMakingAComponentIsDestroyedOnceAndItsSlotReused) {
  g_alive = 0;
  World world;
  Object& original = world.create("Original");
  original.add<Counted>();                       // in place
  original.attach(std::make_unique<Counted>());  // attached made
  original.add<SecondBase>();                    // not first among its bases
  Object& copy = world.instantiate(original, {1, 0, 0}, glm::quat(1, 0, 0, 0));  // copies
  EXPECT_EQ(g_alive, 6);
  ASSERT_EQ(copy.components().size(), 3u);
  EXPECT_EQ(copy.get<SecondBase>()->mark, 0x5eedu);
  EXPECT_EQ(copy.get<Counted>()->payload.size(), 100u);

  const Component* last_counted = copy.components()[1];
  const Tagged* second = copy.get<SecondBase>();
  world.destroy(copy);
  world.tick(0.0f);
  EXPECT_EQ(g_alive, 3);
  // The copy's slots are the next ones of their classes: the whole object's, not its parts'.
  Object& again = world.create("Again");
  EXPECT_EQ(&again.add<Counted>(), last_counted);
  EXPECT_EQ(static_cast<const Tagged*>(&again.add<SecondBase>()), second);
  world.clear_scene();
  EXPECT_EQ(g_alive, 0);
}

TEST(ComponentPools, ActiveFlagsFollowActivationParentsAndDestruction) {
  World world;
  Object& parent = world.create("Parent");
  Object& child = world.create("Child", parent.ref());
  Component& c = child.add<Counted>();
  EXPECT_TRUE(c.is_active_and_enabled());
  parent.set_active(false);
  EXPECT_FALSE(c.is_active_and_enabled());
  parent.set_active(true);
  EXPECT_TRUE(c.is_active_and_enabled());
  c.enabled = false;  // a plain write, seen at once
  EXPECT_FALSE(c.is_active_and_enabled());
  c.enabled = true;
  child.set_parent(world.create_template("Holder").ref());
  EXPECT_FALSE(c.is_active_and_enabled());
  // A new object in a freed slot starts from its own flag, not the last one's.
  world.destroy(parent);
  world.tick(0.0f);
  Object& fresh = world.create("Fresh");
  fresh.set_active(false);
  EXPECT_FALSE(fresh.add<Counted>().is_active_and_enabled());
}

}  // namespace
}  // namespace sky
