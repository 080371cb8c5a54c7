#include "virtual_display.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace {

// A window test that a sanitizer report ends at once never runs its display's destructor. The
// display it started must go with it: one left running holds the test runner's output pipe, and
// the whole test run then waits for ever.
TEST(VirtualDisplay, GoesWithATestThatDiesWithoutStoppingIt) {
  if (!render_test::VirtualDisplay::installed())
    GTEST_SKIP() << "Xvfb is not installed (scripts/deps.sh installs it)";
  int names[2];
  ASSERT_EQ(pipe(names), 0);
  const pid_t test = fork();
  if (test == 0) {
    render_test::VirtualDisplay display;
    const char* name = display.running() ? getenv("DISPLAY") : "";
    (void)!write(names[1], name, strlen(name) + 1);
    _exit(1);  // as a sanitizer report ends a test: no destructor runs
  }
  close(names[1]);
  char name[32] = {};
  ASSERT_GT(read(names[0], name, sizeof name - 1), 1) << "Xvfb did not start";
  close(names[0]);
  waitpid(test, nullptr, 0);

  // Xvfb removes its socket and lock when it ends; the lock file holds its process id.
  const std::string socket = std::string("/tmp/.X11-unix/X") + (name + 1);
  const std::string lock = std::string("/tmp/.X") + (name + 1) + "-lock";
  pid_t xvfb = 0;
  std::ifstream(lock) >> xvfb;
  for (int i = 0; i < 100 && std::filesystem::exists(socket); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const bool left_running = std::filesystem::exists(socket);
  if (left_running && xvfb > 0) kill(xvfb, SIGTERM);
  EXPECT_FALSE(left_running) << "Xvfb on " << name << " outlived the test that started it";
}

}  // namespace
