#pragma once
// The reference syntax of content files:
//   "/Canvas/Panel/Button"   a scene object by its path from the top of the scene
//   "#Enemy", "#Enemy/Gun"   a template by name, and an object inside it
//   "./Gun/Muzzle", "../Sibling", ".", ".."
//                            relative to the object holding the field, never leaving that
//                            object's own hierarchy (inside a template this is how it points at
//                            itself; copies then point at their own parts)
//   null                     no object
// A copy made by an instance resolves its template's paths as a run-time copy's handles go: a
// path to a part of the template names the copy's own part, any other the same object.

#include <string>
#include <string_view>

#include "engine/content/scene_description.h"

namespace sky {

// The object `path` names, seen from `holder`; null with the reason in `why` when none.
const ObjectDesc* resolve_reference(const SceneDescription& scene, const ObjectDesc& holder,
                                    std::string_view path, std::string& why);
// The same for a path written `depth` copies away from `holder` (0: written for it): resolved
// from the object it was written for, then carried through each copy down to the holder's.
const ObjectDesc* resolve_reference(const SceneDescription& scene, const ObjectDesc& holder,
                                    int depth, std::string_view path, std::string& why);

}  // namespace sky
