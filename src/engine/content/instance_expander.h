#pragma once
// Instances in scenes: an object entry written as {"instance": "#Falcon", ...} becomes, once every
// file of the scene is read, a copy of that template's description at the entry's place: the
// same objects, placements and components, in the template's order, with the entry's own name
// and placement and the values its "set" gives, then its extra children. The copy's components
// are filled later from the template's own entries (under the "set" values), so they hold
// exactly what a written-out copy would; references inside them resolve as a run-time copy's
// do (reference_path.h).

#include <cstddef>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/content/scene_description.h"

namespace sky {

// How many templates may nest through instances (a template holding an instance of one that
// holds an instance of another...), like includes.
inline constexpr int kMaxInstanceDepth = 32;
// How many objects the instances of one scene may make: a few instances of instances of large
// templates multiply, and a small file must not make a phone build millions of objects.
inline constexpr size_t kMaxInstanceObjects = 100000;

// Expands every instance entry of `scene`: those in templates first (a template's own instances
// before any copy of it is made), then those among the scene's objects.
void expand_instances(SceneDescription& scene, std::vector<ContentError>& errors);

}  // namespace sky
