#pragma once
// Checking a whole content folder without running anything: the build list and every scene and
// template file, each error with its file, line and column. `skylance validate` prints this.
//
// The files checked are the scenes of the build list (build.json) and every .json file under
// the folder's scenes/ and templates/ subfolders. A file that another file includes is checked as
// part of the scenes including it (its references may name their templates); every other file is
// checked as a scene of its own. An error in an included file is listed once. The platform
// settings (settings.json), when there, are checked as the game reads them at start.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/content/content_error.h"

namespace sky {

class ComponentRegistry;

struct ContentCheck {
  std::vector<ContentError> errors;  // sorted by file and position, without repeats
  std::vector<std::string> files;    // every file looked at (build list, scenes, includes)
  int scenes = 0;                    // files checked as scenes
  bool clean() const { return errors.empty(); }
};

// The scene that must come first in the build list (build index 0).
inline constexpr std::string_view kFirstScene = "MainMenu";

ContentCheck check_content(const std::filesystem::path& content_dir,
                           const ComponentRegistry& registry);

// Prints every error as "file:line:col: message" and a one-line summary; 0 when clean, else 1.
int print_content_check(const ContentCheck& check, std::ostream& out);

// check_content and print_content_check.
int validate_content_dir(const std::filesystem::path& content_dir,
                         const ComponentRegistry& registry, std::ostream& out);

}  // namespace sky
