// Every sound of the game its own: each cue of every scene has a recipe, no two recipes sound the
// same, the catalogue's clip lengths are what is synthesised, each scene has music of its own,
// and what the window's mixer plays in a mission's first seconds is more than one pitch.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/sound_recipes.h"
#include "desktop/sdl_audio.h"
#include "engine/audio/audio_source.h"
#include "engine/content/content_error.h"
#include "engine/platform/settings.h"
#include "game/core/AudioManager.h"
#include "host/game_session.h"

namespace {

using skylance_app::find_recipe;
using skylance_app::kSampleRate;
using skylance_app::sound_recipes;
using skylance_app::SoundRecipe;
using skylance_app::synthesise;

const char* const kScenes[] = {"MainMenu", "Mission1", "Mission2", "Mission3",
                               "Mission4", "Mission5", "Survival", "BossMode"};

// A scene as the window plays it, with the window's mixer (no device: the test mixes).
struct WindowScene {
  explicit WindowScene(const std::string& scene) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    skylance_host::GameOptions o;
    o.content_dir = SKYLANCE_CONTENT_DIR;
    o.scene = scene;
    skylance_host::SessionHooks hooks;
    hooks.install_services = [this](sky::World& world, sky::HeadlessServices& services) {
      audio = &world.services().provide<sky::AudioService>(
          std::make_unique<skylance_desktop::SdlAudio>(world.log(), services.settings.audio));
    };
    int status = -1;
    session = skylance_host::GameSession::open(o, err, status, "test", std::move(hooks));
    unsetenv("SDL_AUDIODRIVER");
  }
  // Every clip the scene's sources play: the cues by name, other sources by object and clip.
  std::map<std::string, std::string> clips() {
    std::map<std::string, std::string> out;
    const sky::World& w = session->world();
    for (const skylance::AudioManager* cues : w.find_components<skylance::AudioManager>())
      for (const skylance::Sounds& cue : cues->sounds) out.emplace(cue.Name, cue.clip);
    for (const sky::AudioSource* s : w.find_components<sky::AudioSource>())
      out.emplace(s->object().name() + " " + s->clip, s->clip);
    return out;
  }
  std::ostringstream err;
  skylance_desktop::SdlAudio* audio = nullptr;
  std::unique_ptr<skylance_host::GameSession> session;
};

TEST(SceneSounds, EveryCueOfEveryScenePlaysARecipeAndEachSceneHasMusicOfItsOwn) {
  std::map<std::string, std::string> music;  // theme clip → first scene that plays it
  for (const char* name : kScenes) {
    SCOPED_TRACE(name);
    WindowScene scene(name);
    ASSERT_TRUE(scene.session) << scene.err.str();
    scene.session->tick(1.0 / 60.0);
    const std::map<std::string, std::string> clips = scene.clips();
    EXPECT_FALSE(clips.empty());
    for (const auto& [cue, clip] : clips) EXPECT_TRUE(find_recipe(clip)) << cue << ": " << clip;
    EXPECT_EQ(scene.err.str().find("no recipe"), std::string::npos) << scene.err.str();
    const auto theme = clips.find("Theme");
    ASSERT_NE(theme, clips.end());
    const SoundRecipe* tune = find_recipe(theme->second);
    ASSERT_TRUE(tune);
    EXPECT_GE(tune->notes.size(), 16u) << "several bars";
    EXPECT_FALSE(tune->bass.empty()) << "a melody over a bass line";
    music.emplace(theme->second, name);
  }
  // The menu, the missions (one theme for the campaign), survival and boss mode.
  EXPECT_GE(music.size(), 4u);
  for (const char* scene : {"MainMenu", "Mission1", "Survival", "BossMode"}) {
    bool first = false;
    for (const auto& [clip, by] : music) first |= by == scene;
    EXPECT_TRUE(first) << scene << " shares an earlier scene's music";
  }
}

TEST(SoundRecipes, NoTwoRecipesSoundTheSameAndEachIsAudibleAndDeterministic) {
  std::vector<std::vector<float>> made;
  for (const SoundRecipe& r : sound_recipes()) {
    SCOPED_TRACE(std::string(r.clip));
    made.push_back(synthesise(r));
    const std::vector<float>& s = made.back();
    ASSERT_FALSE(s.empty());
    float p = 0.0f;
    for (float v : s) p = std::max(p, std::abs(v));
    EXPECT_GT(p, 0.05f) << "audible";
    EXPECT_LE(p, 1.0f) << "never clips";
    EXPECT_EQ(s, synthesise(r)) << "the same every start";
    for (size_t other = 0; other + 1 < made.size(); ++other)
      EXPECT_NE(made[other], s) << "sounds as " << sound_recipes()[other].clip;
  }
}

TEST(SoundRecipes, TheCatalogueGivesTheGameTheLengthsThatAreSynthesised) {
  std::vector<sky::ContentError> errors;
  std::ifstream in(std::string(SKYLANCE_CONTENT_DIR) + "/settings.json");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const sky::Settings settings = sky::parse_settings(text, "settings.json", errors);
  ASSERT_TRUE(errors.empty()) << sky::join_errors(errors);
  const sky::AudioSettings& audio = settings.audio;
  for (const SoundRecipe& r : sound_recipes()) {
    SCOPED_TRACE(std::string(r.clip));
    const float made = skylance_app::synthesised_length(r);
    const auto listed = audio.clips.find(r.clip);
    if (listed == audio.clips.end())
      EXPECT_LE(made, audio.default_clip_length) << "longer than the default: list it";
    else
      EXPECT_NEAR(listed->second, made, 0.01f);
  }
  for (const auto& [clip, length] : audio.clips) EXPECT_TRUE(find_recipe(clip)) << clip;
}

// The loudest of a semitone grid (A1 to A7) in a window of samples: a small DFT, one bin a pitch.
int dominant_semitone(const float* samples, size_t n) {
  int best = -1;
  double best_power = 1e-4 * static_cast<double>(n);  // silence has no pitch
  for (int semitone = 0; semitone <= 72; ++semitone) {
    const double hz = 55.0 * std::pow(2.0, semitone / 12.0);
    double re = 0.0, im = 0.0;
    for (size_t i = 0; i < n; ++i) {
      const double a = 2.0 * std::numbers::pi * hz * static_cast<double>(i) / kSampleRate;
      re += samples[i] * std::cos(a);
      im += samples[i] * std::sin(a);
    }
    const double power = (re * re + im * im) / static_cast<double>(n);
    if (power > best_power) best_power = power, best = semitone;
  }
  return best;
}

// A scene's first ten seconds as the window's mixer plays them, one frame's samples a tick.
std::vector<float> first_ten_seconds(const char* name) {
  WindowScene scene(name);
  EXPECT_TRUE(scene.session) << scene.err.str();
  if (!scene.session || !scene.audio) return {};
  std::vector<float> heard;
  constexpr int kFrame = kSampleRate / 60;
  for (int tick = 0; tick < 600; ++tick) {
    scene.session->tick(1.0 / 60.0);
    heard.resize(heard.size() + kFrame);
    scene.audio->mix(heard.data() + heard.size() - kFrame, kFrame);
  }
  return heard;
}

TEST(MixedSound, AMissionsFirstTenSecondsHoldMoreThanOneDominantPitch) {
  for (const char* name : {"Mission1", "Mission5", "Survival", "BossMode"}) {
    SCOPED_TRACE(name);
    const std::vector<float> heard = first_ten_seconds(name);
    ASSERT_FALSE(heard.empty());
    constexpr size_t kWindow = 2048;  // about 46 ms
    std::map<int, int> windows_by_pitch;
    for (size_t at = 0; at + kWindow <= heard.size(); at += kWindow)
      if (const int s = dominant_semitone(heard.data() + at, kWindow); s >= 0)
        ++windows_by_pitch[s];
    EXPECT_GE(windows_by_pitch.size(), 5u) << "a melody, not one repeated tone";
    int loudest = 0, total = 0;
    for (const auto& [pitch, count] : windows_by_pitch) {
      loudest = std::max(loudest, count);
      total += count;
    }
    EXPECT_GT(total, static_cast<int>(heard.size() / kWindow) / 2) << "sound most of the time";
    EXPECT_LT(loudest, total / 2) << "no one pitch holds half the windows";
  }
}

}  // namespace
