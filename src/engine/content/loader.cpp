// Preparing and building scenes. Index:
//   checks   — component types, references, template needs, bindings
//   prepare  — the pass over a description, in that order, a stage at a time
//   build    — creating the prepared scene in a world

#include "engine/content/loader.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <utility>

#include "engine/content/field_reader.h"
#include "engine/content/reference_path.h"
#include "engine/core/binding.h"
#include "engine/core/object_world.h"
#include "engine/core/registry.h"

namespace sky {

namespace {

// --- checks ----------------------------------------------------------------------------------

class Checker {
 public:
  // Keeps references to the scene, registry and error list, so all three must outlive the checker.
  // The methods lean on each other in one order: filling collects requests into pass_, resolving
  // gives them targets, and the checks of needs and bindings and the fixups read those targets.
  Checker(SceneDescription& scene, const ComponentRegistry& registry,
          std::vector<ContentError>& errors)
      : scene_(scene), registry_(registry), errors_(errors), pass_(errors) {}

  // The walk may reach an object that a copy has already had filled as its origin; fill() then
  // returns at once.
  void fill_components() {
    scene_.for_each_object([&](ObjectDesc& o) { fill(o); });
  }

  // What is wrong in a copy's value from its template is reported by the template's own request
  // (depth > 0): the copy resolves the same path to its own part or the same object.
  void resolve_references() {
    // Targets are written back into the request itself, because check_needs, check_binding and
    // fixups all read them from there.
    for (RefRequest& r : pass_.refs) {
      std::string why;
      r.target = resolve_reference(scene_, *r.holder, r.depth, r.path, why);
      if (!r.target) {
        if (r.depth == 0)
          error(r.file, r.pos,
                "dangling reference '" + r.path + "' in field '" + r.field + "' of " + r.owner +
                    ": " + why);
        // The target stays null, which later checks take as "already dealt with", so one bad path
        // does not give a chain of errors.
        continue;
      }
      // A request typed void wants the object itself, so no component is looked up and build_scene
      // will assign the object's handle.
      if (r.component_type == typeid(void)) continue;
      r.target_component = component_of(*r.target, r.component_test);
      if (!r.target_component && r.depth == 0) {
        error(r.file, r.pos,
              "field '" + r.field + "' of " + r.owner + " refers to '" + r.target->path() +
                  "', which has no " + type_label(r.component_type) + " component");
      }
    }
  }

  // Pairs each need with the references read in the same scope under the same top field. Must run
  // after resolve_references, since a reference without a target is skipped here as already
  // handled.
  void check_needs() {
    for (const NeedComponent& n : pass_.needs) {
      for (const RefRequest& r : pass_.refs) {
        if (r.scope != n.scope || r.top != n.field || !r.target || r.depth > 0) continue;
        if (component_of(*r.target, n.test)) continue;
        error(r.file, r.pos,
              "object '" + r.holder->path() + "': field '" + r.field + "' of " + r.owner +
                  " needs an object with a " + type_label(n.type) + " component; '" +
                  r.target->path() + "' has none");
      }
    }
  }

  // Needs resolved references too, and is more than a check: it may rewrite a binding's argument
  // in place.
  void check_bindings() {
    for (BindingCheck& b : pass_.bindings) check_binding(b);
  }

  // The fixups are raw pointers into the scene's descriptions and to the references to be set, so
  // the description tree must stay alive and in place until build_scene has used them.
  std::vector<PreparedScene::RefFixup> fixups() const {
    std::vector<PreparedScene::RefFixup> out;
    for (const RefRequest& r : pass_.refs) out.push_back({r.ref, r.target, r.target_component});
    return out;
  }

 private:
  // A copy's components are filled after those they copy, whose failed rules they consult.
  void fill(ObjectDesc& o) {
    if (o.filled) return;
    // Marked before going to the origin, so each object is filled once whichever way it is reached
    // first.
    o.filled = true;
    if (o.origin) fill(*o.origin);
    for (ComponentDesc& c : o.components) {
      c.instance = registry_.create(c.type);
      if (!c.instance) {
        if (c.depth == 0)
          error(c.file, c.type_pos, "unknown component type '" + c.type + "'" + suggest(c.type));
        // The instance stays null, so the component has no fields to read and component_of must
        // pass over it.
        continue;
      }
      // Besides setting the fields, this gathers in pass_ the references, needs and bindings that
      // the later stages work through.
      read_component_fields(c, o, pass_);
    }
  }

  void error(const SceneFile* file, SourcePos pos, std::string message) {
    errors_.push_back({file ? file->path : std::string(), pos, std::move(message)});
  }
  std::string suggest(const std::string& type) const {
    return did_you_mean(type, registry_.names());
  }
  // The content name of the type; a base type that content never names (a collider of any
  // shape) by its class name.
  std::string type_label(std::type_index type) const {
    const std::string_view name = registry_.name_of(type);
    if (!name.empty()) return std::string(name);
    int status = 0;
    // The demangled buffer comes from malloc, hence std::free as the deleter. When demangling
    // fails the raw type name is used instead.
    std::unique_ptr<char, void (*)(void*)> plain(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string label = status == 0 && plain ? plain.get() : type.name();
    // Drops the namespace: in "sky::Shape" the last "::" is at 3, so substr(5) leaves "Shape".
    const size_t scope = label.rfind("::");
    return scope == std::string::npos ? label : label.substr(scope + 2);
  }
  // The first component of the object that is of the type or derived from it, as a lookup by
  // type finds it at run time.
  static const ComponentDesc* component_of(const ObjectDesc& o, ComponentTest is_wanted) {
    for (const ComponentDesc& c : o.components)
      if (c.instance && is_wanted(*c.instance)) return &c;
    return nullptr;
  }

  // A copy's binding from its template is the template's to report; its argument is still made
  // what the operation takes.
  void report(const BindingCheck& b, SourcePos pos, std::string message) {
    if (!b.inherited) error(b.file, pos, std::move(message));
  }

  // Each test relies on those before it, and the first failure returns, so a binding yields at
  // most one error.
  void check_binding(BindingCheck& b) {
    const std::string what =
        "binding" + (b.label.empty() ? std::string() : " '" + b.label + "'") + " of " + b.owner;
    if (b.target_ref < 0) {
      report(b, b.pos, what + " needs a 'target'");
      return;
    }
    // target_ref is an index into pass_.refs, so that list must not be reordered or trimmed
    // between filling and this point.
    const ObjectDesc* target = pass_.refs[static_cast<size_t>(b.target_ref)].target;
    if (!target) return;  // reported as a dangling reference
    if (b.component.empty()) {
      report(b, b.component_pos, what + " needs a 'component' (the type on its target)");
      return;
    }
    // Asked before looking at the target, so that a misspelt type gets a suggestion rather than
    // "has no such component". It also guards the creation of the probe below.
    if (!registry_.has(b.component)) {
      report(b, b.component_pos,
             what + ": unknown component type '" + b.component + "'" + suggest(b.component));
      return;
    }
    bool carried = false;
    // Compares the type name as written, so unlike component_of a component of a derived type does
    // not count.
    for (const ComponentDesc& c : target->components) carried = carried || c.type == b.component;
    if (!carried) {
      report(b, b.component_pos,
             what + ": '" + target->path() + "' has no " + b.component + " component");
      return;
    }
    if (b.operation.empty()) {
      report(b, b.operation_pos, what + " needs an 'operation' of " + b.component);
      return;
    }
    // A throwaway instance, made only to ask which operations the type has; the target's own
    // component is left alone.
    std::unique_ptr<Component> probe = registry_.create(b.component);
    Operation op;
    if (!find_operation(*probe, b.operation, op)) {
      report(b, b.operation_pos,
             what + ": " + b.component + " has no operation '" + b.operation + "'" +
                 did_you_mean(b.operation, operation_names(*probe)));
      return;
    }
    const ArgKind given = arg_kind_of(*b.argument);
    // A whole number is a fine real.
    if (op.arg == ArgKind::real && given == ArgKind::integer) {
      *b.argument = static_cast<float>(std::get<int>(*b.argument));
      // An integer 3 has become 3.0f. The opposite is not done: a real given to an integer
      // operation is reported below, even 3.0.
      return;
    }
    // Also covers an operation without an argument that was given none.
    if (given == op.arg) return;
    // A value widget gives a number operation its new value when the argument is left out.
    const bool takes_number = op.arg == ArgKind::integer || op.arg == ArgKind::real;
    if (b.value_binding && given == ArgKind::none && takes_number) return;
    const std::string takes = op.arg == ArgKind::none
                                  ? "takes no argument"
                                  : "takes " +
                                        std::string(op.arg == ArgKind::integer ? "an " : "a ") +
                                        std::string(arg_kind_name(op.arg)) + " argument";
    report(b, b.argument_pos,
           what + ": operation '" + b.operation + "' of " + b.component + " " + takes + ", got " +
               (given == ArgKind::none ? "none" : std::string(arg_kind_name(given))));
  }

  SceneDescription& scene_;
  const ComponentRegistry& registry_;
  std::vector<ContentError>& errors_;
  // Filled by fill_components and then worked on by the other methods; it shares the error list
  // with errors_.
  FieldPass pass_;
};

}  // namespace

// --- prepare ---------------------------------------------------------------------------------

struct ScenePreparation::Work {
  Work(Reader r, const ComponentRegistry& reg) : read(std::move(r)), registry(reg) {}
  Reader read;
  const ComponentRegistry& registry;
  std::vector<ContentError> errors;
  std::unique_ptr<SceneDescription> scene;
  // Made only once there is a scene to refer to. It holds references to the scene and to `errors`,
  // and being declared after both it is destroyed before them.
  std::optional<Checker> checker;
  std::optional<PreparedScene> result;
  int next = 0;  // the stage whose work comes next, counted from 0 (reading)
  // Whether reading added no errors. Only then does step() name stages; errors found while filling
  // do not change it.
  bool read_clean = false;
};

ScenePreparation::ScenePreparation(Reader read, const ComponentRegistry& registry)
    : work_(std::make_unique<Work>(std::move(read), registry)) {}

ScenePreparation::ScenePreparation(const std::filesystem::path& file,
                                   const ComponentRegistry& registry)
    : ScenePreparation(
          [file](std::vector<ContentError>& errors) {
            // The path is captured by copy because the reader runs later, in the first step(),
            // when the caller's path may be gone.
            return read_scene_description(file, errors);
          },
          registry) {}

// Defined here because unique_ptr needs the complete Work to destroy it.
ScenePreparation::~ScenePreparation() = default;

// The counter advances before the work is done. After a clean read each call runs one case and
// returns: read, filled, checked, then nothing. After a read with errors the cases break instead,
// and the loop carries on within the same call.
std::optional<PrepareStage> ScenePreparation::step() {
  Work& w = *work_;
  while (w.next < kPrepareStages) {
    switch (w.next++) {
      case 0:
        w.scene = w.read(w.errors);
        w.read_clean = w.errors.empty();
        if (!w.scene) {
          // Without a scene there is nothing to check; this skips the remaining stages, so further
          // calls give nothing.
          w.next = kPrepareStages;
          sort_and_unique(w.errors);
          return std::nullopt;
        }
        w.checker.emplace(*w.scene, w.registry, w.errors);
        if (w.read_clean) return PrepareStage::read;
        break;
      case 1:
        w.checker->fill_components();
        if (w.read_clean) return PrepareStage::filled;
        break;
      default:
        w.checker->resolve_references();
        // Both checks follow the resolving because they look at the components of the resolved
        // targets.
        w.checker->check_needs();
        w.checker->check_bindings();
        // Errors from any stage end up here, including those from a clean read's filling, which
        // was still named as finished.
        if (!w.errors.empty()) {
          sort_and_unique(w.errors);
          return std::nullopt;
        }
        // Moving the unique_ptr hands over ownership without moving the description, so the
        // pointers in the fixups stay valid.
        w.result = PreparedScene{std::move(w.scene), w.checker->fixups()};
        if (w.read_clean) return PrepareStage::checked;
        break;
    }
  }
  return std::nullopt;
}

std::optional<PreparedScene> ScenePreparation::take_result() {
  // The exchange empties the stored result, so a second call gives nothing rather than a
  // moved-from scene.
  return std::exchange(work_->result, std::nullopt);
}

std::vector<ContentError>& ScenePreparation::errors() {
  return work_->errors;
}

namespace {

// --- build -----------------------------------------------------------------------------------

void build_object(ObjectDesc& d, Ref<Object> parent, ObjectWorld& world) {
  Object& o = d.is_template ? world.create_template(d.name, parent) : world.create(d.name, parent);
  // The handle is kept in the description so that build_scene can turn fixups into references
  // afterwards.
  d.built = o.ref().handle();
  // Inactive before anything is added, so no hook sees it active for a moment.
  if (!d.active) o.set_active(false);
  o.set_tag(d.tag);
  o.set_local_position(d.position);
  o.set_local_euler_angles(d.rotation);
  o.set_local_scale(d.scale);
  for (ComponentDesc& c : d.components) {
    // Set before attaching, while the instance is still owned here.
    c.instance->enabled = c.enabled;
    c.built = o.attach(std::move(c.instance))->handle();
  }
  // Children come last, since they need this object as their parent; the recursion goes as deep as
  // the hierarchy.
  for (const auto& child : d.children) build_object(*child, o.ref(), world);
}

// Every step of `p`; on errors they join `errors`, sorted with what was there.
std::optional<PreparedScene> prepare_whole(ScenePreparation& p, std::vector<ContentError>& errors,
                                           const PrepareProgress& progress) {
  // Ends on the first empty step, so a scene that read with errors never calls `progress`.
  while (std::optional<PrepareStage> stage = p.step())
    if (progress) progress(*stage);
  if (std::optional<PreparedScene> prepared = p.take_result()) return prepared;
  errors.insert(errors.end(), p.errors().begin(), p.errors().end());
  sort_and_unique(errors);
  return std::nullopt;
}

}  // namespace

std::optional<PreparedScene> prepare_scene(const std::filesystem::path& file,
                                           const ComponentRegistry& registry,
                                           std::vector<ContentError>& errors,
                                           const PrepareProgress& progress) {
  ScenePreparation p(file, registry);
  return prepare_whole(p, errors, progress);
}

std::optional<PreparedScene> prepare_scene_text(std::string_view text, const std::string& label,
                                                const std::filesystem::path& base_dir,
                                                const ComponentRegistry& registry,
                                                std::vector<ContentError>& errors) {
  // Capturing by reference is fine here: prepare_whole runs every step before this function
  // returns.
  ScenePreparation p(
      [&](std::vector<ContentError>& errs) {
        return read_scene_description_text(text, label, base_dir, errs);
      },
      registry);
  return prepare_whole(p, errors, {});
}

void build_scene(PreparedScene& prepared, ObjectWorld& world) {
  SceneDescription& scene = *prepared.scene;
  world.begin_build();
  for (const auto& t : scene.templates) build_object(*t, {}, world);
  for (const auto& o : scene.objects) build_object(*o, {}, world);
  // Done after all objects exist, so a reference may point to a later object, or two may point at
  // each other. A component's handle is used where one was asked for, otherwise the object's.
  for (const PreparedScene::RefFixup& f : prepared.refs)
    f.ref->assign(&world, f.component ? f.component->built : f.object->built);
  world.end_build();
}

std::string rejected_scene_message(std::string_view scene,
                                   const std::vector<ContentError>& errors) {
  std::string msg = "scene '" + std::string(scene) + "' not loaded, " +
                    std::to_string(errors.size()) + (errors.size() == 1 ? " error:" : " errors:");
  for (const ContentError& e : errors) msg += "\n" + e.text();
  return msg;
}

bool load_scene(ObjectWorld& world, const ComponentRegistry& registry,
                const std::filesystem::path& file) {
  std::vector<ContentError> errors;
  std::optional<PreparedScene> prepared = prepare_scene(file, registry, errors);
  if (!prepared) {
    // The scene is named by its file's stem: "levels/forest.json" is logged as 'forest'.
    world.log().error(rejected_scene_message(file.stem().string(), errors));
    return false;
  }
  build_scene(*prepared, world);
  return true;
}

}  // namespace sky
