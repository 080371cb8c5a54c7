// Loading a scene from content: reading and checking it (what a loading thread does) and then
// building it into a world (what the game thread does at activation), for scenes of a wave's
// worth of objects up to a large level.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/json_source.h"
#include "engine/content/loader.h"
#include "engine/core/registry.h"
#include "engine/world/engine_components.h"
#include "engine/world/world.h"
#include "game/register_game.h"

namespace {

// How a scene's text is laid out: on one line (as a tool that writes scenes minified would), or
// one value per line, indented.
enum Layout { minified = 0, pretty = 1 };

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

// Prepares `text` once per iteration; range(0) is the number of objects.
void prepare_each_iteration(benchmark::State& state, const std::string& text) {
  const sky::ComponentRegistry registry = full_registry();
  for (auto _ : state) {
    std::vector<sky::ContentError> errors;
    auto prepared = sky::prepare_scene_text(text, "bench.json", ".", registry, errors);
    if (!prepared || !errors.empty()) state.SkipWithError("the bench scene does not load");
    benchmark::DoNotOptimize(prepared);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_PrepareScene(benchmark::State& state) {
  prepare_each_iteration(state, scene_text(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_PrepareScene)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

std::string laid_out(const std::string& text, Layout layout) {
  return nlohmann::json::parse(text).dump(layout == pretty ? 2 : -1);
}

// The same large scene in two layouts side by side: finding where each value sits must not cost
// more on one long line than on many short ones.
void BM_PrepareSceneLayout(benchmark::State& state) {
  const auto layout = static_cast<Layout>(state.range(1));
  state.SetLabel(layout == minified ? "minified" : "pretty-printed");
  prepare_each_iteration(state, laid_out(scene_text(static_cast<int>(state.range(0))), layout));
}
BENCHMARK(BM_PrepareSceneLayout)
    ->ArgNames({"objects", "layout"})
    ->Args({2000, minified})
    ->Args({2000, pretty})
    ->Unit(benchmark::kMillisecond);

// One parent with `count` children, every name checked against its siblings', and one object of
// `count` keys, every key checked against the others'.
void BM_PrepareWideScene(benchmark::State& state) {
  std::string text = R"({"objects": [{"name": "Root", "children": [)";
  for (int64_t i = 0; i < state.range(0); ++i)
    text += (i ? ",\n" : "\n") + std::string(R"({"name": "C)") + std::to_string(i) + "\"}";
  text += "]}]}";
  prepare_each_iteration(state, text);
}
BENCHMARK(BM_PrepareWideScene)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_ParseWideObject(benchmark::State& state) {
  std::string text = "{";
  for (int64_t i = 0; i < state.range(0); ++i)
    text += (i ? ",\n\"k" : "\n\"k") + std::to_string(i) + "\": 0";
  text += "}";
  for (auto _ : state) {
    std::vector<sky::ContentError> errors;
    auto root = sky::parse_json(text, "bench.json", errors);
    if (!root || !errors.empty()) state.SkipWithError("the bench object does not parse");
    benchmark::DoNotOptimize(root);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseWideObject)->Arg(40000)->Unit(benchmark::kMillisecond);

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
