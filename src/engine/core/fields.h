#pragma once
// Reflection. Each component type declares its fields and bindable operations once, in
//   void reflect(Fields& f) { f("speed", speed); f("shot", shot); f.op("retry", &T::retry); }
// and that one declaration serves content loading, handle remapping in copies, scene dumps and
// button bindings. A Fields is a visitor; what it does with each field is up to the subclass.

#include <concepts>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/handle.h"

namespace sky {

class Fields;
class Component;

// The authored argument of a button or drop-down binding.
using OpArg = std::variant<std::monostate, int, float, std::string, bool>;
enum class ArgKind { none, integer, real, text, boolean };
std::string_view arg_kind_name(ArgKind kind);
ArgKind arg_kind_of(const OpArg& arg);

// Whether a component is a T or derived from one: a `Ref<Collider>` takes a sphere or a box.
using ComponentTest = bool (*)(const Component&);
// (Defined beside Component.)
template <class T>
bool is_component_of_type(const Component& c);

// One value an enumerated field may take: its number in content and its name in messages. An enum
// that is a field lists its values beside its declaration, where reflection finds them by the
// enum's type:
//   enum class TextAlign : int { left = 0, centre = 1, right = 2 };
//   inline constexpr EnumValue kTextAlignValues[] = {{0, "left"}, {1, "centre"}, {2, "right"}};
//   constexpr std::span<const EnumValue> enum_values(TextAlign) { return kTextAlignValues; }
struct EnumValue {
  int value;
  std::string_view name;
};

template <class E>
concept HasEnumValues = std::is_enum_v<E> && requires(E e) {
  { enum_values(e) } -> std::convertible_to<std::span<const EnumValue>>;
};

enum class FieldKind {
  boolean,
  integer,
  real,
  text,
  vec2,
  vec3,
  colour,         // glm::vec4, r g b a in 0..1
  object_ref,     // Ref<Object>
  component_ref,  // Ref<T>, T a component type
  array,          // std::vector<E> of any of these
  record,         // a plain struct with its own reflect(Fields&)
  argument,       // OpArg: the authored argument of a binding
};

std::string_view field_kind_name(FieldKind kind);

struct Field;

// Type-erased access to a std::vector<E> field.
struct ArrayOps {
  size_t (*size)(const void* vec);
  void (*resize)(void* vec, size_t n);
  Field (*element)(void* vec, size_t i);
};

struct Field {
  FieldKind kind = FieldKind::integer;
  void* data = nullptr;                                     // for references: a RefBase*
  std::type_index component_type = typeid(void);            // component_ref: the T of Ref<T>
  ComponentTest component_test = nullptr;                   // component_ref: is a T
  std::span<const EnumValue> enum_values;                   // integer of an enum: its values
  const ArrayOps* array = nullptr;                          // array
  void (*reflect_record)(void* data, Fields& f) = nullptr;  // record
};

struct Operation {
  ArgKind arg = ArgKind::none;
  // Called with the component that declared the operation and an argument of kind `arg`.
  std::function<void(Component* component, const OpArg& arg)> call;
};

template <class T>
concept HasReflect = requires(T& t, Fields& f) {
  t.reflect(f);
};

template <class V>
Field make_field(V& v);

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {
  using element = E;
};

template <class E>
const ArrayOps* array_ops() {
  static const ArrayOps ops{
      [](const void* v) { return static_cast<const std::vector<E>*>(v)->size(); },
      [](void* v, size_t n) { static_cast<std::vector<E>*>(v)->resize(n); },
      [](void* v, size_t i) { return make_field((*static_cast<std::vector<E>*>(v))[i]); }};
  return &ops;
}

template <class A>
ArgKind arg_kind() {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, int>)
    return ArgKind::integer;
  else if constexpr (std::is_same_v<D, float>)
    return ArgKind::real;
  else if constexpr (std::is_same_v<D, std::string>)
    return ArgKind::text;
  else if constexpr (std::is_same_v<D, bool>)
    return ArgKind::boolean;
  else
    static_assert(sizeof(D) == 0, "operations take no argument, or one int, float, text or bool");
}
}  // namespace detail

template <class V>
Field make_field(V& v) {
  Field f;
  f.data = &v;
  if constexpr (std::is_same_v<V, bool>)
    f.kind = FieldKind::boolean;
  else if constexpr (std::is_same_v<V, int>)
    f.kind = FieldKind::integer;
  else if constexpr (std::is_enum_v<V>) {
    static_assert(sizeof(V) == sizeof(int), "an enumerated field is int-sized");
    static_assert(HasEnumValues<V>, "list the enum's values with enum_values(E)");
    f.kind = FieldKind::integer;
    f.enum_values = enum_values(V{});
  } else if constexpr (std::is_same_v<V, float>)
    f.kind = FieldKind::real;
  else if constexpr (std::is_same_v<V, std::string>)
    f.kind = FieldKind::text;
  else if constexpr (std::is_same_v<V, glm::vec2>)
    f.kind = FieldKind::vec2;
  else if constexpr (std::is_same_v<V, glm::vec3>)
    f.kind = FieldKind::vec3;
  else if constexpr (std::is_same_v<V, glm::vec4>)
    f.kind = FieldKind::colour;
  else if constexpr (std::is_same_v<V, OpArg>)
    f.kind = FieldKind::argument;
  else if constexpr (std::is_same_v<V, Ref<Object>>) {
    f.kind = FieldKind::object_ref;
    f.data = static_cast<RefBase*>(&v);
  } else if constexpr (detail::IsRef<V>::value) {
    f.kind = FieldKind::component_ref;
    f.data = static_cast<RefBase*>(&v);
    f.component_type = typeid(typename detail::IsRef<V>::target);
    f.component_test = &is_component_of_type<typename detail::IsRef<V>::target>;
  } else if constexpr (detail::IsVector<V>::value) {
    using E = typename detail::IsVector<V>::element;
    static_assert(!std::is_same_v<E, bool>, "use std::vector<int> for flags");
    f.kind = FieldKind::array;
    f.array = detail::array_ops<E>();
  } else if constexpr (HasReflect<V>) {
    f.kind = FieldKind::record;
    f.reflect_record = [](void* d, Fields& fs) { static_cast<V*>(d)->reflect(fs); };
  } else {
    static_assert(sizeof(V) == 0, "this field type cannot be reflected");
  }
  return f;
}

class Fields {
 public:
  virtual ~Fields() = default;

  template <class V>
  void operator()(std::string_view name, V& value) {
    field(name, make_field(value));
  }

  // A bindable operation: void C::fn() or void C::fn(A) with A one of int, float, text, bool.
  template <class C>
  void op(std::string_view name, void (C::*fn)()) {
    Operation o;
    o.arg = ArgKind::none;
    o.call = [fn](Component* c, const OpArg&) { (static_cast<C*>(c)->*fn)(); };
    operation(name, o);
  }
  template <class C, class A>
  void op(std::string_view name, void (C::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    Operation o;
    o.arg = detail::arg_kind<Arg>();
    o.call = [fn](Component* c, const OpArg& a) { (static_cast<C*>(c)->*fn)(std::get<Arg>(a)); };
    operation(name, o);
  }

  // What a component needs of its authored data; the content loader checks these.
  void need_min_size(std::string_view array_field, size_t n) { require_min_size(array_field, n); }
  template <class T>
  void need_component(std::string_view template_field) {
    require_component(template_field, typeid(T), &is_component_of_type<T>);
  }
  // A rule on an authored value, checked once every field of the component is filled: `rule`
  // returns "" when the value is fine, otherwise what is wrong ("must be above 0"). Rules read
  // the component's own fields, so they are only evaluated right after its reflect.
  void need(std::string_view field, std::function<std::string()> rule) {
    require_rule(field, std::move(rule));
  }
  // A reference field that content must author (not left out, not null).
  void need_set(std::string_view ref_field) { require_set(ref_field); }
  // Every entry of an array of references must name something: content loading refuses a `null`
  // entry, which would otherwise be skipped in silence (a spawn point or template fewer than
  // authored). Entries that the component never reads may be left `null` once it says so.
  void allow_unset_entries(std::string_view ref_array_field, std::vector<size_t> entries) {
    permit_unset_entries(ref_array_field, std::move(entries));
  }

  virtual void field(std::string_view name, const Field& f) = 0;
  virtual void operation(std::string_view, const Operation&) {}
  virtual void require_min_size(std::string_view, size_t) {}
  virtual void require_component(std::string_view, std::type_index, ComponentTest) {}
  virtual void require_rule(std::string_view, std::function<std::string()>) {}
  virtual void require_set(std::string_view) {}
  virtual void permit_unset_entries(std::string_view, std::vector<size_t>) {}
};

// Calls `fn(Field&)` for every reference field, looking inside arrays and records.
void for_each_ref(const Field& f, const std::function<void(const Field&)>& fn);

}  // namespace sky
