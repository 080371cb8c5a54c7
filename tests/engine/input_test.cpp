// Scripted input: named axes clamped to -1..1, buttons held with press and release edges that
// show for exactly one tick, and undeclared names reported once.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/headless_services.h"
#include "engine/testing/harness.h"

namespace sky {
namespace {

// Records what the game would read each frame.
class Reader : public Component {
  SKY_COMPONENT(Reader)
 public:
  struct Seen {
    float horizontal;
    bool held, down, up;
  };
  std::vector<Seen> seen;
  void on_frame() override {
    const Input& in = *world().services().find<Input>();
    seen.push_back({in.axis("Horizontal"), in.button("Fire1"), in.button_down("Fire1"),
                    in.button_up("Fire1")});
  }
};

struct InputTest : ::testing::Test {
  Harness h;
  ScriptedInput& input = provide_headless_services(h.world()).input;
  Reader& reader = h.create("Reader").add<Reader>();
};

TEST_F(InputTest, AxesAreReadByNameAndClamped) {
  input.set_axis("Horizontal", 0.25f);
  input.set_axis("Vertical", -3.0f);
  EXPECT_EQ(input.axis("Horizontal"), 0.25f);
  EXPECT_EQ(input.axis("Vertical"), -1.0f);
  input.set_axis("Vertical", std::nanf(""));
  EXPECT_EQ(input.axis("Vertical"), 0.0f);
  h.frames(1);
  EXPECT_EQ(reader.seen.back().horizontal, 0.25f);
}

TEST_F(InputTest, PressAndReleaseEdgesShowForExactlyTheNextTick) {
  h.frames(1);
  input.set_button("Fire1", true);  // between ticks, as the front-end's keyboard does
  h.frames(2);
  input.set_button("Fire1", true);  // already held: no new edge
  h.frames(1);
  input.set_button("Fire1", false);
  h.frames(2);
  using S = Reader::Seen;
  const std::vector<S> want = {{0, false, false, false}, {0, true, true, false},
                               {0, true, false, false},  {0, true, false, false},
                               {0, false, false, true},  {0, false, false, false}};
  ASSERT_EQ(reader.seen.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    EXPECT_EQ(reader.seen[i].held, want[i].held);
    EXPECT_EQ(reader.seen[i].down, want[i].down);
    EXPECT_EQ(reader.seen[i].up, want[i].up);
  }
}

// Presses the button during its frame hook, as scripted input run inside a tick would.
class Presser : public Component {
  SKY_COMPONENT(Presser)
 public:
  void on_frame() override {
    if (time().frame == 2) world().services().find<Input>()->set_button("Fire1", true);
  }
};

TEST_F(InputTest, APressMadeDuringATickShowsInTheNextOne) {
  h.create("Presser").add<Presser>();
  h.frames(3);
  ASSERT_EQ(reader.seen.size(), 3u);
  EXPECT_FALSE(reader.seen[1].down);  // the reader ran before the press in frame 2
  EXPECT_TRUE(reader.seen[2].down);
  EXPECT_TRUE(reader.seen[2].held);
}

TEST_F(InputTest, UndeclaredNamesReadNothingAndAreReportedOncePerName) {
  EXPECT_EQ(input.axis("Mouse X"), 0.0f);
  EXPECT_EQ(input.axis("Mouse X"), 0.0f);
  input.set_button("Jump", true);
  EXPECT_FALSE(input.button("Jump"));
  EXPECT_FALSE(input.button_down("Jump"));
  int errors = 0;
  for (const LogLine& l : h.log().lines()) errors += l.level == LogLevel::error;
  EXPECT_EQ(errors, 2);
  EXPECT_TRUE(h.log().contains(LogLevel::error,
                               "input: no axis named 'Mouse X' is declared in the settings"));
  EXPECT_TRUE(h.log().contains(LogLevel::error,
                               "input: no button named 'Jump' is declared in the settings"));
}

}  // namespace
}  // namespace sky
