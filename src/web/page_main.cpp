// The page's program: the page's script turns the address's query (?seed=, ?stop_at=, ?profile=,
// ?scene=) into these options; main() opens the game, hands the host to the script, and lets the
// browser's animation frames drive it from then on. The host lives as long as the page: the
// browser ends the program by closing the page, never by returning from main.

#include <emscripten/emscripten.h>

#include <CLI/CLI.hpp>
#include <iostream>

#include "app/cli_checks.h"
#include "web/page_host.h"

namespace {

// clang-format off
EM_JS(void, skylance_page_started, (skylance_web::PageHost* host), {
  if (Module.skylanceStarted) Module.skylanceStarted(host);
});

EM_JS(void, skylance_page_failed, (int status), {
  if (Module.skylanceFailed) Module.skylanceFailed(status);
});
// clang-format on

void frame(void* host) {
  static_cast<skylance_web::PageHost*>(host)->frame();
}

}  // namespace

int main(int argc, char** argv) {
  skylance_web::PageOptions o;
  o.game.content_dir = "/content";
  CLI::App app{"Skylance in a web page", "skylance-page"};
  app.add_option("--scene", o.game.scene, "first scene: build index, name or scene file");
  app.add_option("--seed", o.game.seed, "seed of the random generator")
      ->transform(skylance_app::decimal_seed());
  app.add_option("--stop-at", o.stop_at, "the game takes no step past this frame")
      ->transform(skylance_app::decimal_count(100'000'000));
  app.add_option("--profile", o.profile, "the save's name in the browser")
      ->check([](const std::string& name) {
        return !name.empty() && name.size() <= 64 &&
                       name.find_first_not_of(
                           "abcdefghijklmnopqrstuvwxyz"
                           "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-") == std::string::npos
                   ? std::string()
                   : "a profile is 1 to 64 letters, digits, '_' or '-': " + name;
      });
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    std::cerr << "skylance page: " << e.what() << "\n";
    skylance_page_failed(skylance_host::kBadArgument);
    return skylance_host::kBadArgument;
  }
  int status = skylance_host::kOk;
  std::unique_ptr<skylance_web::PageHost> host = skylance_web::PageHost::open(o, std::cerr, status);
  if (!host) {
    skylance_page_failed(status);
    return status;
  }
  skylance_web::PageHost* page = host.release();  // the page's for its whole life
  skylance_page_started(page);
  emscripten_set_main_loop_arg(&frame, page, 0, 0);
  return skylance_host::kOk;
}
