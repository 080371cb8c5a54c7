/*
 * Gathers the .json files under a content folder's scenes and templates, parses each one and walks
 * its tree, adding an error for a clip name that find_recipe does not know. A clip counts only in
 * an item of a "sounds" array or in a node of type AudioSource; elsewhere the key is passed over.
 * The walk carries the nearest object name down, so that the message can say which sound is meant.
 */
#include "app/sound_check.h"

#include <algorithm>
#include <string>

#include "app/sound_recipes.h"
#include "engine/content/json_source.h"

namespace skylance_app {

namespace fs = std::filesystem;

namespace {

// The name a clip plays under: the cue's "Name" beside it, else the nearest named object's.
std::string cue_name(const sky::JsonNode& holder, const std::string& object) {
  if (const sky::JsonMember* name = holder.find("Name");
      name && name->value.type == sky::JsonNode::Type::text)
    return name->value.text;
  return object.empty() ? "(unnamed)" : object;
}

// Walks the tree for AudioSource components and AudioManager cues, with an explicit stack since
// content files may nest deeply.
void check_tree(const sky::JsonNode& root, const std::string& file,
                std::vector<sky::ContentError>& errors) {
  struct Visit {
    const sky::JsonNode* node;
    std::string object;  // the nearest enclosing "name"
    bool cue = false;    // an item of an AudioManager's "sounds"
  };
  std::vector<Visit> stack{{&root, "", false}};
  while (!stack.empty()) {
    // Moved out before the pop, because the pushes below may reallocate the stack and a reference
    // into it would dangle.
    const Visit v = std::move(stack.back());
    stack.pop_back();
    std::string object = v.object;
    if (const sky::JsonMember* name = v.node->find("name");
        name && name->value.type == sky::JsonNode::Type::text)
      object = name->value.text;
    const sky::JsonMember* type = v.node->find("type");
    const bool source = type && type->value.text == "AudioSource";
    if (const sky::JsonMember* clip = v.node->find("clip");
        (v.cue || source) && clip && clip->value.type == sky::JsonNode::Type::text &&
        !find_recipe(clip->value.text))
      errors.push_back({file, clip->value.pos,
                        "cue '" + cue_name(*v.node, object) +
                            "': no sound recipe makes the clip '" + clip->value.text +
                            "' (see docs/frontend.md, Sound)"});
    // The cue mark goes only to the direct items of a "sounds" array; what is nested deeper in an
    // item must be an AudioSource to count. The last child pushed is visited first, so errors do
    // not come in document order.
    for (const sky::JsonMember& m : v.node->members)
      if (m.key == "sounds" && m.value.type == sky::JsonNode::Type::array)
        for (const sky::JsonNode& item : m.value.items) stack.push_back({&item, object, true});
      else
        stack.push_back({&m.value, object, false});
    for (const sky::JsonNode& item : v.node->items) stack.push_back({&item, object, false});
  }
}

}  // namespace

void check_sound_clips(const fs::path& dir, std::vector<sky::ContentError>& errors) {
  std::error_code ec;
  std::vector<fs::path> files;
  for (const char* sub : {"scenes", "templates"}) {
    if (!fs::is_directory(dir / sub, ec)) continue;
    for (const auto& f : fs::recursive_directory_iterator(dir / sub, ec))
      if (f.is_regular_file() && f.path().extension() == ".json") files.push_back(f.path());
  }
  // Directory iteration has no set order; sorting gives the files, and so their errors, the same
  // order on each run.
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    std::vector<sky::ContentError> ignored;  // the content check reports these
    const std::optional<sky::JsonNode> root = sky::read_json_file(f, ignored);
    if (root) check_tree(*root, f.string(), errors);
  }
}

}  // namespace skylance_app
