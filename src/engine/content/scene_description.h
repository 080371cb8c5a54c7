#pragma once
// A scene as its files describe it, before anything exists in a world: the object trees of the
// scene and of its templates (its own and those of the files it includes), each object with its
// placement and its components. Reading checks the shape of the files; the loader then fills
// the components' fields (loader.h) and builds the whole into a world.

#include <filesystem>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/content/json_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace sky {

// How deep objects may nest through "children" (a top-level object or template is level 1).
inline constexpr int kMaxObjectDepth = 100;
// How deep includes may nest (the scene file is level 1, the files it includes level 2).
inline constexpr int kMaxIncludeDepth = 32;

// One parsed file of the scene: the scene file itself or a file it includes.
struct SceneFile {
  std::string path;  // as shown in messages
  JsonNode root;
};

struct ObjectDesc;
// Objects by name among siblings (the keys are the objects' own names, which stay put).
using NameIndex = std::unordered_map<std::string_view, ObjectDesc*>;

// Values for a component's fields that an instance's "set" gives it, over those of its entry.
struct FieldLayer {
  const JsonNode* json = nullptr;  // the fields object of the "set"
  const SceneFile* file = nullptr;
  // How many copies lie between the object the "set" was written for and this component's
  // object: 0 when it was written for this very copy.
  int depth = 0;
  const JsonNode* set = nullptr;  // the "set" it belongs to
};

struct ComponentDesc {
  std::string type;  // registered type name
  const SceneFile* file = nullptr;
  SourcePos pos;       // of the component's "{"
  SourcePos type_pos;  // of its type name
  const JsonNode* json = nullptr;
  bool enabled = true;
  // A component of a copy made by an instance is filled from its template's entry (`json`,
  // written `depth` copies away) under the values of every "set" on the way, nearest first.
  int depth = 0;
  std::vector<FieldLayer> overrides;
  ComponentDesc* origin = nullptr;        // the component this one copies
  std::vector<std::string> failed_rules;  // fields whose rule failed when it was filled
  // Made from the registry and filled from `json` by the loader; moved into the world by build.
  std::unique_ptr<Component> instance;
  Handle built{};
};

// An object entry that is an instance of a template, as written; expanded into a copy of the
// template once every file of the scene is read (instance_expander.h).
struct InstanceEntry {
  std::string template_name;  // without the '#'; empty when not given well
  SourcePos template_pos;     // of the "instance" value
  std::optional<std::string> tag;
  std::optional<bool> active;
  std::optional<glm::vec3> position, rotation, scale;
  const JsonNode* set = nullptr;
  bool expanded = false;
};

struct ObjectDesc {
  std::string name;
  std::string tag = "Untagged";
  bool active = true;
  glm::vec3 position{0.0f};  // local, under the parent
  glm::vec3 rotation{0.0f};  // local Euler angles, degrees
  glm::vec3 scale{1.0f};     // local
  const SceneFile* file = nullptr;
  SourcePos pos;  // of the object's "{"
  bool is_template = false;
  ObjectDesc* parent = nullptr;
  int depth = 1;  // 1 at the top of the scene or of a template
  std::vector<std::unique_ptr<ObjectDesc>> children;
  NameIndex children_by_name;  // the first child of each name
  std::vector<ComponentDesc> components;
  // An instance entry: until expanded, `children` holds only the extra children it lists.
  std::unique_ptr<InstanceEntry> instance;
  // Objects made by an instance: the object each copies (in the template, or in a copy inside
  // it) and the root of the copy it belongs to.
  ObjectDesc* origin = nullptr;
  ObjectDesc* instance_root = nullptr;
  bool filled = false;  // its components are filled (the loader fills an origin first)
  Handle built{};

  // "/Canvas/Panel" for scene objects, "#Enemy/Gun" inside templates: the reference syntax.
  std::string path() const;
  const ObjectDesc* child(std::string_view name) const;
  ObjectDesc* child(std::string_view name);
  std::vector<std::string> child_names() const;
  const ObjectDesc& root() const;
};

struct SceneDescription {
  std::string name;                               // the file stem unless the build list names it
  std::vector<std::unique_ptr<SceneFile>> files;  // [0] is the scene file
  std::vector<std::unique_ptr<ObjectDesc>> templates;  // the scene's and its includes'
  std::vector<std::unique_ptr<ObjectDesc>> objects;    // the scene's top-level objects
  NameIndex templates_by_name, objects_by_name;        // the first of each name

  const ObjectDesc* find_template(std::string_view name) const;
  const ObjectDesc* find_object(std::string_view name) const;
  // Every object, parents before children: templates first, then the scene's objects.
  template <class Fn>
  void for_each_object(Fn&& fn) {
    for (const auto& t : templates) visit(*t, fn);
    for (const auto& o : objects) visit(*o, fn);
  }

 private:
  template <class Fn>
  static void visit(ObjectDesc& o, Fn& fn) {
    fn(o);
    for (const auto& c : o.children) visit(*c, fn);
  }
};

// Indexes `o` by its name; when the name is taken, returns the object that holds it.
const ObjectDesc* index_name(NameIndex& index, ObjectDesc& o);
// "duplicate object name 'X' <where> (first at line 3)", at `o`.
ContentError duplicate_name(const ObjectDesc& o, const ObjectDesc& first, const std::string& where);

// Reads a scene file and every file it includes and checks their shape: keys, value types of
// the object keys, names, duplicate names, includes; then expands its instances. Fields of
// components are not looked at here. Returns null when a file cannot be read or parsed; otherwise
// the description, which is only usable when no error was added.
std::unique_ptr<SceneDescription> read_scene_description(const std::filesystem::path& file,
                                                         std::vector<ContentError>& errors);
// The same for a scene given as text; `label` names it in messages and includes are found
// relative to `base_dir`.
std::unique_ptr<SceneDescription> read_scene_description_text(std::string_view text,
                                                              const std::string& label,
                                                              const std::filesystem::path& base_dir,
                                                              std::vector<ContentError>& errors);

}  // namespace sky
