/*
 * Resolves the text that names a scene, first to check it and then to load it. check_scene
 * explains a refusal, and load_named_scene repeats the same order of tests, so the two must change
 * together or a scene could be checked as one thing and loaded as another.
 */
#include "app/scene_choice.h"

#include <filesystem>

#include "engine/content/scene_manager.h"

namespace skylance_app {

namespace {

bool all_digits(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// Nine digits always fit an int; a longer index is past any build list.
bool is_build_index(const std::string& s) {
  return all_digits(s) && s.size() <= 9;
}

std::string listed_names(const sky::SceneManager& scenes) {
  std::string out;
  for (const sky::BuildEntry& e : scenes.build_list()) out += (out.empty() ? "" : ", ") + e.name;
  return out.empty() ? "none" : out;
}

// The last test lets an existing file without ".json" or a slash in its name count as a file too.
bool looks_like_file(const std::string& scene) {
  return scene.ends_with(".json") || scene.find('/') != std::string::npos ||
         std::filesystem::exists(scene);
}

}  // namespace

std::string check_scene(const sky::SceneManager& scenes, const std::string& scene,
                        const std::string& build_file) {
  if (scenes.build_index_of(scene) >= 0) return {};
  if (all_digits(scene)) {
    const size_t count = scenes.build_list().size();
    // The length test comes first so that std::stoul never sees a number too large for it. With
    // three scenes, "2" passes and "3" is refused.
    if (!is_build_index(scene) || std::stoul(scene) >= count)
      return "no build index " + scene + " in " + build_file + " (" + std::to_string(count) +
             " scenes)";
    return {};
  }
  if (looks_like_file(scene)) {
    // A folder can get this far, by its slash or by existing, and is refused here.
    if (!std::filesystem::is_regular_file(scene)) return "no scene file '" + scene + "'";
    return {};
  }
  return "no scene named '" + scene + "' in " + build_file + " (listed: " + listed_names(scenes) +
         ")";
}

bool load_named_scene(sky::SceneManager& scenes, const std::string& scene) {
  if (scenes.build_index_of(scene) >= 0) return scenes.load(scene);
  if (is_build_index(scene)) return scenes.load(std::stoi(scene));
  return scenes.load_file(scene);
}

}  // namespace skylance_app
