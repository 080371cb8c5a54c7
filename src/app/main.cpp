// The `skylance` command line: run a content scene headless, read and edit a save file, check a
// content folder, or run the built-in engine demo. A wrong argument ends with a message naming it
// and exit status 2.

#include <CLI/CLI.hpp>
#include <iostream>
#include <map>
#include <string>

#include "app/cli_checks.h"
#include "app/demo.h"
#include "app/prefs_command.h"
#include "app/runner.h"
#include "app/validate.h"
#ifdef SKYLANCE_HAVE_FRONTEND
#include "desktop/frontend_commands.h"
#endif

namespace {

constexpr int kBadArgument = 2;
// Longer frames would be cut short by the physics catch-up cap (0.34 s a tick).
constexpr double kMaxFrameTime = 0.25;

// Joins the names for a message, as in "dump, get, set, reset". The empty filter makes
// get_subcommands list every command defined; without an argument CLI11 would return only those
// found on the command line, which after a mistake may be none.
std::string command_names(const CLI::App& app) {
  std::string names;
  for (const CLI::App* sub : app.get_subcommands({}))
    names += (names.empty() ? "" : ", ") + sub->get_name();
  return names;
}

// CLI11's own exit codes differ per kind of mistake; every mistake is status 2 here.
int parse_error(const CLI::App& app, const CLI::ParseError& e, int argc, char** argv) {
  // CLI11 throws for --help as well, with its Success code; app.exit then prints the help and the
  // status stays 0.
  if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e);
  // The fallback text: the blocks below replace it only where they can name the wrong word, so a
  // bad value or two clashing options keep CLI11's own message.
  std::string message = e.what();
  // An option before any command reads better named than as "a subcommand is required".
  if (argc > 1 && argv[1][0] == '-' && e.get_name() == "RequiredError")
    message = "unknown option '" + std::string(argv[1]) +
              "' (give a command first: " + command_names(app) + ")";
  // A mistyped command reads better named than as "a subcommand is required".
  if (argc > 1 && argv[1][0] != '-') {
    // Only the first word is tested: "skylance rnu --json" ends as "unknown command 'rnu'",
    // whatever kind of error CLI11 raised for it.
    bool known = false;
    for (const CLI::App* sub : app.get_subcommands({})) known = known || sub->get_name() == argv[1];
    if (!known)
      message =
          "unknown command '" + std::string(argv[1]) + "' (commands: " + command_names(app) + ")";
  }
  // The same for the action of a command that has actions (prefs dump, get, ...).
  const CLI::App* command = nullptr;
  for (const CLI::App* sub : app.get_subcommands({}))
    if (argc > 1 && sub->get_name() == argv[1]) command = sub;
  // A command without actions, such as run, is left out. A missing KEY, TYPE or VALUE is a
  // RequiredError too, but its text does not speak of a subcommand, so it keeps the message that
  // names the missing argument.
  if (command && !command->get_subcommands({}).empty() && e.get_name() == "RequiredError" &&
      message.find("subcommand") != std::string::npos) {
    // Looks for the first word after the command that is neither an option nor an option's value.
    // In "prefs --save a.dat dmup" the option --save is found and a.dat skipped, so the action
    // named is dmup; without the skip it would be a.dat. The form --save=a.dat matches no option
    // name and skips nothing.
    std::string action;
    for (int i = 2; i < argc && action.empty(); ++i) {
      const std::string token = argv[i];
      if (!token.starts_with('-')) {
        action = token;
      } else if (const CLI::Option* o = command->get_option_no_throw(token);
                 o && o->get_type_size() != 0) {
        ++i;  // the option's value
      }
    }
    const std::string what = action.empty()
                                 ? "no " + command->get_name() + " action given"
                                 : "unknown " + command->get_name() + " action '" + action + "'";
    message = what + " (actions: " + command_names(*command) + ")";
  }
  std::cerr << "skylance: error: " << message << "\nRun 'skylance --help' for the options.\n";
  return kBadArgument;
}

// The words of --until; anything else is refused with the list.
CLI::Validator until_names() {
  // Used with transform, a validator may rewrite the text: the word becomes the number of its enum
  // value, which CLI11 then converts into ro.until. An empty return means success, any other is
  // the error shown. The match is exact, so "End" is refused.
  return CLI::Validator(
      [](std::string& text) -> std::string {
        using skylance_app::Until;
        static const std::map<std::string, Until> names = {{"end", Until::end},
                                                           {"completed", Until::completed},
                                                           {"failed", Until::failed},
                                                           {"never", Until::never}};
        auto it = names.find(text);
        if (it == names.end()) return "one of end, completed, failed, never: " + text;
        text = std::to_string(static_cast<int>(it->second));
        return {};
      },
      "end|completed|failed|never");
}

void add_run(CLI::App& app, skylance_app::RunOptions& ro) {
  auto* run = app.add_subcommand("run", "play a content scene headless and print a report");
  ro.content_dir = SKYLANCE_CONTENT_DIR;
  const std::string scene_help =
      "scene of the build list by build index or name, or a scene file (default: build index 0)";
  // Both spellings fill the same ro.scene; excludes refuses a command line that gives both,
  // instead of letting one overwrite the other.
  auto* positional = run->add_option("SCENE", ro.scene, scene_help);
  run->add_option("--scene", ro.scene, scene_help)->excludes(positional);
  run->add_option("--content", ro.content_dir, "content folder with build.json")
      ->check(CLI::ExistingDirectory);
  // Kept for the excludes of --frames: a command line may limit the run by seconds or by frames,
  // not by both.
  auto* seconds =
      run->add_option("--seconds", ro.seconds, "seconds of frames to run at most (default: 300)")
          ->transform(skylance_app::decimal_seconds(86400.0));
  run->add_option("--frames", ro.frames, "frames to run at most")
      ->transform(skylance_app::decimal_count(100'000'000))
      ->excludes(seconds);
  run->add_option("--frame-time", ro.frame_time, "seconds per frame (default: 1/60)")
      ->transform(skylance_app::decimal_seconds(kMaxFrameTime, false));
  run->add_option("--until", ro.until,
                  "stop at: end (the mission ends or the scene changes), completed, failed, "
                  "never (default: end)")
      ->transform(until_names());
  run->add_option("--seed", ro.seed, "seed of the random generator")
      ->transform(skylance_app::decimal_seed());
  run->add_option("--save", ro.save, "save file (default: kept in memory, nothing written)");
  // Kept for the excludes of --autopilot, since a script and the autopilot cannot both be asked to
  // fly. --no-autopilot clashes with --autopilot alone, so it can go along with a script.
  auto* input = run->add_option("--input", ro.input, "scripted input, one JSON action a line")
                    ->check(CLI::ExistingFile);
  auto* autopilot =
      run->add_flag("--autopilot", ro.autopilot,
                    "fly with the built-in autopilot (the default for a mission without --input)")
          ->excludes(input);
  run->add_flag("--no-autopilot", ro.no_autopilot, "leave the ship alone")->excludes(autopilot);
  run->add_flag("--decline-continue", ro.decline_continue,
                "the autopilot declines the extra life at the continue question");
  run->add_flag("--no-loading-thread", ro.no_loading_thread,
                "prepare scene loads a stage a tick on the game thread, as the web build does");
  auto* log = run->add_flag("--log", ro.log, "print every log line, information included");
  run->add_flag("--quiet", ro.quiet, "print no log lines (the report still counts them)")
      ->excludes(log);
  run->add_flag("--json", ro.json, "print the report as JSON");
}

// The actions share one po, and each leaves its kind in po.action through a callback that CLI11
// runs during the parse; the save file is touched only later, by run_prefs. The callbacks hold po
// by reference, so it must outlive the parse.
void add_prefs(CLI::App& app, skylance_app::PrefsOptions& po) {
  auto* prefs = app.add_subcommand("prefs", "read and edit a save file");
  // An action is required, so the default po.action, dump, never stands in for a missing one.
  prefs->require_subcommand(1);
  prefs->fallthrough();  // --save may also follow the action
  prefs->add_option("--save", po.save, "save file (default: the default save file)");
  using skylance_app::PrefsAction;
  auto* dump = prefs->add_subcommand("dump", "list every key with its type and value");
  dump->add_flag("--json", po.json, "as one JSON object");
  dump->callback([&po] { po.action = PrefsAction::dump; });
  auto* get = prefs->add_subcommand("get", "print the value of one key");
  get->add_option("KEY", po.key, "the key")->required();
  get->callback([&po] { po.action = PrefsAction::get; });
  auto* set = prefs->add_subcommand("set", "write one key");
  set->add_option("KEY", po.key, "the key")->required();
  // Only the word is checked here; whether VALUE reads as that type, and whether the key takes it,
  // is decided in run_prefs before the save is opened.
  set->add_option("TYPE", po.type, "int, float or text")
      ->required()
      ->check(CLI::IsMember({"int", "float", "text"}));
  set->add_option("VALUE", po.value, "the value")->required();
  set->add_flag("--force", po.force, "write a key the game saves with another type than its own");
  set->callback([&po] { po.action = PrefsAction::set; });
  auto* reset = prefs->add_subcommand("reset", "remove every key");
  reset->callback([&po] { po.action = PrefsAction::reset; });
}

}  // namespace

// Defines the commands, parses once, then runs the chosen one and returns its status. The option
// structs live here because CLI11 keeps references to their fields and writes them during
// app.parse, so they must exist before the definitions and stay alive until the command has run.
int main(int argc, char** argv) {
  CLI::App app{"Skylance: an arcade flight shooter, headless runner and tools"};
  app.require_subcommand(1);

  skylance_app::RunOptions ro;
  add_run(app, ro);
  skylance_app::PrefsOptions po;
  add_prefs(app, po);

  auto* validate = app.add_subcommand("validate", "check a content folder and list its errors");
  std::filesystem::path validate_dir = SKYLANCE_CONTENT_DIR;
  validate->add_option("DIR", validate_dir, "content folder (default: the built-in content)")
      ->check(CLI::ExistingDirectory);

  auto* demo = app.add_subcommand("demo", "run the built-in engine demo headless");
  sky::DemoOptions demo_options;
  demo->add_option("--seconds", demo_options.seconds, "game seconds to run")
      ->transform(skylance_app::decimal_seconds(3600.0));
  demo->add_option("--seed", demo_options.seed, "seed of the random generator")
      ->transform(skylance_app::decimal_seed());

#ifdef SKYLANCE_HAVE_FRONTEND
  // The window and the pictures: only in a build with the desktop host.
  skylance_desktop::FrontendCommands frontend(app, SKYLANCE_CONTENT_DIR);
#endif

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return parse_error(app, e, argc, argv);
  }
#ifdef SKYLANCE_NO_SAVE_FILES
  // The web build writes no save file: the page keeps its save in the browser's storage.
  if (app.got_subcommand("prefs") || (app.got_subcommand("run") && !ro.save.empty())) {
    // A run without --save does not end here, since its save is kept in memory.
    std::cerr << "skylance: error: " << (app.got_subcommand("prefs") ? "prefs" : "run --save")
              << ": save files need the native build\n";
    return kBadArgument;
  }
#endif
  // The parse lets just one command through, so the order of these tests does not matter.
  // got_subcommand and the conversion of a command to bool ask the same question: was it given?
  if (app.got_subcommand("run")) return skylance_app::run_scene(ro, std::cout, std::cerr);
  if (app.got_subcommand("prefs")) return skylance_app::run_prefs(po, std::cout, std::cerr);
  if (*validate) return skylance_app::validate_content(validate_dir, std::cout);
  if (*demo) return sky::run_demo(demo_options);
#ifdef SKYLANCE_HAVE_FRONTEND
  if (std::optional<int> status = frontend.run()) return *status;
#endif
  return 0;
}
