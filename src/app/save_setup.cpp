/*
 * Fills a save with the starting values of one ship, so that a scene started without passing
 * through the main menu finds that ship's keys in the store. set_up_save_for decides whether this
 * applies and finds the menu's file; set_up_fresh_save then reads the ship components out of that
 * scene, picks the equipped one and copies its reflected fields into the store. Every field is
 * checked before the first write. The outcome comes back as a short text for the report, with
 * details of broken content in the error list.
 */
#include "app/save_setup.h"

#include <map>
#include <optional>

#include "engine/content/loader.h"
#include "engine/content/scene_manager.h"
#include "engine/core/fields.h"
#include "engine/core/registry.h"
#include "engine/store/pref_store.h"
#include "engine/world/engine_components.h"
#include "game/core/PrefKeys.h"
#include "game/economy/EquippedShip.h"
#include "game/register_game.h"

namespace skylance_app {

namespace {

constexpr std::string_view kCatalogueType = "modelShip";

// The catalogue's keys, in the order SaveState writes them: key word, field, store type.
enum class Stored { text, real, integer };
struct ShipKey {
  std::string_view key;
  std::string_view field;
  Stored type;
};
// Each row's type is used twice: it sets the field kind the component must have and the store
// setter that writes the value. The key word gets the ship's index added before it is written.
constexpr ShipKey kShipKeys[] = {
    {"ShipName", "Name", Stored::text},
    {"PlayerSpeed", "_Speed", Stored::real},
    {"PlayerDamage", "_Damage", Stored::real},
    {"PlayerHealth", "_Health", Stored::real},
    {"PlayerAbility", "_AbilityDuration", Stored::real},
    {"PlayerLevel", "_level", Stored::real},
    {"PlayerMaxLevel", "_maxlevel", Stored::real},
    {"ShipCost", "_Cost", Stored::real},
    {"ShipBought", "_Bought", Stored::integer},
};

sky::FieldKind kind_of(Stored type) {
  switch (type) {
    case Stored::text:
      return sky::FieldKind::text;
    case Stored::real:
      return sky::FieldKind::real;
    case Stored::integer:
      return sky::FieldKind::integer;
  }
  // Reached only by a value outside the enumeration, since the switch handles each enumerator.
  return sky::FieldKind::integer;
}

// A component's fields by name.
class FieldsByName : public sky::Fields {
 public:
  void field(std::string_view name, const sky::Field& f) override {
    // Copies the descriptor with its data pointer, not the value behind it, so the component must
    // outlive this map. A repeated name replaces the earlier entry.
    fields_[std::string(name)] = f;
  }
  // Gives null for a wrong kind as well as for a missing name. Callers cast the data pointer by
  // kind, so this check is what makes their casts valid.
  const sky::Field* find(std::string_view name, sky::FieldKind kind) const {
    auto it = fields_.find(std::string(name));
    return it != fields_.end() && it->second.kind == kind ? &it->second : nullptr;
  }

 private:
  std::map<std::string, sky::Field> fields_;
};

// The pointers borrow from the prepared scene, which must stay alive while a Ship is in use.
struct Ship {
  const sky::ComponentDesc* component = nullptr;
  const sky::ObjectDesc* object = nullptr;
  FieldsByName fields;
};

std::string where(const sky::ObjectDesc& object) {
  return std::string(kCatalogueType) + " on '" + object.path() + "'";
}

}  // namespace

std::string set_up_fresh_save(const std::string& main_menu,
                              const std::filesystem::path& main_menu_file,
                              const sky::ComponentRegistry& registry, sky::PrefStore& store,
                              std::vector<sky::ContentError>& errors) {
  // A non-zero level marks a ship as set up. Testing that first keeps existing progress from being
  // overwritten and avoids reading the menu scene at all.
  const int selected = skylance::read(store, skylance::Keys::ShipSelected());
  if (selected >= 0 && skylance::read(store, skylance::Keys::PlayerLevel(selected)) != 0.0f)
    return "not needed: ship " + std::to_string(selected) + " is set up";

  std::optional<sky::PreparedScene> menu = sky::prepare_scene(main_menu_file, registry, errors);
  if (!menu) return "none: the main menu could not be read";
  std::vector<Ship> catalogue;
  menu->scene->for_each_object([&](sky::ObjectDesc& object) {
    for (sky::ComponentDesc& c : object.components) {
      if (c.type != kCatalogueType || !c.instance) continue;
      // The entry is added before reflecting so that the fields land in the stored element; the
      // reference from back() is used at once, before another push can move the elements.
      catalogue.push_back({&c, &object, {}});
      c.instance->reflect(catalogue.back().fields);
    }
  });
  // The mission flies the ship its display falls back to when "ShipSelected" names none.
  const skylance::EquippedShip e =
      skylance::equipped_ship(store, static_cast<int>(catalogue.size()));
  const int equipped = e.index;
  const std::string ship = "ship " + std::to_string(equipped);
  const std::string why =
      e.fallback ? " (\"ShipSelected\" " + std::to_string(e.stored) + " names no ship)" : "";
  // The first test looked at the stored selection, this one at the ship actually used. With
  // "ShipSelected" 9 and three ships, level 9 says nothing about the fallback ship, which may
  // already have progress.
  if (e.fallback && skylance::read(store, skylance::Keys::PlayerLevel(equipped)) != 0.0f)
    return "not needed: " + ship + " is set up" + why;
  Ship* found = nullptr;
  for (Ship& candidate : catalogue) {
    const sky::Field* index = candidate.fields.find("_index", sky::FieldKind::integer);
    // Ships are matched by their _index field, not by their position in the scene, and the first
    // match wins.
    if (!found && index && *static_cast<const int*>(index->data) == equipped) found = &candidate;
  }
  if (!found)
    return "none: no " + std::string(kCatalogueType) + " with _index " + std::to_string(equipped) +
           " in " + main_menu;

  // Checking all fields before writing keeps a broken entry from leaving a half-written ship in
  // the store.
  for (const ShipKey& k : kShipKeys) {
    const sky::Field* f = found->fields.find(k.field, kind_of(k.type));
    if (!f) {
      errors.push_back({main_menu_file.string(), found->component->pos,
                        where(*found->object) + " has no " +
                            std::string(sky::field_kind_name(kind_of(k.type))) + " field '" +
                            std::string(k.field) + "'"});
      return "none: the catalogue entry of " + ship + " lacks a field";
    }
  }
  std::string name;
  for (const ShipKey& k : kShipKeys) {
    // The lookup cannot give null here, because the loop above found the same field with the same
    // kind.
    const void* data = found->fields.find(k.field, kind_of(k.type))->data;
    const std::string key = skylance::indexed_key(k.key, equipped);
    switch (k.type) {
      case Stored::text:
        name = *static_cast<const std::string*>(data);
        store.set_string(key, name);
        break;
      case Stored::real:
        store.set_float(key, *static_cast<const float*>(data));
        break;
      case Stored::integer:
        store.set_int(key, *static_cast<const int*>(data));
        break;
    }
  }
  return "wrote the keys of " + ship + " '" + name + "' from " + main_menu + "'s " +
         std::string(kCatalogueType) + why;
}

// Builds a new registry on each call, holding both engine and game components, so scenes read here
// know the same types as those of a scene manager given this registry.
sky::ComponentRegistry game_registry() {
  sky::ComponentRegistry registry;
  sky::register_engine_components(registry);
  skylance::register_game_components(registry);
  return registry;
}

std::string set_up_save_for(const sky::SceneManager& scenes, const std::string& first,
                            sky::PrefStore& store, std::vector<sky::ContentError>& errors) {
  constexpr const char* kMainMenu = "MainMenu";
  const int menu = scenes.build_index_of(kMainMenu);
  // A run that starts in the menu, by name or by index such as "0", is left alone; the empty text
  // also keeps the set-up line out of the printed report.
  if (menu >= 0 && (first == kMainMenu || first == std::to_string(menu))) return "";
  if (menu < 0) return "none: the build list has no " + std::string(kMainMenu);
  // The index is known to be non-negative by now, so the cast cannot wrap.
  return set_up_fresh_save(kMainMenu, scenes.build_list()[static_cast<size_t>(menu)].file,
                           game_registry(), store, errors);
}

}  // namespace skylance_app
