// Loading a scene from content: reading and checking it (what a loading thread does) and then
// building it into a world (what the game thread does at activation), for scenes of a wave's
// worth of objects up to a large level.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/loader.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/register_game.h"

namespace {

// A template of an enemy and `count` objects that use it through references, each with a body,
// a trigger and a mover, under a few parents.
std::string scene_text(int count) {
  std::string s = R"({"templates": [{"name": "Enemy", "tag": "Enemy", "components": [
      {"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.5},
      {"type": "objectspacemover", "speed": 3}]}], "objects": [)";
  const int groups = 10;
  for (int g = 0; g < groups; ++g) {
    if (g) s += ",";
    s += R"({"name": "Group)" + std::to_string(g) + R"(", "children": [)";
    for (int i = g; i < count; i += groups) {
      if (i != g) s += ",";
      s += R"({"name": "Body)" + std::to_string(i) + R"(", "tag": "Enemy", "position": [)" +
           std::to_string(i % 40) + ", 0, " + std::to_string(i / 40) +
           R"(], "rotation": [0, 90, 0], "components": [
          {"type": "Rigidbody", "velocity": [0, 0, -4]},
          {"type": "SphereCollider", "radius": 0.6, "centre": [0, 0.1, 0]},
          {"type": "Done_DestroyByTime", "lifetime": 30, "Hits": "#Enemy"},
          {"type": "Rotator", "RotationSpeed": 1.5}]})";
    }
    s += "]}";
  }
  return s + "]}";
}

sky::ComponentRegistry full_registry() {
  sky::ComponentRegistry registry;
  sky::register_engine_components(registry);
  skylance::register_game_components(registry);
  return registry;
}

void BM_PrepareScene(benchmark::State& state) {
  const sky::ComponentRegistry registry = full_registry();
  const std::string text = scene_text(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<sky::ContentError> errors;
    auto prepared = sky::prepare_scene_text(text, "bench.json", ".", registry, errors);
    if (!prepared || !errors.empty()) state.SkipWithError("the bench scene does not load");
    benchmark::DoNotOptimize(prepared);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PrepareScene)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_BuildScene(benchmark::State& state) {
  const sky::ComponentRegistry registry = full_registry();
  const std::string text = scene_text(static_cast<int>(state.range(0)));
  std::optional<sky::World> world;
  for (auto _ : state) {
    state.PauseTiming();  // preparing and tearing the last world down are not part of a build
    std::vector<sky::ContentError> errors;
    auto prepared = sky::prepare_scene_text(text, "bench.json", ".", registry, errors);
    if (!prepared || !errors.empty()) {
      state.SkipWithError("the bench scene does not load");
      break;
    }
    world.reset();
    world.emplace();
    state.ResumeTiming();
    sky::build_scene(*prepared, *world);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildScene)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
