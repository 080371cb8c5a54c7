// The window's sound device: without one the window plays silently after one warning, with the
// catalogue's clip lengths still. The mixing itself is tested in tests/host/synth_audio_test.cpp.

#include <gtest/gtest.h>

#include <cstdlib>

#include "desktop/sdl_audio.h"
#include "engine/log/log.h"
#include "engine/world/world.h"

namespace {

// No audio driver by that name: no device.
class SilentAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    sky::AudioSettings settings;
    settings.clips = {{"music/mission_theme.ogg", 96.0f}};
    audio_ = std::make_unique<skylance_desktop::SdlAudio>(world_.log(), settings);
  }
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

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

}  // namespace
