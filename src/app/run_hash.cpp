#include "app/run_hash.h"

#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/compat/bit_cast.h"
#include "engine/core/fields.h"
#include "engine/store/pref_store.h"
#include "engine/world/world.h"

namespace skylance_app {

namespace {

// FNV-1a, the world hash's own mixing, over the bytes of each value.
class Hasher {
 public:
  explicit Hasher(uint64_t seed) : h_(seed) {}
  void bytes(const void* data, size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 1099511628211ULL;
  }
  template <class T>
  void value(const T& v) {
    bytes(&v, sizeof v);
  }
  // Sizes and indexes go in as 64 bits, so a build whose size_t is 32 bits hashes the same.
  void count(size_t n) { value(static_cast<uint64_t>(n)); }
  void text(const std::string& s) {
    count(s.size());
    bytes(s.data(), s.size());
  }
  uint64_t result() const { return h_; }

 private:
  uint64_t h_;
};

// Mixes every reflected field's value in declaration order.
class FieldHasher : public sky::Fields {
 public:
  FieldHasher(Hasher& h, sky::World& world, const std::vector<sky::Object*>& roots)
      : h_(h), world_(world) {
    for (size_t i = 0; i < roots.size(); ++i) root_places_.emplace(roots[i], i);
  }

  void field(std::string_view name, const sky::Field& f) override {
    // The name is part of the hash, so renaming a reflected field changes the result even when its
    // value stays.
    h_.bytes(name.data(), name.size());
    mix(f);
  }

 private:
  void mix(const sky::Field& f) {
    switch (f.kind) {
      case sky::FieldKind::boolean:
        h_.value(*static_cast<const bool*>(f.data));
        break;
      case sky::FieldKind::integer:
        h_.value(*static_cast<const int*>(f.data));
        break;
      case sky::FieldKind::real:
        h_.value(std::bit_cast<uint32_t>(*static_cast<const float*>(f.data)));
        break;
      case sky::FieldKind::text:
        h_.text(*static_cast<const std::string*>(f.data));
        break;
      case sky::FieldKind::vec2:
        h_.value(*static_cast<const glm::vec2*>(f.data));
        break;
      case sky::FieldKind::vec3:
        h_.value(*static_cast<const glm::vec3*>(f.data));
        break;
      case sky::FieldKind::colour:
        h_.value(*static_cast<const glm::vec4*>(f.data));
        break;
      case sky::FieldKind::object_ref: {
        // A handle to something destroyed counts as none, as the game sees it.
        const sky::Handle handle = static_cast<const sky::RefBase*>(f.data)->handle();
        mix_target(world_.resolve(handle), -1);
        break;
      }
      case sky::FieldKind::component_ref: {
        const sky::Handle handle = static_cast<const sky::RefBase*>(f.data)->handle();
        const sky::Component* c = world_.resolve_component(handle);
        const sky::Object* o = c ? &c->object() : nullptr;
        int64_t place = -1;
        if (o)
          for (size_t i = 0; i < o->components().size(); ++i)
            if (o->components()[i] == c) place = static_cast<int64_t>(i);
        mix_target(o, place);
        break;
      }
      case sky::FieldKind::array: {
        const size_t n = f.array->size(f.data);
        h_.count(n);
        for (size_t i = 0; i < n; ++i) mix(f.array->element(f.data, i));
        break;
      }
      case sky::FieldKind::record:
        f.reflect_record(f.data, *this);
        break;
      case sky::FieldKind::argument: {
        const auto& arg = *static_cast<const sky::OpArg*>(f.data);
        h_.count(arg.index());
        std::visit(
            [this](const auto& v) {
              using V = std::decay_t<decltype(v)>;
              if constexpr (std::is_same_v<V, std::string>)
                h_.text(v);
              else if constexpr (!std::is_same_v<V, std::monostate>)
                h_.value(v);
            },
            arg);
        break;
      }
    }
  }

  // A reference is hashed by what it names, never by its slot: a template by its root's name
  // (unique), a live object by its root's place among the roots, then each object's place
  // under its parent; a component by its place on its object. So content that builds more or
  // fewer templates, which moves every slot, hashes the same run the same.
  void mix_target(const sky::Object* o, int64_t component_place) {
    if (!o) {
      h_.value(uint8_t{0});
      return;
    }
    h_.value(uint8_t{o->is_template() ? uint8_t{2} : uint8_t{1}});
    std::vector<uint64_t> places;
    const sky::Object* at = o;
    for (const sky::Object* parent = at->parent().get(); parent; parent = parent->parent().get()) {
      uint64_t place = 0;
      for (size_t i = 0; i < parent->children().size(); ++i)
        if (parent->children()[i].get() == at) place = i;
      places.push_back(place);
      at = parent;
    }
    if (at->is_template()) {
      h_.text(at->name());
    } else {
      const auto root = root_places_.find(at);
      h_.count(root == root_places_.end() ? SIZE_MAX : root->second);
    }
    for (auto it = places.rbegin(); it != places.rend(); ++it) h_.count(*it);
    h_.value(component_place);
  }

  Hasher& h_;
  sky::World& world_;
  std::unordered_map<const sky::Object*, size_t> root_places_;
};

}  // namespace

uint64_t run_state_hash(sky::World& world) {
  Hasher h(world.state_hash());
  const std::vector<sky::Object*> roots = world.roots();
  FieldHasher fields(h, world, roots);
  std::vector<sky::Object*> stack;
  stack.assign(roots.rbegin(), roots.rend());
  while (!stack.empty()) {
    sky::Object* o = stack.back();
    stack.pop_back();
    for (sky::Component* c : o->components()) {
      h.value(c->enabled);
      c->reflect(fields);
    }
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
      if (sky::Object* child = it->get()) stack.push_back(child);
  }
  const sky::PrefStore& store = world.store();
  for (const std::string& key : store.keys()) {
    h.text(key);
    const sky::PrefStore::StoredValue value = *store.find(key);
    h.count(value.index());
    if (const auto* i = std::get_if<int32_t>(&value)) h.value(*i);
    if (const auto* f = std::get_if<float>(&value)) h.value(std::bit_cast<uint32_t>(*f));
    if (const auto* s = std::get_if<std::string>(&value)) h.text(*s);
  }
  return h.result();
}

std::string hash_text(uint64_t hash) {
  // Sixteen digits and the terminating zero. Short values are padded: 255 gives 00000000000000ff.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace skylance_app
