// The sound cue player: exact-name lookup, its warning line, one source per cue.

#include "game/core/AudioManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/recording_audio.h"
#include "engine/services/service_registry.h"
#include "engine/testing/harness.h"

namespace skylance {
namespace {

// Plays cues through an AudioManager in a harness world and checks the events kept by a recording
// audio service, the log lines and the components on the player's object. The constructor provides
// the recorder, fills the cue list and runs one frame, so each test starts with the sources made
// and the self-starting cue already recorded. Later checks depend on the order of the list,
// because they reach cues by index and expect the earlier of two equal names to win.
class AudioManagerTest : public ::testing::Test {
 protected:
  AudioManagerTest() {
    sky::World& w = h.world();
    // The recorder has to be in place before the first frame, because the "Theme" cue plays
    // without being asked.
    audio = &w.services().provide<sky::AudioService>(
        std::make_unique<sky::RecordingAudio>(w.time(), w.log()));
    sky::Object& o = w.create("AudioManager");
    o.set_tag("AudioManager");
    cues = &o.add<AudioManager>();
    cues->sounds = {
        {.Name = "Hits", .clip = "hits.wav", .volume = 0.5f},
        {.Name = "", .clip = "blank.wav"},
        {.Name = "Star", .clip = "first-star.wav"},
        {.Name = "Star", .clip = "second-star.wav"},
        {.Name = "Theme", .clip = "theme.wav", .volume = 0.8f, .loop = true, .PlayOnAwake = true},
    };
    h.frames(1);
  }

  std::vector<sky::AudioEvent> plays() const {
    std::vector<sky::AudioEvent> out;
    for (const auto& e : audio->events())
      if (e.kind == sky::AudioEvent::Kind::play) out.push_back(e);
    return out;
  }
  // Matches by type name, so the AudioManager on the same object is not counted.
  size_t source_count() const {
    size_t n = 0;
    for (sky::Component* c : cues->object().components())
      if (c->type_name() == sky::AudioSource::kTypeName) ++n;
    return n;
  }

  sky::Harness h;
  sky::RecordingAudio* audio = nullptr;
  AudioManager* cues = nullptr;
};

TEST_F(AudioManagerTest, FindsTheFirstCueWithExactlyThatName) {
  const struct {
    const char* request;
    const char* clip;     // played, or null
    const char* warning;  // logged, or null
  } cases[] = {
      {"Hits", "hits.wav", nullptr},
      {"Star", "first-star.wav", nullptr},  // the second "Star" is never played
      {"", "blank.wav", nullptr},
      {"hits", nullptr, "soundhitsnot found"},
      {"HITS", nullptr, "soundHITSnot found"},
      {"Hit", nullptr, "soundHitnot found"},
      {"Hits ", nullptr, "soundHits not found"},
      {"Missing", nullptr, "soundMissingnot found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    // Both records are emptied per case, which also drops the "Theme" start, so the counts below
    // belong to this request alone.
    audio->clear();
    h.log().clear();
    cues->PlaySound(c.request);
    const auto played = plays();
    if (c.clip) {
      ASSERT_EQ(played.size(), 1u);
      EXPECT_EQ(played[0].clip, c.clip);
      EXPECT_TRUE(h.log().lines().empty());
    } else {
      EXPECT_TRUE(played.empty());
      ASSERT_EQ(h.log().lines().size(), 1u);
      EXPECT_EQ(h.log().lines()[0].level, sky::LogLevel::warning);
      // The request is joined in without separators: "Hits " gives "soundHits not found", where
      // the only space before "not" is the request's own.
      EXPECT_EQ(h.log().lines()[0].text, c.warning);
    }
  }
}

TEST_F(AudioManagerTest, SourcesTakeTheCueSettingsAndPlayOnAwakeStartsAtCreation) {
  auto played = plays();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].clip, "theme.wav");
  EXPECT_EQ(played[0].volume, 0.8f);
  EXPECT_TRUE(played[0].loop);

  cues->PlaySound("Hits");
  played = plays();
  ASSERT_EQ(played.size(), 2u);
  // Index 1, because the start of "Theme" stays recorded at index 0.
  EXPECT_EQ(played[1].volume, 0.5f);
  EXPECT_FALSE(played[1].loop);
}

// Clips last 1 s here: a replay 0.5 s in must restart the one source of the cue, so one "Hits"
// is heard at a time and it still sounds 1.25 s after the first play.
TEST_F(AudioManagerTest, ReplayingACueRestartsItsOneSource) {
  EXPECT_EQ(source_count(), cues->sounds.size());
  cues->PlaySound("Hits");
  h.seconds(0.5f);
  cues->PlaySound("Hits");
  cues->PlaySound("Star");
  h.seconds(0.75f);
  EXPECT_TRUE(cues->sounds[0].source->is_playing());
  EXPECT_TRUE(cues->sounds[2].source->is_playing()) << "different cues play together";
  EXPECT_EQ(audio->play_count("hits.wav"), 2);
  EXPECT_EQ(source_count(), cues->sounds.size()) << "playing creates no source";
  // This takes the clock to 1.75 s, past the replay's end at 0.5 + 1 = 1.5 s.
  h.seconds(0.5f);
  EXPECT_FALSE(cues->sounds[0].source->is_playing());
}

}  // namespace
}  // namespace skylance
