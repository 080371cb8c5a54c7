// The `skylance` command line.

#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/demo.h"

int main(int argc, char** argv) {
  CLI::App app{"Skylance: an arcade flight shooter, headless runner and tools"};
  app.require_subcommand(1);

  auto* run = app.add_subcommand("run", "play a scene headless and print a report");
  sky::DemoOptions demo;
  run->add_option("--seconds", demo.seconds, "game seconds to run")->check(CLI::Range(0.0, 3600.0));
  run->add_option("--seed", demo.seed, "random seed");

  CLI11_PARSE(app, argc, argv);
  if (*run) return sky::run_demo(demo);
  return 0;
}
