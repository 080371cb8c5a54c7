#pragma once
// The component types that content files may name: type name → factory. The engine registers
// its own types (register_engine_components) and the game its own; the registry lives with
// whoever loads content, never in a global.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"

namespace sky {

class ComponentRegistry {
 public:
  template <class T>
  void add() {
    add(std::string(T::kTypeName), typeid(T), [] { return std::make_unique<T>(); });
  }
  void add(std::string name, std::type_index type,
           std::function<std::unique_ptr<Component>()> make);

  // Null when no type of that name is registered.
  std::unique_ptr<Component> create(std::string_view name) const;
  bool has(std::string_view name) const { return by_name_.count(std::string(name)) != 0; }
  // The registered name of a C++ type, or empty.
  std::string_view name_of(std::type_index type) const;
  std::vector<std::string> names() const;

 private:
  struct Entry {
    std::type_index type;
    std::function<std::unique_ptr<Component>()> make;
  };
  std::map<std::string, Entry, std::less<>> by_name_;
  std::unordered_map<std::type_index, std::string> by_type_;
};

// Edit distance between two names, for suggestions.
size_t edit_distance(std::string_view a, std::string_view b);
// The candidate closest to `name`, or empty when none is close enough to be a likely typo.
std::string nearest_name(std::string_view name, const std::vector<std::string>& candidates);

}  // namespace sky
