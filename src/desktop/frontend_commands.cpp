/*
 * Declares the two subcommands with their options and, once the command line is parsed, runs the
 * chosen one. The constructor binds options to members, parsing fills those members, and run reads
 * them, so the calls must come in that order. Window and picture sizes are the exception: they
 * stay text until run turns them into numbers.
 */
#include "desktop/frontend_commands.h"

#include <iostream>

#include "app/cli_checks.h"
#include "engine/compat/charconv.h"

namespace skylance_desktop {

namespace {

// "WIDTHxHEIGHT" in pixels, each 16 .. 8192.
bool parse_size(const std::string& text, int& width, int& height) {
  // Both numbers must fill their side of the first 'x' completely: "1280x720" passes, while
  // "1280x", "1280x720p" and "1280x720x2" fail. A number too large for an int fails through its
  // error code, a negative one through the lower bound. On failure width and height may already
  // have been overwritten.
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  const char* end = text.data() + text.size();
  auto [p1, e1] = std::from_chars(text.data(), text.data() + x, width);
  auto [p2, e2] = std::from_chars(text.data() + x + 1, end, height);
  return e1 == std::errc() && e2 == std::errc() && p1 == text.data() + x && p2 == end &&
         width >= 16 && height >= 16 && width <= 8192 && height <= 8192;
}

CLI::Validator size_check() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        // The numbers are thrown away here; the validator only judges the text, and an empty
        // string means that it is accepted.
        int w = 0, h = 0;
        return parse_size(text, w, h)
                   ? std::string()
                   : "a size is WIDTHxHEIGHT in pixels, each 16 to 8192, such as 1280x720: " + text;
      },
      "WxH");
}

void add_game_options(CLI::App& cmd, skylance_host::GameOptions& game,
                      const std::string& content_dir) {
  // Stands when --content is not given; the directory check applies only to a folder named on the
  // command line.
  game.content_dir = content_dir;
  cmd.add_option("SCENE", game.scene,
                 "scene of the build list by build index or name, or a scene file "
                 "(default: build index 0, the main menu)");
  cmd.add_option("--content", game.content_dir, "content folder with build.json")
      ->check(CLI::ExistingDirectory);
  cmd.add_option("--save", game.save, "save file (default: kept in memory, nothing written)");
  cmd.add_option("--seed", game.seed, "seed of the random generator")
      ->transform(skylance_app::decimal_seed());
}

}  // namespace

// The options refer to this object's members and the --no-vsync callback holds its address, so the
// object must stay alive and in place until parsing is over.
FrontendCommands::FrontendCommands(CLI::App& app, const std::string& content_dir) {
  play_ = app.add_subcommand("play", "play in a window: mouse or touch, keyboard, sound");
  add_game_options(*play_, play_options_.game, content_dir);
  play_->add_option("--size", play_size_, "window size in pixels (default: 1280x720)")
      ->check(size_check());
  play_->add_flag("--fullscreen", play_options_.fullscreen, "fill the screen");
  auto* record =
      play_->add_option("--record", play_options_.record,
                        "write the session's input to this scripted-input file, for `run --input`");
  play_
      ->add_option("--quit-after", play_options_.quit_after,
                   "close the window after this many seconds of game steps (for tests and demos)")
      ->transform(skylance_app::decimal_seconds(86400.0));
  // The autopilot's fingers are not the player's: a session it flies cannot be recorded.
  play_->add_flag("--autopilot", play_options_.game.autopilot, "let the autopilot fly")
      ->excludes(record);
  // A callback, because the flag has to turn a setting off; a flag bound straight to vsync would
  // set it to true.
  play_->add_flag(
      "--no-vsync", [this](int64_t) { play_options_.vsync = false; },
      "do not wait for the display's refresh; the loop keeps to 60 frames a second");
  play_->add_flag("--counter", play_options_.counter, "show the frame counter from the start (F3)");

  snapshot_ = app.add_subcommand("snapshot", "play a scene headless and save one frame as a PNG");
  add_game_options(*snapshot_, snapshot_options_.game, content_dir);
  snapshot_->add_option("--at", snapshot_options_.at, "seconds of game time to play first")
      ->required()
      ->transform(skylance_app::decimal_seconds(86400.0));
  snapshot_->add_option("--out", snapshot_options_.out, "the PNG file to write")->required();
  snapshot_->add_option("--size", snapshot_size_, "picture size in pixels (default: 1920x1080)")
      ->check(size_check());
  snapshot_
      ->add_option("--samples", snapshot_options_.samples,
                   "multisampling: samples a pixel, 0 for none (default: 4)")
      ->check(CLI::Range(0, 16));
  // Kept so that --autopilot can exclude it: the ship is flown either by the script or by the
  // autopilot, and giving both is a command-line error.
  auto* input = snapshot_
                    ->add_option("--input", snapshot_options_.game.input,
                                 "scripted input, one JSON action a line")
                    ->check(CLI::ExistingFile);
  snapshot_->add_flag("--autopilot", snapshot_options_.game.autopilot, "fly with the autopilot")
      ->excludes(input);
}

// A subcommand tests true once parsing has met it, so before parsing this finds neither and
// returns nothing.
std::optional<int> FrontendCommands::run() {
  if (*play_) {
    // The result can go unread: the text is either the default, which parses, or one that
    // size_check accepted with this same function.
    parse_size(play_size_, play_options_.width, play_options_.height);
    return play(play_options_, std::cout, std::cerr);
  }
  if (*snapshot_) {
    parse_size(snapshot_size_, snapshot_options_.width, snapshot_options_.height);
    return snapshot(snapshot_options_, std::cout, std::cerr);
  }
  return std::nullopt;
}

}  // namespace skylance_desktop
