// The window's sound: clips made from their recipes, voices mixed at their volume under the
// mixer's "volume", one-shot sounds ending and looping ones going on, and the silent fallback.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/sound_recipes.h"
#include "desktop/sdl_audio.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace {

using skylance_app::kSampleRate;

// Without a device the service still keeps and mixes its voices; mix() is the device's callback.
class SilentAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    sky::AudioSettings settings;
    settings.clips = {{"music/mission_theme.ogg", 96.0f}};
    audio_ = std::make_unique<skylance_desktop::SdlAudio>(world_.log(), settings);
  }
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

  // The loudest sample of the next `seconds`.
  float peak(float seconds) {
    std::vector<float> out(static_cast<size_t>(seconds * kSampleRate));
    audio_->mix(out.data(), static_cast<int>(out.size()));
    float p = 0.0f;
    for (float v : out) p = std::max(p, std::abs(v));
    return p;
  }

  sky::World world_;
  sky::LogCapture log_{world_.log()};
  std::unique_ptr<skylance_desktop::SdlAudio> audio_;
};

TEST_F(SilentAudio, RunsWithoutADeviceAfterOneWarning) {
  EXPECT_FALSE(audio_->has_device());
  int warnings = 0;
  for (const sky::LogLine& line : log_.lines())
    warnings += line.level == sky::LogLevel::warning &&
                line.text.find("no audio device") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  // The game's clip lengths are the catalogue's, with or without sound.
  EXPECT_FLOAT_EQ(audio_->clip_length("music/mission_theme.ogg"), 96.0f);
  EXPECT_FLOAT_EQ(audio_->clip_length("sfx/hit.wav"), sky::kDefaultClipLength);
}

TEST_F(SilentAudio, VolumeAndTheMixerScaleWhatIsHeard) {
  struct Case {
    const char* what;
    float volume, mixer_db;
    float low, high;  // the peak's bounds
  };
  const Case cases[] = {{"full", 1.0f, 0.0f, 0.2f, 1.0f},
                        {"half the source volume", 0.5f, 0.0f, 0.1f, 0.5f},
                        {"the mixer at -20 dB", 1.0f, -20.0f, 0.02f, 0.1f},
                        {"the mixer at its bottom", 1.0f, -80.0f, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(audio_->set_parameter("volume", c.mixer_db));
    audio_->play(1, {"sfx/player_shot.wav", c.volume, false, "/Ship"});
    const float p = peak(0.05f);
    EXPECT_GE(p, c.low);
    EXPECT_LE(p, c.high);
    audio_->stop(1);
  }
  EXPECT_FALSE(audio_->set_parameter("pitch", 1.0f)) << "only exposed parameters";
}

TEST_F(SilentAudio, OneShotsEndAndLoopsGoOn) {
  audio_->play(1, {"sfx/button.wav", 1.0f, false, "/Menu"});
  audio_->play(2, {"sfx/button.wav", 1.0f, true, "/Menu"});
  audio_->play(3, {"music/mission_theme.ogg", 1.0f, false, "/Music"});  // fills its length
  peak(1.0f);
  EXPECT_EQ(audio_->voices(), 2u) << "the one-shot click is over";
  EXPECT_GT(peak(0.5f), 0.0f);
  audio_->stop(2);
  audio_->stop(3);
  EXPECT_EQ(audio_->voices(), 0u);
  EXPECT_EQ(peak(0.1f), 0.0f);
}

TEST_F(SilentAudio, AClipWithoutARecipeBlipsOnceWithAWarningAndNeverLoops) {
  audio_->play(1, {"sfx/no_such_clip.wav", 1.0f, true, "/Ship"});
  int warnings = 0;
  for (const sky::LogLine& line : log_.lines())
    warnings +=
        line.text.find("no recipe makes the clip 'sfx/no_such_clip.wav'") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  EXPECT_GT(peak(0.05f), 0.0f) << "heard";
  peak(1.0f);
  EXPECT_EQ(audio_->voices(), 0u) << "asked to loop, the stand-in still ends";
}

}  // namespace
