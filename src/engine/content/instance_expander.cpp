// Expanding instances. Index:
//   copies   — a template's description copied under an instance entry
//   set      — the values an instance's "set" gives its parts
//   expander — templates before their copies, cycles, limits

#include "engine/content/instance_expander.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/value_reader.h"

namespace sky {

namespace {

// --- copies ----------------------------------------------------------------------------------

void copy_placement(const ObjectDesc& from, ObjectDesc& to) {
  to.tag = from.tag;
  to.active = from.active;
  to.position = from.position;
  to.rotation = from.rotation;
  to.scale = from.scale;
}

// A copied component is filled from the same entry and "set" values as the one it copies, each
// now one copy further away.
void copy_components(ObjectDesc& from, ObjectDesc& to) {
  to.components.reserve(from.components.size());
  for (ComponentDesc& c : from.components) {
    // The instance entry itself is filled this way as well as the parts below it. d.origin points
    // into from.components, so that vector must not grow afterwards.
    ComponentDesc d;
    d.type = c.type;
    d.file = c.file;
    d.pos = c.pos;
    d.type_pos = c.type_pos;
    d.json = c.json;
    d.enabled = c.enabled;
    // FieldFiller drops errors from layers with a depth above 0, so a faulty value in an entry of
    // depth 0 is reported there and not again by its copies, at depth 1, 2 and so on.
    d.depth = c.depth + 1;
    d.overrides = c.overrides;
    for (FieldLayer& l : d.overrides) ++l.depth;
    d.origin = &c;
    to.components.push_back(std::move(d));
  }
}

std::unique_ptr<ObjectDesc> copy_object(ObjectDesc& from, ObjectDesc& parent, ObjectDesc& root);

// A sound template's names are unique; an unsound one's are reported at the template.
void copy_children(ObjectDesc& from, ObjectDesc& to, ObjectDesc& root) {
  to.children.reserve(from.children.size());
  for (const auto& c : from.children) to.children.push_back(copy_object(*c, to, root));
  // Indexed once all children are in place; the result of index_name is ignored because a clash
  // already exists in the template.
  for (const auto& c : to.children) index_name(to.children_by_name, *c);
}

std::unique_ptr<ObjectDesc> copy_object(ObjectDesc& from, ObjectDesc& parent, ObjectDesc& root) {
  auto o = std::make_unique<ObjectDesc>();
  o->name = from.name;
  copy_placement(from, *o);
  o->file = from.file;
  o->pos = from.pos;
  // Taken from the instance entry and not from the template: a copy placed among the scene's
  // objects is no template, while one inside another template is.
  o->is_template = root.is_template;
  o->parent = &parent;
  o->depth = parent.depth + 1;
  o->origin = &from;
  // The root is handed down unchanged, so when a template that holds an expanded instance is
  // copied, the parts of that inner instance get the outer entry as their root. The instance entry
  // is not copied, which leaves walk() nothing to expand here again.
  o->instance_root = &root;
  copy_components(from, *o);
  copy_children(from, *o, *o->instance_root);
  return o;
}

// --- set -------------------------------------------------------------------------------------

const std::vector<std::string> kSetKeys = {"active",   "tag",   "position",
                                           "rotation", "scale", "components"};

// "Gun" (the first Gun) or "Gun[1]" (the second).
bool parse_component_key(const std::string& key, std::string& type, size_t& index) {
  const size_t open = key.find('[');
  if (open == std::string::npos) {
    type = key;
    index = 0;
    return !key.empty() && key.find(']') == std::string::npos;
  }
  // For "Gun[1]" open is 3 and the size 6, so this takes one character from 4, "1". For "Gun[" the
  // length wraps around to npos and the result is empty, which the test below refuses. At most
  // nine digits keep std::stoul within range.
  const std::string digits = key.substr(open + 1, key.size() - open - 2);
  if (open == 0 || key.back() != ']' || digits.empty() || digits.size() > 9 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  type = key.substr(0, open);
  index = std::stoul(digits);
  return true;
}

// Writes the values of one "set" into a finished copy. Placement goes straight into the part's
// description, while component values are only layered on for FieldFiller to read later. A member
// that fails is reported against the root's file and skipped, and the rest still apply.
class SetApplier {
 public:
  SetApplier(ObjectDesc& root, const JsonNode& set, std::vector<ContentError>& errors)
      : root_(root), set_(set), r_(*root.file, errors) {}

  void apply() {
    for (const JsonMember& m : set_.members) {
      ObjectDesc* part = find_part(m);
      if (!part || !r_.object(m.value, "the values set for '" + m.key + "'")) continue;
      r_.check_keys(m.value, kSetKeys, "a 'set' entry");
      const JsonNode& v = m.value;
      if (const JsonMember* k = v.find("tag")) r_.text(k->value, part->tag, "'tag'");
      if (const JsonMember* k = v.find("active")) r_.boolean(k->value, part->active, "'active'");
      if (const JsonMember* k = v.find("position")) r_.vec3(k->value, part->position, "'position'");
      if (const JsonMember* k = v.find("rotation")) r_.vec3(k->value, part->rotation, "'rotation'");
      if (const JsonMember* k = v.find("scale")) r_.vec3(k->value, part->scale, "'scale'", true);
      if (const JsonMember* k = v.find("components")) set_components(*part, k->value);
    }
  }

 private:
  // "." is the instance's root; "Guns/Left" a part below it.
  ObjectDesc* find_part(const JsonMember& m) {
    if (m.key == ".") return &root_;
    ObjectDesc* at = &root_;
    size_t start = 0;
    for (;;) {
      // "Guns/Left" gives "Guns" with slash at 4, then starts at 5, finds no slash and returns the
      // child "Left". A leading, trailing or doubled slash yields an empty name and is refused.
      const size_t slash = m.key.find('/', start);
      const std::string name =
          m.key.substr(start, slash == std::string::npos ? slash : slash - start);
      if (name.empty() || name == "." || name == "..") {
        r_.error(m.key_pos,
                 "a 'set' path is '.' or the names of parts joined by '/' ('Guns/Left'), got '" +
                     m.key + "'");
        return nullptr;
      }
      ObjectDesc* next = at->child(name);
      if (!next) {
        r_.error(m.key_pos, "'set' path '" + m.key + "': no object '" + name + "' under '" +
                                at->path() + "'" + did_you_mean(name, at->child_names()));
        return nullptr;
      }
      at = next;
      if (slash == std::string::npos) return at;
      start = slash + 1;
    }
  }

  void set_components(ObjectDesc& part, const JsonNode& list) {
    if (!r_.object(list, "'components' in 'set'")) return;
    for (const JsonMember& m : list.members) {
      std::string type;
      size_t index = 0;
      if (!parse_component_key(m.key, type, index)) {
        r_.error(m.key_pos,
                 "a component in 'set' is named 'Type' or 'Type[n]', got '" + m.key + "'");
        continue;
      }
      // The index counts components of this type only: on a part with Gun, Body, Gun, the key
      // "Gun[1]" means the third component. The pointers hold because nothing is added to
      // part.components in this loop.
      std::vector<ComponentDesc*> of_type;
      std::vector<std::string> carried;
      for (ComponentDesc& c : part.components) {
        if (c.type == type) of_type.push_back(&c);
        carried.push_back(c.type);
      }
      if (of_type.empty()) {
        r_.error(m.key_pos, "'" + part.path() + "' has no " + type + " component" +
                                did_you_mean(type, carried));
        continue;
      }
      if (index >= of_type.size()) {
        r_.error(m.key_pos, "'" + m.key + "' is past the " + type + " components of '" +
                                part.path() + "', which has " + std::to_string(of_type.size()));
        continue;
      }
      if (!r_.object(m.value, "the values set for '" + m.key + "'")) continue;
      ComponentDesc& c = *of_type[index];
      // "Gun" and "Gun[0]" are different keys for the same component, so the JSON reader's check
      // for repeated keys does not catch them. Layers from a template's own sets carry another set
      // pointer and do not count as repeats.
      if (!c.overrides.empty() && c.overrides.front().set == &set_) {
        r_.error(m.key_pos, "'" + m.key + "' names a component given values already in this 'set'");
        continue;
      }
      if (const JsonMember* en = m.value.find("enabled"))
        r_.boolean(en->value, c.enabled, "'enabled'");
      // Put in front so that the outermost "set" wins over those the template brought along. Depth
      // 0 marks the values as written for this object, so their errors are reported here. The
      // layer points into the JSON tree, which must outlive the filling of fields.
      c.overrides.insert(c.overrides.begin(), FieldLayer{&m.value, &r_.file(), 0, &set_});
    }
  }

  ObjectDesc& root_;
  const JsonNode& set_;
  ValueReader r_;
};

// --- expander --------------------------------------------------------------------------------

struct TreeSize {
  size_t objects = 0;
  int height = 0;  // levels, the root's included
};

// An object without children measures {1, 1}; a root with two such children measures {3, 2}.
TreeSize measure(const ObjectDesc& o) {
  TreeSize size{1, 1};
  for (const auto& c : o.children) {
    const TreeSize s = measure(*c);
    size.objects += s.objects;
    size.height = std::max(size.height, s.height + 1);
  }
  return size;
}

// Replaces instance entries with copies, working depth first: an entry met while walking one
// template first has the template it names expanded, which may lead to further templates. state_
// and chain_ track that descent for the cycle and nesting checks, and sizes_ and made_ serve the
// size limits.
class Expander {
 public:
  Expander(SceneDescription& scene, std::vector<ContentError>& errors)
      : scene_(scene), errors_(errors) {
    for (const auto& t : scene.templates) template_names_.push_back(t->name);
  }

  void run() {
    // By the time the scene's objects are walked, the templates are done and chain_ is empty.
    for (const auto& t : scene_.templates) expand_template(*t);
    for (const auto& o : scene_.objects) walk(*o);
  }

 private:
  void error(const ObjectDesc& at, SourcePos pos, std::string message) {
    errors_.push_back({at.file->path, pos, std::move(message)});
  }

  // A template's own instances are expanded before any copy of it is made.
  void expand_template(ObjectDesc& t) {
    // An entry in state_ that is not done belongs to a template still on chain_; usable_template
    // relies on this to detect cycles and reports one before it would get here.
    if (!state_.try_emplace(&t).second) return;
    chain_.push_back(&t);
    walk(t);
    chain_.pop_back();
    state_[&t].done = true;
  }

  // Pre-order, with a list of its own rather than recursion: a template's tree can run a hundred
  // levels down before its instances lead into the next template's, so the depth walked here is
  // far more than the call stack of a loading thread should hold.
  void walk(ObjectDesc& root) {
    std::vector<ObjectDesc*> todo{&root};
    while (!todo.empty()) {
      ObjectDesc& o = *todo.back();
      todo.pop_back();
      // expand() walks the entry's extra children itself, so its children are not put on the list.
      if (o.instance && !o.instance->expanded) {
        expand(o);
        continue;
      }
      // Pushed in reverse so that the first child is taken off first. Entries are thus expanded in
      // the order written, which decides where the object limit is reported.
      for (auto c = o.children.rbegin(); c != o.children.rend(); ++c) todo.push_back(c->get());
    }
  }

  void expand(ObjectDesc& p) {
    InstanceEntry& e = *p.instance;
    // Marked before anything can fail, so that a refused entry is not tried and reported a second
    // time.
    e.expanded = true;
    // Set aside so that the template's parts come first in p.children and a clash of names is
    // reported at the extra child.
    std::vector<std::unique_ptr<ObjectDesc>> extras = std::move(p.children);
    p.children.clear();
    ObjectDesc* t = usable_template(p);
    const bool copied = t && copy(p, *t);
    for (auto& c : extras) {
      if (const ObjectDesc* first = index_name(p.children_by_name, *c))
        errors_.push_back(duplicate_name(*c, *first, "under '" + p.path() + "'"));
      // Extra children may hold instances too. They are expanded even when the copy above was
      // refused, so their own errors still show.
      walk(*c);
      p.children.push_back(std::move(c));
    }
    // Applied last so that paths can reach the extra children as well as the copied parts. After a
    // refused copy it is skipped, as paths to parts that were not made would each give a further
    // error.
    if (copied && e.set) SetApplier(p, *e.set, errors_).apply();
  }

  // The template `p` names, expanded, or null after reporting why it cannot be copied.
  ObjectDesc* usable_template(const ObjectDesc& p) {
    const InstanceEntry& e = *p.instance;
    if (e.template_name.empty()) return nullptr;  // reported when read
    const auto it = scene_.templates_by_name.find(e.template_name);
    if (it == scene_.templates_by_name.end()) {
      error(
          p, e.template_pos,
          "no template '" + e.template_name + "'" + did_you_mean(e.template_name, template_names_));
      return nullptr;
    }
    ObjectDesc& t = *it->second;
    if (const auto s = state_.find(&t); s != state_.end() && !s->second.done) {
      std::string cycle;
      // With A and B on the chain and B naming A, the message reads "#A -> #B -> #A".
      for (auto c = std::find(chain_.begin(), chain_.end(), &t); c != chain_.end(); ++c)
        cycle += "#" + (*c)->name + " -> ";
      error(p, e.template_pos, "instance cycle: " + cycle + "#" + t.name);
      return nullptr;
    }
    // Past the limit the chain stops growing, so that expanding stays within a loading
    // thread's stack.
    if (chain_.size() < static_cast<size_t>(kMaxInstanceDepth)) expand_template(t);
    // No state here means that the chain was full and the template was never begun; it then counts
    // as level 33 and is refused below.
    const auto s = state_.find(&t);
    if (chain_.empty()) return &t;
    // A template holding an instance is one level above the template it copies.
    const int level = s != state_.end() ? s->second.level + 1 : kMaxInstanceDepth + 1;
    if (level > kMaxInstanceDepth) {
      error(p, e.template_pos,
            "templates nest more than " + std::to_string(kMaxInstanceDepth) +
                " deep here through instances, the most a scene may hold");
      return nullptr;
    }
    int& holder = state_[chain_.back()].level;
    // A template may hold several instances, and its level follows the deepest of them: copies of
    // a level 1 and a level 3 template make the holder level 4.
    holder = std::max(holder, level);
    return &t;
  }

  // Both limits are checked before p is changed, so a refused entry keeps its own values and gets
  // no parts.
  bool copy(ObjectDesc& p, ObjectDesc& t) {
    const InstanceEntry& e = *p.instance;
    // The template is fully expanded by now and does not change again, so one measurement serves
    // all its copies.
    auto [at, fresh] = sizes_.try_emplace(&t);
    if (fresh) at->second = measure(t);
    const TreeSize size = at->second;
    // The copied root takes p's own level, hence the minus one: p at depth 3 with a template two
    // levels high reaches depth 4.
    if (p.depth - 1 + size.height > kMaxObjectDepth) {
      error(p, e.template_pos,
            "the copy of '#" + t.name + "' here nests objects deeper than " +
                std::to_string(kMaxObjectDepth) +
                " levels (through 'children'), the most a scene may hold");
      return false;
    }
    if (made_ + size.objects > kMaxInstanceObjects) {
      // Reported once per scene. made_ is not raised by a refused copy, so a smaller one later on
      // may still fit.
      if (!over_)
        error(p, e.template_pos,
              "instances make more than " + std::to_string(kMaxInstanceObjects) +
                  " objects in this scene here, the most a scene may hold");
      over_ = true;
      return false;
    }
    made_ += size.objects;
    // The template's placement goes in first, then whatever the entry gives itself replaces it;
    // the other order would lose the entry's values.
    copy_placement(t, p);
    if (e.tag) p.tag = *e.tag;
    if (e.active) p.active = *e.active;
    if (e.position) p.position = *e.position;
    if (e.rotation) p.rotation = *e.rotation;
    if (e.scale) p.scale = *e.scale;
    // p stands for the template's root object, so the template's components go onto p itself and
    // its children directly below.
    p.origin = &t;
    p.instance_root = &p;
    copy_components(t, p);
    copy_children(t, p, p);
    return true;
  }

  SceneDescription& scene_;
  std::vector<ContentError>& errors_;
  std::vector<std::string> template_names_;
  // Templates whose expansion began, with their level (1: holds no instance), and the chain of
  // those being expanded now, each holding an instance of the next.
  struct State {
    int level = 1;
    bool done = false;
  };
  // Keyed by address, as is sizes_, so the templates must not move while the expander runs.
  std::unordered_map<const ObjectDesc*, State> state_;
  std::vector<const ObjectDesc*> chain_;
  std::unordered_map<const ObjectDesc*, TreeSize> sizes_;
  size_t made_ = 0;
  bool over_ = false;
};

}  // namespace

void expand_instances(SceneDescription& scene, std::vector<ContentError>& errors) {
  // A new Expander for each call starts the object count at zero, which makes the limit one per
  // scene.
  Expander(scene, errors).run();
}

}  // namespace sky
