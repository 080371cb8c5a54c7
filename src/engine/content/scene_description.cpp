// Reading the shape of scene and template files. Index:
//   object tree helpers — paths, lookups and name indexes on descriptions
//   objects             — one authored object or instance entry, and its children
//   files               — a scene file, its templates and its includes

#include "engine/content/scene_description.h"

#include <algorithm>

#include "engine/content/instance_expander.h"
#include "engine/content/value_reader.h"

namespace sky {

// --- object tree helpers ---------------------------------------------------------------------

std::string ObjectDesc::path() const {
  // Written top down into one string: the cost of a path is its length, not its depth squared.
  std::vector<const ObjectDesc*> chain;
  // Each name counts one more for the '/' or '#' in front of it: "#Enemy/Gun" is 5 + 1 + 3 + 1 =
  // 10 characters.
  size_t length = 0;
  for (const ObjectDesc* o = this; o; o = o->parent) {
    chain.push_back(o);
    length += o->name.size() + 1;
  }
  std::string out;
  out.reserve(length);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    // Only the topmost name can get the '#'. The flag is read from this object, which works
    // because children are read with their parent's is_template.
    out += it == chain.rbegin() ? (is_template ? '#' : '/') : '/';
    out += (*it)->name;
  }
  return out;
}

const ObjectDesc* ObjectDesc::child(std::string_view n) const {
  // Siblings that share a name are all in `children`, but the index holds the first of them, so
  // that is the one found here.
  const auto it = children_by_name.find(n);
  return it == children_by_name.end() ? nullptr : it->second;
}

ObjectDesc* ObjectDesc::child(std::string_view n) {
  const auto it = children_by_name.find(n);
  return it == children_by_name.end() ? nullptr : it->second;
}

std::vector<std::string> ObjectDesc::child_names() const {
  std::vector<std::string> out;
  for (const auto& c : children) out.push_back(c->name);
  return out;
}

const ObjectDesc& ObjectDesc::root() const {
  const ObjectDesc* o = this;
  while (o->parent) o = o->parent;
  return *o;
}

const ObjectDesc* SceneDescription::find_template(std::string_view n) const {
  const auto it = templates_by_name.find(n);
  return it == templates_by_name.end() ? nullptr : it->second;
}

const ObjectDesc* SceneDescription::find_object(std::string_view n) const {
  const auto it = objects_by_name.find(n);
  return it == objects_by_name.end() ? nullptr : it->second;
}

const ObjectDesc* index_name(NameIndex& index, ObjectDesc& o) {
  // Unnamed objects stay out of the index, so several of them are not reported as duplicates of
  // each other on top of the error for the missing name.
  if (o.name.empty()) return nullptr;
  // The key is a view of o.name, so an indexed object must neither be renamed nor destroyed while
  // the index is in use. emplace leaves an existing entry alone, which is what keeps the first
  // object of a name.
  const auto [it, added] = index.emplace(o.name, &o);
  return added ? nullptr : it->second;
}

ContentError duplicate_name(const ObjectDesc& o, const ObjectDesc& first,
                            const std::string& where) {
  // Within one file the line number is enough; across files the first object's path goes in front,
  // as in "(first at enemies.json:12)".
  const bool same_file = o.file == first.file;
  return {o.file->path, o.pos,
          "duplicate object name '" + o.name + "' " + where + " (first at " +
              (same_file ? "line " : first.file->path + ":") + std::to_string(first.pos.line) +
              ")"};
}

namespace {

using Reader = ValueReader;

// --- objects ---------------------------------------------------------------------------------

const std::vector<std::string> kObjectKeys = {"name",     "tag",   "active",     "position",
                                              "rotation", "scale", "components", "children"};

// These names would clash with the path syntax: '/' separates names, while '.' and '..' are steps
// of a relative path.
bool valid_name(std::string_view n) {
  return !n.empty() && n != "." && n != ".." && n.find('/') == std::string_view::npos;
}

// Indexes `list` by name and reports objects that share a name with an earlier one: a path must
// name one object. `where` says where the list is, for the message (made only for one).
template <class Where>
void index_names(const std::vector<std::unique_ptr<ObjectDesc>>& list, NameIndex& index,
                 const Where& where, std::vector<ContentError>& errors) {
  index.reserve(list.size());
  for (const auto& o : list)
    if (const ObjectDesc* first = index_name(index, *o))
      errors.push_back(duplicate_name(*o, *first, where()));
}

std::unique_ptr<ObjectDesc> read_object(Reader& r, const JsonNode& n, ObjectDesc* parent,
                                        bool is_template);

void read_components(Reader& r, const JsonNode& list, ObjectDesc& o) {
  for (const JsonNode* c : r.objects(list, "'components'")) {
    ComponentDesc d;
    d.file = &r.file();
    d.pos = c->pos;
    // Points into the JSON tree of the file, which the description's `files` keep alive; the
    // component's fields are read from it later.
    d.json = c;
    const JsonMember* type = c->find("type");
    if (!type) {
      r.error(c->pos, "a component needs a 'type'");
      // A component without a readable type is dropped after its error, and reading goes on so
      // that one pass reports the problems of the other components as well.
      continue;
    }
    d.type_pos = type->value.pos;
    if (!r.text(type->value, d.type, "a component's 'type'")) continue;
    if (const JsonMember* en = c->find("enabled")) r.boolean(en->value, d.enabled, "'enabled'");
    o.components.push_back(std::move(d));
  }
}

std::unique_ptr<ObjectDesc> new_object(Reader& r, const JsonNode& n, ObjectDesc* parent,
                                       bool is_template) {
  auto o = std::make_unique<ObjectDesc>();
  o->file = &r.file();
  o->pos = n.pos;
  o->parent = parent;
  // A parent at level 3 gives its children level 4; read_children compares this number with the
  // limit before it goes deeper.
  o->depth = parent ? parent->depth + 1 : 1;
  o->is_template = is_template;
  return o;
}

void read_name(Reader& r, const JsonMember& m, ObjectDesc& o) {
  // The name is stored before it is judged, so the message can quote it. Text that could not be
  // read has its own failure and skips this check.
  if (r.text(m.value, o.name, "'name'") && !valid_name(o.name))
    r.error(m.value.pos, "object name '" + o.name + "' must not be empty, '.', '..' or hold a '/'");
}

// The entries of "children", each an object or an instance; `index` says whether to index their
// names now (an instance's extra children are indexed once its template's are in front of them).
void read_children(Reader& r, const JsonNode& list, ObjectDesc& o, bool index) {
  const std::vector<const JsonNode*> children = r.objects(list, "'children'");
  // Reading, building and taking down objects go one call per level; the limit keeps that
  // well within a loading thread's stack.
  if (!children.empty() && o.depth >= kMaxObjectDepth) {
    r.error(children[0]->pos, "objects nest deeper than " + std::to_string(kMaxObjectDepth) +
                                  " levels here (through 'children'), the most a scene may hold");
    return;
  }
  // The new object gets its parent pointer before its own children are read, so paths in messages
  // from deeper levels are complete.
  for (const JsonNode* c : children) o.children.push_back(read_object(r, *c, &o, o.is_template));
  if (!index) return;
  index_names(
      o.children, o.children_by_name, [&] { return "under '" + o.path() + "'"; }, r.errors());
}

const std::vector<std::string> kInstanceKeys = {"instance", "name",  "tag", "active",  "position",
                                                "rotation", "scale", "set", "children"};

// "#Name" in "instance": the template's name, or "" after reporting what is wrong.
std::string template_name(Reader& r, const JsonNode& v) {
  std::string text;
  if (!r.text(v, text, "'instance'")) return {};
  // The size test turns away a bare "#", which has no name after it, and also keeps text[0] from
  // being read on an empty string.
  if (text.size() < 2 || text[0] != '#') {
    r.error(v.pos, "'instance' names a template as '#Name', got '" + text + "'");
    return {};
  }
  if (text.find('/') != std::string::npos) {
    r.error(v.pos, "'instance' names a whole template ('" + text.substr(0, text.find('/')) +
                       "'), not a part of one");
    return {};
  }
  // "#Enemy" becomes "Enemy", the form in which templates are indexed.
  return text.substr(1);
}

// An instance entry: its own keys now, the copy of its template once every file is read.
std::unique_ptr<ObjectDesc> read_instance(Reader& r, const JsonNode& n, const JsonMember& instance,
                                          ObjectDesc* parent, bool is_template) {
  auto o = new_object(r, n, parent, is_template);
  auto e = std::make_unique<InstanceEntry>();
  for (const JsonMember& m : n.members) {
    // This key would be valid on a plain object, so it gets a message that points to 'set' instead
    // of the one for unknown keys.
    if (m.key == "components")
      r.error(m.key_pos,
              "an instance takes no 'components' of its own: give its parts' values in 'set'");
    else if (std::find(kInstanceKeys.begin(), kInstanceKeys.end(), m.key) == kInstanceKeys.end())
      r.error(m.key_pos,
              "unknown key '" + m.key + "' in an instance" + did_you_mean(m.key, kInstanceKeys));
  }
  e->template_pos = instance.value.pos;
  // If the template name is bad this is empty, and an entry without its own "name" then stays
  // unnamed too, which index_name() passes over.
  e->template_name = template_name(r, instance.value);
  // The root of the copy keeps the template root's name, which is the template's.
  if (const JsonMember* m = n.find("name"))
    read_name(r, *m, *o);
  else
    o->name = e->template_name;
  // Values are read into these locals first and stored only when the read succeeds. An absent or
  // malformed key therefore leaves its optional empty, which keeps "not given" apart from "given
  // with the default value", such as an explicit active: true.
  std::string tag;
  bool active = true;
  glm::vec3 v{0.0f};
  if (const JsonMember* m = n.find("tag"); m && r.text(m->value, tag, "'tag'")) e->tag = tag;
  if (const JsonMember* m = n.find("active"); m && r.boolean(m->value, active, "'active'"))
    e->active = active;
  if (const JsonMember* m = n.find("position"); m && r.vec3(m->value, v, "'position'"))
    e->position = v;
  if (const JsonMember* m = n.find("rotation"); m && r.vec3(m->value, v, "'rotation'"))
    e->rotation = v;
  if (const JsonMember* m = n.find("scale"); m && r.vec3(m->value, v, "'scale'", true))
    e->scale = v;
  if (const JsonMember* m = n.find("set"); m && r.object(m->value, "'set'")) e->set = &m->value;
  o->instance = std::move(e);
  if (const JsonMember* m = n.find("children")) read_children(r, m->value, *o, false);
  return o;
}

std::unique_ptr<ObjectDesc> read_object(Reader& r, const JsonNode& n, ObjectDesc* parent,
                                        bool is_template) {
  // The mere presence of "instance" decides the kind of entry, even if its value is malformed; the
  // entry is then checked against the instance keys, not the object keys.
  if (const JsonMember* instance = n.find("instance"))
    return read_instance(r, n, *instance, parent, is_template);
  auto o = new_object(r, n, parent, is_template);
  r.check_keys(n, kObjectKeys, "an object");
  if (const JsonMember* m = n.find("name"))
    read_name(r, *m, *o);
  else
    r.error(n.pos, "an object needs a 'name'");
  if (const JsonMember* m = n.find("tag")) r.text(m->value, o->tag, "'tag'");
  if (const JsonMember* m = n.find("active")) r.boolean(m->value, o->active, "'active'");
  if (const JsonMember* m = n.find("position")) r.vec3(m->value, o->position, "'position'");
  if (const JsonMember* m = n.find("rotation")) r.vec3(m->value, o->rotation, "'rotation'");
  if (const JsonMember* m = n.find("scale")) r.vec3(m->value, o->scale, "'scale'", true);
  if (const JsonMember* m = n.find("components")) read_components(r, m->value, *o);
  if (const JsonMember* m = n.find("children")) read_children(r, m->value, *o, true);
  return o;
}

// --- files -----------------------------------------------------------------------------------

const std::vector<std::string> kSceneKeys = {"include", "templates", "objects"};

// Reads the scene file and, depth first, the files it includes, all into one description. add()
// and includes() call each other: `stack_` holds the files being read at the moment, outermost
// first, and `done_` the included files already taken up, so one tells cycles and the other
// repeats.
class FileReader {
 public:
  FileReader(SceneDescription& scene, std::vector<ContentError>& errors)
      : scene_(scene), errors_(errors) {}

  // `canonical` identifies the file for include cycles (empty for a scene given as text).
  void add(std::unique_ptr<SceneFile> owned, const std::filesystem::path& dir,
           const std::filesystem::path& canonical, bool is_scene) {
    // Taken before the pointer moves into `files`. The SceneFile itself stays where it is on the
    // heap, so this reference, and the JSON pointers kept by objects and components, survive
    // growth of that vector.
    SceneFile& file = *owned;
    scene_.files.push_back(std::move(owned));
    // Pushed before the includes are read, so that a file that includes itself is found on the
    // stack.
    stack_.push_back({canonical, file.path});
    Reader r(file, errors_);
    const JsonNode& root = file.root;
    if (root.type != JsonNode::Type::object) {
      r.error(root.pos, "a scene file holds one JSON object, got " + std::string(root.describe()));
    } else {
      r.check_keys(root, kSceneKeys, is_scene ? "a scene file" : "an included file");
      // Includes come first, so their templates stand ahead of this file's own in `templates`.
      // When both define the same name, the included one is indexed and the duplicate is reported
      // at the including file.
      if (const JsonMember* m = root.find("include")) includes(r, m->value, dir);
      if (const JsonMember* m = root.find("templates")) {
        for (const JsonNode* t : r.objects(m->value, "'templates'"))
          scene_.templates.push_back(read_object(r, *t, nullptr, true));
      }
      if (const JsonMember* m = root.find("objects")) {
        if (!is_scene) {
          r.error(m->key_pos, "an included file holds only templates and includes, not 'objects'");
        } else {
          for (const JsonNode* o : r.objects(m->value, "'objects'"))
            scene_.objects.push_back(read_object(r, *o, nullptr, false));
        }
      }
    }
    // Matches the push above; the function has no early return, so a malformed root also gets
    // here.
    stack_.pop_back();
  }

 private:
  struct Open {
    std::filesystem::path canonical;
    std::string label;
  };

  // Include paths are relative to the including file's folder; a file included twice (by two
  // included files, say) is read once.
  void includes(Reader& r, const JsonNode& list, const std::filesystem::path& dir) {
    if (list.type != JsonNode::Type::array) {
      r.error(list.pos,
              "'include' must be an array of file paths, got " + std::string(list.describe()));
      return;
    }
    for (const JsonNode& item : list.items) {
      std::string rel;
      if (!r.text(item, rel, "each entry of 'include'")) continue;
      // An absolute entry replaces `dir` under the rules of operator/. Normalizing folds
      // "levels/../shared/a.json" to "shared/a.json" by text alone.
      const std::filesystem::path path = (dir / rel).lexically_normal();
      const std::filesystem::path canonical = file_identity(path);
      // This has to come before the `done_` test: an included file still being read is in both
      // lists, and the other order would skip a cycle silently.
      if (auto it = std::find_if(stack_.begin(), stack_.end(),
                                 [&](const Open& o) { return o.canonical == canonical; });
          it != stack_.end()) {
        std::string chain;
        // Lists the files from the repeated one on: if a includes b and b includes a, the text is
        // "a -> b -> a".
        for (; it != stack_.end(); ++it) chain += it->label + " -> ";
        r.error(item.pos, "include cycle: " + chain + path.string());
        continue;
      }
      if (std::find(done_.begin(), done_.end(), canonical) != done_.end()) continue;
      // The stack counts the scene file as well. With 32 files open the next would be level 33, so
      // it is refused before it is read.
      if (stack_.size() >= static_cast<size_t>(kMaxIncludeDepth)) {
        r.error(item.pos, "includes nest deeper than " + std::to_string(kMaxIncludeDepth) +
                              " files here, the most a scene may hold");
        continue;
      }
      // Recorded before the read, so a file that is missing or does not parse is reported at its
      // first include and not again at later ones.
      done_.push_back(canonical);
      std::string text;
      if (const FileProblem problem = read_content_file(path, text)) {
        const bool unreadable = problem.kind == FileProblem::Kind::unreadable;
        r.error(item.pos, unreadable
                              ? "cannot read included file '" + path.string() + "'" +
                                    (problem.what.empty() ? "" : " (" + problem.what + ")")
                              : "included file '" + path.string() + "' is " + problem.text());
        continue;
      }
      std::optional<JsonNode> root = parse_json(text, path.string(), errors_);
      if (!root) continue;
      auto file = std::make_unique<SceneFile>(SceneFile{path.string(), std::move(*root)});
      // The folder passed on is the included file's own, so its includes are found relative to it
      // and not to the scene.
      add(std::move(file), path.parent_path(), canonical, false);
    }
  }

  SceneDescription& scene_;
  std::vector<ContentError>& errors_;
  std::vector<Open> stack_;
  std::vector<std::filesystem::path> done_;
};

std::unique_ptr<SceneDescription> read_description(std::unique_ptr<SceneFile> file,
                                                   const std::filesystem::path& dir,
                                                   const std::filesystem::path& canonical,
                                                   std::vector<ContentError>& errors) {
  auto scene = std::make_unique<SceneDescription>();
  // "levels/Forest.json" gives the name "Forest"; only the last extension is cut off.
  scene->name = std::filesystem::path(file->path).stem().string();
  FileReader reader(*scene, errors);
  // Indexing waits until every file is read, since duplicates may come from different files and
  // the earliest in reading order must win. Instances are expanded last, with both indexes filled.
  reader.add(std::move(file), dir, canonical, true);
  index_names(
      scene->objects, scene->objects_by_name, [] { return "at the top of the scene"; }, errors);
  index_names(
      scene->templates, scene->templates_by_name, [] { return "among the templates"; }, errors);
  expand_instances(*scene, errors);
  return scene;
}

}  // namespace

std::unique_ptr<SceneDescription> read_scene_description(const std::filesystem::path& file,
                                                         std::vector<ContentError>& errors) {
  // Only a failure of the outermost file gives null. Problems in included files are added to
  // `errors` while the description is still returned, so callers must look at both.
  std::optional<JsonNode> root = read_json_file(file, errors);
  if (!root) return nullptr;
  return read_description(std::make_unique<SceneFile>(SceneFile{file.string(), std::move(*root)}),
                          file.parent_path(), file_identity(file), errors);
}

std::unique_ptr<SceneDescription> read_scene_description_text(std::string_view text,
                                                              const std::string& label,
                                                              const std::filesystem::path& base_dir,
                                                              std::vector<ContentError>& errors) {
  std::optional<JsonNode> root = parse_json(text, label, errors);
  if (!root) return nullptr;
  // The label is also used as the file's path, so the scene's name is the label's stem.
  return read_description(std::make_unique<SceneFile>(SceneFile{label, std::move(*root)}), base_dir,
                          {}, errors);
}

}  // namespace sky
