#pragma once
// `skylance validate [DIR]`: checks a content folder without running it.
//
// Reads DIR/build.json (the build list, {"scenes": [{"name": ..., "file": ...}, ...]}; build
// index 0 must be the scene "MainMenu" and every listed file must exist), then every scene and
// template file (see engine/content/content_check.h for which files), with every engine and game
// component type known. Prints each problem as "file:line:col: message", then a summary line
// ("checked 4 files (2 scenes): no errors"). Returns 0 when the content is clean, 1 otherwise.

#include <filesystem>
#include <ostream>

namespace skylance_app {

int validate_content(const std::filesystem::path& dir, std::ostream& out);

}  // namespace skylance_app
