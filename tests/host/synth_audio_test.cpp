// The synthesised sound every host plays: clips made from their recipes, voices mixed at their
// volume under the mixer's "volume", one-shot sounds ending and looping ones going on, the
// stand-in for a clip no recipe makes, and the same sound at a device's other rate.

#include "host/synth_audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/sound_recipes.h"
#include "engine/log/log.h"
#include "engine/world/world.h"

namespace {

using skylance_app::kSampleRate;

class Synth : public ::testing::Test {
 protected:
  void SetUp() override {
    sky::AudioSettings settings;
    settings.clips = {{"music/mission_theme.ogg", 96.0f}};
    audio_ = std::make_unique<skylance_host::SynthAudio>(world_.log(), settings);
  }

  // The next `seconds` at the output rate.
  std::vector<float> heard(float seconds) {
    std::vector<float> out(static_cast<size_t>(seconds * audio_->output_rate()));
    audio_->mix(out.data(), static_cast<int>(out.size()));
    return out;
  }
  // The loudest sample of the next `seconds`.
  float peak(float seconds) {
    float p = 0.0f;
    for (float v : heard(seconds)) p = std::max(p, std::abs(v));
    return p;
  }

  sky::World world_;
  sky::LogCapture log_{world_.log()};
  std::unique_ptr<skylance_host::SynthAudio> audio_;
};

TEST_F(Synth, VolumeAndTheMixerScaleWhatIsHeard) {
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

TEST_F(Synth, OneShotsEndAndLoopsGoOn) {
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

TEST_F(Synth, AClipWithoutARecipeBlipsOnceWithAWarningAndNeverLoops) {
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

// A page's device runs at 48 kHz, say: a sound lasts as long and keeps its pitch there.
TEST_F(Synth, AnotherOutputRatePlaysTheSameSoundForTheSameTime) {
  const skylance_app::SoundRecipe* shot = skylance_app::find_recipe("sfx/player_shot.wav");
  ASSERT_NE(shot, nullptr);
  const std::vector<float> clip = skylance_app::synthesise(*shot);
  const double seconds = static_cast<double>(clip.size()) / kSampleRate;
  for (int rate : {kSampleRate, 48000, 22050}) {
    SCOPED_TRACE(rate);
    audio_->set_output_rate(rate);
    audio_->play(1, {"sfx/player_shot.wav", 1.0f, false, "/Ship"});
    const std::vector<float> out = heard(static_cast<float>(seconds) + 0.1f);
    EXPECT_EQ(audio_->voices(), 0u) << "over within its length";
    size_t last = 0;
    for (size_t i = 0; i < out.size(); ++i)
      if (out[i] != 0.0f) last = i;
    EXPECT_NEAR(static_cast<double>(last) / rate, seconds, 2.0 / rate + 1e-3);
    // The clip read at the output's times: every output sample lies on or between two of the
    // clip's neighbours.
    const double step = static_cast<double>(kSampleRate) / rate;
    for (size_t i = 0; i + 1 < out.size() && (i + 1) * step < clip.size() - 1; i += 97) {
      const size_t at = static_cast<size_t>(i * step);
      const float lo = std::min(clip[at], clip[at + 1]), hi = std::max(clip[at], clip[at + 1]);
      EXPECT_GE(out[i], std::clamp(lo, -1.0f, 1.0f) - 1e-5f) << i;
      EXPECT_LE(out[i], std::clamp(hi, -1.0f, 1.0f) + 1e-5f) << i;
    }
  }
}

TEST_F(Synth, SkippedTimeIsNotHeardLater) {
  audio_->play(1, {"sfx/button.wav", 1.0f, false, "/Menu"});
  audio_->play(2, {"sfx/button.wav", 1.0f, true, "/Menu"});
  audio_->skip(kSampleRate);  // a second with no device playing
  EXPECT_EQ(audio_->voices(), 1u) << "the click went by unheard; the loop goes on";
  EXPECT_GT(peak(0.5f), 0.0f);
}

}  // namespace
