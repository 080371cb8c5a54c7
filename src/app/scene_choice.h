#pragma once
// How the runner names a scene, on its command line and in input scripts: a build index ("1"),
// a scene name of the build list ("MainMenu"), or a scene file ("my/test.json"), tried in that
// order, so that a name of the list wins over a file of the same name.

#include <string>

namespace sky {
class SceneManager;
}

namespace skylance_app {

// Empty when `scene` names a scene the manager can load, else why not, naming the build list
// file `build_file`: "no scene named 'X' in content/build.json (listed: MainMenu, ...)".
std::string check_scene(const sky::SceneManager& scenes, const std::string& scene,
                        const std::string& build_file);

// Loads a scene that check_scene accepted; false when it is refused (its errors are logged).
bool load_named_scene(sky::SceneManager& scenes, const std::string& scene);

}  // namespace skylance_app
