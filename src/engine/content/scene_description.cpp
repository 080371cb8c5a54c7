// Reading the shape of scene and template files. Index:
//   object tree helpers — paths and lookups on descriptions
//   value readers       — vectors, booleans, texts of the object keys, with their messages
//   objects             — one authored object and its children
//   files               — a scene file, its templates and its includes

#include "engine/content/scene_description.h"

#include <algorithm>

namespace sky {

// --- object tree helpers ---------------------------------------------------------------------

std::string ObjectDesc::path() const {
  // Written top down into one string: the cost of a path is its length, not its depth squared.
  std::vector<const ObjectDesc*> chain;
  // Each name brings one leading separator, so the sum is the exact final size: for
  // '/Canvas/Panel' it is 7 + 6 = 13, and the string is allocated once.
  size_t length = 0;
  for (const ObjectDesc* o = this; o; o = o->parent) {
    chain.push_back(o);
    length += o->name.size() + 1;
  }
  std::string out;
  out.reserve(length);
  // The chain runs from this object up to its top, so it is walked backwards. Just the first name
  // written can get '#'. The flag is read from this object, not from the top one, which works
  // because read_object hands the same is_template down a whole tree.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    out += it == chain.rbegin() ? (is_template ? '#' : '/') : '/';
    out += (*it)->name;
  }
  return out;
}

// Looks among direct children and gives null when there is none. Among children that share a name
// it finds the first in file order, and a child without a name is not in the index, so it cannot
// be found here.
const ObjectDesc* ObjectDesc::child(std::string_view n) const {
  const auto it = children_by_name.find(n);
  return it == children_by_name.end() ? nullptr : it->second;
}

// Taken from the list rather than the index, so the names come in file order, with repeated and
// empty ones included.
std::vector<std::string> ObjectDesc::child_names() const {
  std::vector<std::string> out;
  for (const auto& c : children) out.push_back(c->name);
  return out;
}

// Climbs the parent links; an object at the top of the scene or of a template returns itself.
const ObjectDesc& ObjectDesc::root() const {
  const ObjectDesc* o = this;
  while (o->parent) o = o->parent;
  return *o;
}

// `n` is the bare name, without the '#' of the reference syntax. The index is filled after all
// files have been read, so until then this finds nothing.
const ObjectDesc* SceneDescription::find_template(std::string_view n) const {
  const auto it = templates_by_name.find(n);
  return it == templates_by_name.end() ? nullptr : it->second;
}

const ObjectDesc* SceneDescription::find_object(std::string_view n) const {
  const auto it = objects_by_name.find(n);
  return it == objects_by_name.end() ? nullptr : it->second;
}

namespace {

// --- value readers ---------------------------------------------------------------------------

class Reader {
 public:
  // Keeps references to both, so the file and the error list must outlive the reader.
  // FileReader::add makes one per file, which is how each message gets the path of the right file.
  Reader(const SceneFile& file, std::vector<ContentError>& errors) : file_(file), errors_(errors) {}

  void error(SourcePos pos, std::string message) {
    errors_.push_back({file_.path, pos, std::move(message)});
  }

  // Reports every key of `obj` that is not in `allowed`, with the nearest allowed key.
  void check_keys(const JsonNode& obj, const std::vector<std::string>& allowed,
                  std::string_view where) {
    for (const JsonMember& m : obj.members) {
      // A key that is not allowed is reported and reading goes on, so one pass can collect several
      // mistakes from the same object.
      if (std::find(allowed.begin(), allowed.end(), m.key) != allowed.end()) continue;
      error(m.key_pos,
            "unknown key '" + m.key + "' in " + std::string(where) + did_you_mean(m.key, allowed));
    }
  }

  // On a wrong type `out` keeps its old value, so a bad 'tag' leaves the default of ObjectDesc in
  // place. The result tells callers whether they may go on to use or check the text.
  bool text(const JsonNode& n, std::string& out, std::string_view what) {
    if (n.type != JsonNode::Type::text) {
      error(n.pos, std::string(what) + " must be text, got " + std::string(n.describe()));
      return false;
    }
    out = n.text;
    return true;
  }

  // Like text(), leaves `out` as it was on a wrong type, but returns nothing because callers carry
  // on with the default either way.
  void boolean(const JsonNode& n, bool& out, std::string_view what) {
    if (n.type != JsonNode::Type::boolean) {
      error(n.pos, std::string(what) + " must be true or false, got " + std::string(n.describe()));
      return;
    }
    out = n.boolean;
  }

  // [x, y, z]; `allow_number` also takes one number for all three (a uniform scale).
  void vec3(const JsonNode& n, glm::vec3& out, std::string_view what, bool allow_number = false) {
    // With 'scale' a value of 2 becomes (2, 2, 2). The range is checked before the cast, since a
    // double beyond what a float can hold must not be converted.
    if (allow_number && n.is_number()) {
      if (!n.fits_float()) return error(n.pos, std::string(what) + " holds a number out of range");
      out = glm::vec3(static_cast<float>(n.real));
      return;
    }
    // Exactly three items, all numbers; the size and the item types are tested together so that a
    // wrong array gives one message.
    const bool ok = n.type == JsonNode::Type::array && n.items.size() == 3 &&
                    std::all_of(n.items.begin(), n.items.end(),
                                [](const JsonNode& i) { return i.is_number(); });
    if (!ok) {
      error(n.pos, std::string(what) + " must be [x, y, z]" + (allow_number ? " or a number" : "") +
                       ", got " + n.describe_sized());
      return;
    }
    // All three numbers are checked before the first is written, so a bad one leaves the whole
    // vector at its default instead of half changed.
    for (const JsonNode& i : n.items) {
      if (i.fits_float()) continue;
      error(i.pos, std::string(what) + " holds a number out of range");
      return;
    }
    for (int i = 0; i < 3; ++i) out[i] = static_cast<float>(n.items[i].real);
  }

  // An array of objects: reports anything else and returns the objects.
  std::vector<const JsonNode*> objects(const JsonNode& n, std::string_view what) {
    // The pointers lead into the items of `n`, so they hold as long as that JSON tree is neither
    // changed nor moved. Entries of another type are reported and left out while the rest are
    // kept.
    std::vector<const JsonNode*> out;
    if (n.type != JsonNode::Type::array) {
      error(n.pos, std::string(what) + " must be an array, got " + std::string(n.describe()));
      return out;
    }
    for (const JsonNode& item : n.items) {
      if (item.type == JsonNode::Type::object) {
        out.push_back(&item);
      } else {
        error(item.pos, "each entry of " + std::string(what) + " must be an object, got " +
                            std::string(item.describe()));
      }
    }
    return out;
  }

  const SceneFile& file() const { return file_; }
  std::vector<ContentError>& errors() { return errors_; }

 private:
  const SceneFile& file_;
  std::vector<ContentError>& errors_;
};

// --- objects ---------------------------------------------------------------------------------

const std::vector<std::string> kObjectKeys = {"name",     "tag",   "active",     "position",
                                              "rotation", "scale", "components", "children"};

// Refuses the names that the reference syntax gives a meaning of their own: '.' and '..' are steps
// in a path and '/' separates its parts, so an object called 'A/B' could not be told from B inside
// A.
bool valid_name(std::string_view n) {
  return !n.empty() && n != "." && n != ".." && n.find('/') == std::string_view::npos;
}

// Indexes `list` by name and reports objects that share a name with an earlier one: a path must
// name one object. `where` says where the list is, for the message (made only for one).
template <class Where>
void index_names(const std::vector<std::unique_ptr<ObjectDesc>>& list, NameIndex& index,
                 const Where& where, std::vector<ContentError>& errors) {
  index.reserve(list.size());
  for (const auto& o : list) {
    // A missing, empty or non-text name was already reported by read_object; without this skip,
    // two nameless siblings would also be reported as duplicates of each other.
    if (o->name.empty()) continue;
    // emplace leaves an existing entry alone, so the first object keeps the name and `it` leads to
    // it for the message. The key is a view of the object's own name, which stays put because each
    // object is held by unique_ptr; renaming an indexed object would break the index.
    const auto [it, added] = index.emplace(o->name, o.get());
    if (added) continue;
    const ObjectDesc& first = *it->second;
    const bool same_file = o->file == first.file;
    errors.push_back({o->file->path, o->pos,
                      "duplicate object name '" + o->name + "' " + where() + " (first at " +
                          (same_file ? "line " : first.file->path + ":") +
                          std::to_string(first.pos.line) + ")"});
  }
}

std::unique_ptr<ObjectDesc> read_object(Reader& r, const JsonNode& n, ObjectDesc* parent,
                                        bool is_template);

// Reads what is common to all components and leaves their own fields in `json` for later. An entry
// without a usable 'type' is reported and dropped, as nothing could be made from it; a bad
// 'enabled' is reported but the component stays, enabled.
void read_components(Reader& r, const JsonNode& list, ObjectDesc& o) {
  for (const JsonNode* c : r.objects(list, "'components'")) {
    ComponentDesc d;
    d.file = &r.file();
    d.pos = c->pos;
    // Points into the parsed tree of the file, which the scene description owns through its
    // `files`, so the description must stay alive while this is used.
    d.json = c;
    const JsonMember* type = c->find("type");
    if (!type) {
      r.error(c->pos, "a component needs a 'type'");
      continue;
    }
    d.type_pos = type->value.pos;
    if (!r.text(type->value, d.type, "a component's 'type'")) continue;
    if (const JsonMember* en = c->find("enabled")) r.boolean(en->value, d.enabled, "'enabled'");
    o.components.push_back(std::move(d));
  }
}

// Builds one object and, through itself, everything below it. Mistakes are added to the errors and
// the object is still returned, never null, so a single run can report problems throughout the
// tree.
std::unique_ptr<ObjectDesc> read_object(Reader& r, const JsonNode& n, ObjectDesc* parent,
                                        bool is_template) {
  auto o = std::make_unique<ObjectDesc>();
  o->file = &r.file();
  o->pos = n.pos;
  // Set before the children are read: their depth is counted from this object, and path() climbs
  // these links when a duplicate name is reported. The pointer stays valid because the parent
  // lives on the heap and owns its children.
  o->parent = parent;
  o->depth = parent ? parent->depth + 1 : 1;
  o->is_template = is_template;
  r.check_keys(n, kObjectKeys, "an object");

  if (const JsonMember* m = n.find("name")) {
    // The name rules are checked only when the value was text, so a value of the wrong type gives
    // one message and not two.
    if (r.text(m->value, o->name, "'name'") && !valid_name(o->name))
      r.error(m->value.pos,
              "object name '" + o->name + "' must not be empty, '.', '..' or hold a '/'");
  } else {
    r.error(n.pos, "an object needs a 'name'");
  }
  if (const JsonMember* m = n.find("tag")) r.text(m->value, o->tag, "'tag'");
  if (const JsonMember* m = n.find("active")) r.boolean(m->value, o->active, "'active'");
  if (const JsonMember* m = n.find("position")) r.vec3(m->value, o->position, "'position'");
  if (const JsonMember* m = n.find("rotation")) r.vec3(m->value, o->rotation, "'rotation'");
  if (const JsonMember* m = n.find("scale")) r.vec3(m->value, o->scale, "'scale'", true);
  if (const JsonMember* m = n.find("components")) read_components(r, m->value, *o);
  if (const JsonMember* m = n.find("children")) {
    const std::vector<const JsonNode*> children = r.objects(m->value, "'children'");
    // Reading, building and taking down objects go one call per level; the limit keeps that
    // well within a loading thread's stack.
    if (!children.empty() && o->depth >= kMaxObjectDepth) {
      // An object at level 99 may have children, which are then at level 100; one at level 100 may
      // not. Its children are reported once, at the first of them, and are not read, which also
      // ends the recursion.
      r.error(children[0]->pos, "objects nest deeper than " + std::to_string(kMaxObjectDepth) +
                                    " levels here (through 'children'), the most a scene may hold");
      return o;
    }
    for (const JsonNode* c : children)
      o->children.push_back(read_object(r, *c, o.get(), is_template));
    // Indexed after the last child is in. The message part is a lambda so that the path is put
    // together only when a duplicate turns up.
    const ObjectDesc& self = *o;
    index_names(
        o->children, o->children_by_name, [&] { return "under '" + self.path() + "'"; },
        r.errors());
  }
  return o;
}

// --- files -----------------------------------------------------------------------------------

const std::vector<std::string> kSceneKeys = {"include", "templates", "objects"};

// Reads a scene file and its includes depth first: add() takes in one parsed file, and includes()
// finds, parses and adds the files it lists. One reader serves a whole scene, because its stack of
// open files and its list of files already taken must span all of them.
class FileReader {
 public:
  FileReader(SceneDescription& scene, std::vector<ContentError>& errors)
      : scene_(scene), errors_(errors) {}

  // `canonical` identifies the file for include cycles (empty for a scene given as text).
  void add(std::unique_ptr<SceneFile> owned, const std::filesystem::path& dir,
           const std::filesystem::path& canonical, bool is_scene) {
    // The reference stays good after the move: the SceneFile itself does not move on the heap,
    // even when includes make `files` grow. Objects and components keep pointers to it for the
    // same reason.
    SceneFile& file = *owned;
    // Pushed before the includes are followed, which puts the scene file at index 0.
    scene_.files.push_back(std::move(owned));
    // On the stack before the includes are read, so that a file that includes itself is caught.
    // There is no early return below; each entry is popped at the end.
    stack_.push_back({canonical, file.path});
    Reader r(file, errors_);
    const JsonNode& root = file.root;
    if (root.type != JsonNode::Type::object) {
      r.error(root.pos, "a scene file holds one JSON object, got " + std::string(root.describe()));
    } else {
      r.check_keys(root, kSceneKeys, is_scene ? "a scene file" : "an included file");
      // Includes come first, so included templates stand ahead of the file's own. When both define
      // the same name, the included one counts as the first and the duplicate is reported in the
      // including file.
      if (const JsonMember* m = root.find("include")) includes(r, m->value, dir);
      if (const JsonMember* m = root.find("templates")) {
        for (const JsonNode* t : r.objects(m->value, "'templates'"))
          scene_.templates.push_back(read_object(r, *t, nullptr, true));
      }
      if (const JsonMember* m = root.find("objects")) {
        if (!is_scene) {
          // Reported at the key, and the objects are left unread.
          r.error(m->key_pos, "an included file holds only templates and includes, not 'objects'");
        } else {
          for (const JsonNode* o : r.objects(m->value, "'objects'"))
            scene_.objects.push_back(read_object(r, *o, nullptr, false));
        }
      }
    }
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
      // Folds '..' and '.' away: from folder 'scenes', '../shared/enemies.json' becomes
      // 'shared/enemies.json', which is also what messages show.
      const std::filesystem::path path = (dir / rel).lexically_normal();
      const std::filesystem::path canonical = file_identity(path);
      // Must come before the check of done_: an open include is in done_ too and would be skipped
      // in silence instead of being reported as a cycle. The scene file itself is only on the
      // stack.
      if (auto it = std::find_if(stack_.begin(), stack_.end(),
                                 [&](const Open& o) { return o.canonical == canonical; });
          it != stack_.end()) {
        // Starts at the earlier opening of the file, not at the scene: if a includes b and b
        // includes a, it reads 'a -> b -> ' and then the path of a again.
        std::string chain;
        for (; it != stack_.end(); ++it) chain += it->label + " -> ";
        r.error(item.pos, "include cycle: " + chain + path.string());
        continue;
      }
      if (std::find(done_.begin(), done_.end(), canonical) != done_.end()) continue;
      // The stack counts the scene file, so with 32 files open the next would be level 33 and is
      // refused. It is not put in done_, so a shallower include of it can still be read.
      if (stack_.size() >= static_cast<size_t>(kMaxIncludeDepth)) {
        r.error(item.pos, "includes nest deeper than " + std::to_string(kMaxIncludeDepth) +
                              " files here, the most a scene may hold");
        continue;
      }
      // Noted before reading, so a file that cannot be read or parsed is tried and reported once,
      // even when several files include it.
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
      // The file's own folder is passed on, so its includes are resolved from there and not from
      // the scene's folder.
      add(std::move(file), path.parent_path(), canonical, false);
    }
  }

  SceneDescription& scene_;
  std::vector<ContentError>& errors_;
  std::vector<Open> stack_;
  std::vector<std::filesystem::path> done_;
};

// Shared by both public readers. The name indexes are built after add() has gone through all the
// includes, so that templates with the same name in different files are found.
std::unique_ptr<SceneDescription> read_description(std::unique_ptr<SceneFile> file,
                                                   const std::filesystem::path& dir,
                                                   const std::filesystem::path& canonical,
                                                   std::vector<ContentError>& errors) {
  auto scene = std::make_unique<SceneDescription>();
  // Taken before the file is handed to the reader: 'levels/Arena.json' gives 'Arena'.
  scene->name = std::filesystem::path(file->path).stem().string();
  FileReader reader(*scene, errors);
  reader.add(std::move(file), dir, canonical, true);
  index_names(
      scene->objects, scene->objects_by_name, [] { return "at the top of the scene"; }, errors);
  index_names(
      scene->templates, scene->templates_by_name, [] { return "among the templates"; }, errors);
  return scene;
}

}  // namespace

// Null means the scene file itself gave no JSON. A failed include only adds to `errors` and a
// description still comes back, so callers must look at both.
std::unique_ptr<SceneDescription> read_scene_description(const std::filesystem::path& file,
                                                         std::vector<ContentError>& errors) {
  std::optional<JsonNode> root = read_json_file(file, errors);
  if (!root) return nullptr;
  return read_description(std::make_unique<SceneFile>(SceneFile{file.string(), std::move(*root)}),
                          file.parent_path(), file_identity(file), errors);
}

// The label stands in for the file path, so its stem also becomes the scene's name.
std::unique_ptr<SceneDescription> read_scene_description_text(std::string_view text,
                                                              const std::string& label,
                                                              const std::filesystem::path& base_dir,
                                                              std::vector<ContentError>& errors) {
  std::optional<JsonNode> root = parse_json(text, label, errors);
  if (!root) return nullptr;
  return read_description(std::make_unique<SceneFile>(SceneFile{label, std::move(*root)}), base_dir,
                          {}, errors);
}

}  // namespace sky
