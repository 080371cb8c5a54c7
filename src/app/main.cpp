// The `skylance` command line: run a content scene headless, check a content folder, or run the
// built-in engine demo. A wrong argument ends with a message naming it and exit status 2.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>

#include "app/demo.h"
#include "app/runner.h"
#include "app/validate.h"
#ifdef SKYLANCE_HAVE_FRONTEND
#include "render/frontend_commands.h"
#endif

namespace {

constexpr int kBadArgument = 2;

// CLI11's own exit codes differ per kind of mistake; every mistake is status 2 here.
int parse_error(const CLI::App& app, const CLI::ParseError& e, int argc, char** argv) {
  if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e);
  std::string message = e.what();
  // An option before any command reads better named than as "a subcommand is required".
  if (argc > 1 && argv[1][0] == '-' && app.get_subcommands({}).size() > 0 &&
      e.get_name() == "RequiredError") {
    message = "unknown option '" + std::string(argv[1]) + "' (give a command first: ";
    std::string names;
    for (const CLI::App* sub : app.get_subcommands({}))
      names += (names.empty() ? "" : ", ") + sub->get_name();
    message += names + ")";
  }
  // A mistyped command reads better named than as "a subcommand is required".
  if (argc > 1 && argv[1][0] != '-') {
    std::string names;
    bool known = false;
    for (const CLI::App* sub : app.get_subcommands({})) {
      names += (names.empty() ? "" : ", ") + sub->get_name();
      known = known || sub->get_name() == argv[1];
    }
    if (!known)
      message = "unknown command '" + std::string(argv[1]) + "' (commands: " + names + ")";
  }
  std::cerr << "skylance: error: " << message << "\nRun 'skylance --help' for the options.\n";
  return kBadArgument;
}

// A seed is written in decimal: the integer reader would take "010" as octal 8 and "0x10" as 16,
// so a seed typed with leading zeros would quietly give another run. Leading zeros are dropped.
// A seed past the 64-bit range is refused rather than clamped, which would make many seeds one.
CLI::Validator decimal_seed() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
          return "a seed is a whole number written in decimal digits: " + text;
        uint64_t value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec == std::errc::result_out_of_range)
          return "a seed is at most 18446744073709551615: " + text;
        text = std::to_string(value);
        return {};
      },
      "DECIMAL");
}

// Seconds in decimal notation between 0 and `max`: not-a-number and infinities would reach the
// frame count's conversion to an integer, and a hexadecimal "0x10" would quietly mean 16.
CLI::Validator decimal_seconds(double max) {
  return CLI::Validator(
      [max](std::string& text) -> std::string {
        double value = 0.0;
        const char* first = text.data();
        const char* last = first + text.size();
        const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
        const bool digits_only =
            !text.empty() && text.find_first_not_of("0123456789.eE+-") == std::string::npos;
        if (ec == std::errc::result_out_of_range)
          value = HUGE_VAL;
        else if (!digits_only || ec != std::errc() || end != last || !std::isfinite(value))
          return "seconds are a decimal number such as 30 or 2.5: " + text;
        if (value < 0.0 || value > max)
          return "seconds must lie between 0 and " + std::to_string(static_cast<int>(max)) + ": " +
                 text;
        return {};
      },
      "SECONDS");
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Skylance: an arcade flight shooter, headless runner and tools"};
  app.require_subcommand(1);

  auto* run = app.add_subcommand("run", "play a content scene headless and print a report");
  skylance_app::RunOptions ro;
  ro.content_dir = SKYLANCE_CONTENT_DIR;
  run->add_option("--scene", ro.scene,
                  "scene of the build list by name or build index, or a scene file "
                  "(default: build index 0)");
  run->add_option("--content", ro.content_dir, "content folder with build.json")
      ->check(CLI::ExistingDirectory);
  run->add_option("--seconds", ro.seconds, "seconds to run, in frames of 1/60 s")
      ->transform(decimal_seconds(86400.0));
  run->add_option("--seed", ro.seed, "seed of the random generator")->transform(decimal_seed());
  run->add_option("--save", ro.save, "save file (default: kept in memory, nothing written)");
  run->add_flag("--json", ro.json, "print the report as JSON");

  auto* validate = app.add_subcommand("validate", "check a content folder and list its errors");
  std::filesystem::path validate_dir = SKYLANCE_CONTENT_DIR;
  validate->add_option("DIR", validate_dir, "content folder (default: the built-in content)")
      ->check(CLI::ExistingDirectory);

  auto* demo = app.add_subcommand("demo", "run the built-in engine demo headless");
  sky::DemoOptions demo_options;
  demo->add_option("--seconds", demo_options.seconds, "game seconds to run")
      ->transform(decimal_seconds(3600.0));
  demo->add_option("--seed", demo_options.seed, "seed of the random generator")
      ->transform(decimal_seed());

#ifdef SKYLANCE_HAVE_FRONTEND
  // The window and the pictures: only in a build with the SDL2 front-end.
  skylance_render::FrontendCommands frontend(app, SKYLANCE_CONTENT_DIR);
#endif

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return parse_error(app, e, argc, argv);
  }
  if (*run) return skylance_app::run_scene(ro, std::cout, std::cerr);
  if (*validate) return skylance_app::validate_content(validate_dir, std::cout);
  if (*demo) return sky::run_demo(demo_options);
#ifdef SKYLANCE_HAVE_FRONTEND
  if (std::optional<int> status = frontend.run()) return *status;
#endif
  return 0;
}
