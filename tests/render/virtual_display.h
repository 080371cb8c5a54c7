#pragma once
// A virtual X display for tests of the window: starts Xvfb on a free display number and stops it
// again. Tests skip with a message only where Xvfb is not installed. A test that dies before it
// stops the display (a sanitizer report ends the process at once) takes Xvfb with it: a display
// left behind would hold the test runner's output pipe open, and the runner would wait for ever.

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace render_test {

// SDL loads the X11 and OpenGL libraries when a window opens and unloads them at SDL_Quit; their
// one-off allocations then look like leaks to LeakSanitizer, with no module to name in a
// suppression. Pinning them (a no-op where a library is absent) keeps them mapped to the end, where
// what they hold is still reachable.
inline void pin_display_libraries() {
  for (const char* lib :
       {"libX11.so.6", "libX11-xcb.so.1", "libxcb.so.1", "libXext.so.6", "libXcursor.so.1",
        "libXi.so.6", "libXrandr.so.2", "libXfixes.so.3", "libXss.so.1", "libXxf86vm.so.1",
        "libxkbcommon.so.0", "libGL.so.1", "libGLX.so.0", "libGLX_mesa.so.0", "libGLdispatch.so.0",
        "libxcb-glx.so.0", "libdrm.so.2", "libLLVM-15.so.1",
        "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
    dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
}

class VirtualDisplay {
 public:
  static bool installed() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"})
      if (std::filesystem::exists(std::string(dir) + "/Xvfb")) return true;
    return false;
  }

  // Starts Xvfb and points DISPLAY at it; running() tells whether it came up.
  VirtualDisplay() {
    for (int n = 90 + getpid() % 300; n < 500 && pid_ <= 0; ++n) {
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
      const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
      if (std::filesystem::exists(socket) || std::filesystem::exists(lock)) continue;
      const std::string name = ":" + std::to_string(n);
      const pid_t parent = getpid();
      pid_ = fork();
      if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(127);  // the test died before the line above
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1600x1000x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
      }
      for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (!std::filesystem::exists(socket)) {
        stop();
        continue;
      }
      setenv("DISPLAY", name.c_str(), 1);
    }
  }
  ~VirtualDisplay() { stop(); }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool running() const { return pid_ > 0; }

 private:
  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  pid_t pid_ = -1;
};

}  // namespace render_test
