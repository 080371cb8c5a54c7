// Which per-tick hooks a component gets, now that it joins only the lists of the hooks its class
// overrides: an override inherited from a base class, a class declared without SKY_COMPONENT and
// a class with none of the hooks must all see exactly what they would with every list joined.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/harness.h"
#include "engine/world/world.h"

namespace sky {
namespace {

using Journal = std::vector<std::string>;

class Noting : public Component {
 public:
  Journal* journal = nullptr;
  std::string label;
  void note(const char* hook) { journal->push_back(label + ":" + hook); }
};

// The frame and physics hooks come from this base; the class made declares neither.
class FramesInBase : public Noting {
 public:
  void on_frame() override { note("frame"); }
  void on_physics_step() override { note("physics"); }
};
class InheritsFrames : public FramesInBase {
  SKY_COMPONENT(InheritsFrames)
};

class LateOnly : public Noting {
  SKY_COMPONENT(LateOnly)
 public:
  void on_late_frame() override { note("late"); }
};

// Declared without SKY_COMPONENT: the world cannot tell its hooks and must offer them all.
class Undeclared : public Noting {
 public:
  std::string_view type_name() const override { return "Undeclared"; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<Undeclared>(*this); }
  ComponentLayout layout() const override { return {sizeof(Undeclared), alignof(Undeclared)}; }
  Component* clone_into(void* at) const override { return ::new (at) Undeclared(*this); }
  void on_frame() override { note("frame"); }
};

// Has none of the per-tick hooks; its start shows that it is live.
class NoTickHooks : public Noting {
  SKY_COMPONENT(NoTickHooks)
 public:
  void on_start() override { note("start"); }
};

template <class T>
T& noting(Object& o, Journal& j, std::string label) {
  T& c = o.add<T>();
  c.journal = &j;
  c.label = std::move(label);
  return c;
}

TEST(WorldHookLists, EachClassGetsTheHooksItOverridesInCreationOrder) {
  Journal j;
  Harness h({}, 0.02f);  // one physics step per frame
  Object& a = h.create("A");
  noting<InheritsFrames>(a, j, "inherits");
  noting<NoTickHooks>(a, j, "none");
  Object& b = h.create("B");
  noting<LateOnly>(b, j, "late");
  auto* undeclared = new Undeclared;
  undeclared->journal = &j;
  undeclared->label = "undeclared";
  b.attach(std::unique_ptr<Component>(undeclared));
  h.frames(2);
  const Journal frame{"inherits:physics", "inherits:frame", "undeclared:frame", "late:late"};
  Journal want{"none:start"};
  for (int i = 0; i < 2; ++i) want.insert(want.end(), frame.begin(), frame.end());
  EXPECT_EQ(j, want);
}

TEST(WorldHookLists, ACopyOfATemplateJoinsTheSameLists) {
  Journal j;
  Harness h({}, 0.02f);
  Object& t = h.world().create_template("T");
  noting<InheritsFrames>(t, j, "copy");
  noting<LateOnly>(t, j, "copy");
  h.world().instantiate(t);
  h.frames(1);
  EXPECT_EQ(j, (Journal{"copy:physics", "copy:frame", "copy:late"}));
}

}  // namespace
}  // namespace sky
