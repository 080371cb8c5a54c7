#pragma once
// The front-end's subcommands of `skylance`: `play` (the window) and `snapshot` (a picture).
// The command line adds them with one object and asks it afterwards whether one was chosen.

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "desktop/play.h"
#include "desktop/snapshot.h"

namespace skylance_desktop {

class FrontendCommands {
 public:
  FrontendCommands(CLI::App& app, const std::string& content_dir);
  // The exit status of the chosen front-end command; nothing when another command was chosen.
  std::optional<int> run();

 private:
  CLI::App* play_ = nullptr;
  CLI::App* snapshot_ = nullptr;
  PlayOptions play_options_;
  SnapshotOptions snapshot_options_;
  std::string play_size_ = "1280x720";
  std::string snapshot_size_ = "1920x1080";
};

}  // namespace skylance_desktop
