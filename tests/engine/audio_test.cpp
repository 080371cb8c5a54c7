// Audio sources on the recording audio service: play, restart, stop, clip lengths, looping,
// play-on-create in each way a source comes to life, hidden and destroyed sources, the mixer
// (service and component), authoring from content, the bounded record of a long run, and running
// without a service.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/recording_audio.h"
#include "engine/content/loader.h"
#include "engine/core/binding.h"
#include "engine/core/registry.h"
#include "engine/platform/headless_services.h"
#include "engine/testing/harness.h"
#include "engine/world/engine_components.h"

namespace sky {
namespace {

using Kind = AudioEvent::Kind;

// Frames here last 0.05 s, so the tests turn clip lengths into frame counts: a 0.5 s clip is 10
// frames and the 1 s default is 20. Checks read the events the recording service keeps, so each
// test must account for every play, stop and parameter change it causes.
class AudioTest : public ::testing::Test {
 protected:
  AudioTest() : audio(provide(h.world())) {}

  // Static because the constructor calls it to bind `audio`, and because one test calls it again
  // for worlds of its own.
  static RecordingAudio& provide(World& w) {
    Settings s;
    s.audio.default_clip_length = 1.0f;
    s.audio.clips = {{"Shot", 0.5f}};
    return provide_headless_services(w, s).audio;
  }
  // Sets the fields after add and leaves play_on_create alone, then runs one frame. The source
  // comes back idle, and the object behind it is always named "Ship".
  AudioSource& source(std::string clip, float volume = 1.0f, bool loop = false) {
    auto& a = h.create("Ship").add<AudioSource>();
    a.clip = std::move(clip);
    a.volume = volume;
    a.loop = loop;
    h.frames(1);
    return a;
  }
  double clock() { return h.world().time().game_clock; }

  // Must stay declared above `audio`: members are initialised in declaration order, and binding
  // `audio` needs this world to exist already.
  Harness h{{}, 0.05f};
  RecordingAudio& audio;
};

TEST_F(AudioTest, PlayRestartsFromTheStartAndEndsAfterTheClipLength) {
  AudioSource& s = source("Shot", 1.5f);  // 0.5 s long; volume above 1 is clamped
  EXPECT_FALSE(s.is_playing());
  s.play();
  // No frame runs between play() and this reading, so it must equal the time stamped on the event.
  const double first = clock();
  h.frames(6);  // 0.3 s
  EXPECT_TRUE(s.is_playing());
  s.play();  // restart
  const double second = clock();
  // The first play alone would have ended at 0.5 s, so still playing at 0.6 s proves that the
  // restart moved the end to 0.8 s.
  h.frames(6);  // 0.6 s after the first play, 0.3 s after the restart
  EXPECT_TRUE(s.is_playing());
  h.frames(4);  // 0.5 s after the restart
  EXPECT_FALSE(s.is_playing());
  s.stop();  // finished already: nothing is cut

  // Only the two plays are recorded: a restart adds no stop for the play it replaces, and a clip
  // that runs out adds none either.
  ASSERT_EQ(audio.events().size(), 2u);
  for (const AudioEvent& e : audio.events()) {
    EXPECT_EQ(e.kind, Kind::play);
    EXPECT_EQ(e.clip, "Shot");
    EXPECT_EQ(e.volume, 1.0f);
    EXPECT_FALSE(e.loop);
    EXPECT_EQ(e.source, "Ship");
  }
  EXPECT_DOUBLE_EQ(audio.events()[0].time, first);
  EXPECT_DOUBLE_EQ(audio.events()[1].time, second);
  EXPECT_EQ(audio.play_count("Shot"), 2);
}

TEST_F(AudioTest, UnlistedClipsLastTheDefaultLength) {
  AudioSource& s = source("Explosion", 0.25f);
  s.play();
  // "Explosion" is not in the clip list, so the 1 s default applies. The checks fall at 0.95 s and
  // 1.05 s, one frame either side of the end, to keep clear of rounding at exactly 20 frames.
  h.frames(19);  // 0.95 s
  EXPECT_TRUE(s.is_playing());
  h.frames(2);
  EXPECT_FALSE(s.is_playing());
  EXPECT_EQ(audio.events().at(0).volume, 0.25f);
}

TEST_F(AudioTest, LoopingPlaysUntilStoppedOrDeactivated) {
  AudioSource& s = source("Shot", 1.0f, true);
  s.play();
  h.frames(100);  // 5 s, ten clip lengths
  EXPECT_TRUE(s.is_playing());
  s.stop();
  EXPECT_FALSE(s.is_playing());
  s.play();
  h.frames(1);
  // Hiding the object must cut the loop at once: no frame runs before the check below, and the cut
  // is recorded as the fourth event, a stop.
  s.object().set_active(false);
  EXPECT_FALSE(s.is_playing());

  std::vector<Kind> kinds;
  for (const AudioEvent& e : audio.events()) kinds.push_back(e.kind);
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::play, Kind::stop, Kind::play, Kind::stop}));
  EXPECT_TRUE(audio.events()[0].loop);
}

// The game's cue player: adds one source per cue at its creation and sets the fields after.
class CuePlayer : public Component {
  SKY_COMPONENT(CuePlayer)
 public:
  bool through_constructor = false;
  void on_create() override {
    if (through_constructor) {
      object().add<AudioSource>("Theme", 0.5f, true, true);
      return;
    }
    // play_on_create is still false when add returns, so the source has to look at the flag again
    // later. Deciding only while being added would miss this cue.
    auto& a = object().add<AudioSource>();
    a.clip = "Theme";
    a.volume = 0.5f;
    a.loop = true;
    a.play_on_create = true;
  }
};

// A component that makes the cue player during a tick, as a scene running already would.
class Maker : public Component {
  SKY_COMPONENT(Maker)
 public:
  bool through_constructor = false;
  double made_at = -1.0;
  void on_frame() override {
    // The negative start value means "not made yet". Zero counts as made, since the game clock may
    // read 0 when the cue player is created.
    if (made_at >= 0.0) return;
    made_at = time().game_clock;
    auto& o = world().create("Audio");
    o.add<CuePlayer>().through_constructor = through_constructor;
  }
};

TEST_F(AudioTest, PlayOnCreatePlaysOnceByTheFirstFrameHoweverTheSourceIsMade) {
  struct Case {
    const char* name;
    bool run_time;
    bool through_constructor;
  };
  for (const Case& c : {Case{"built before the first tick", false, false},
                        Case{"added at run time, fields set after add", true, false},
                        Case{"added at run time with its fields", true, true}}) {
    SCOPED_TRACE(c.name);
    // Each case gets its own world and recorder, so events()[0] is that case's first event and
    // nothing carries over. The fixture's own world stays idle here.
    Harness hh{{}, 0.05f};
    RecordingAudio& a = provide(hh.world());
    // Stays 0 for the scene built before the first tick, which makes the lower bound below the
    // start of the clock.
    double made_at = 0.0;
    if (c.run_time) {
      auto& m = hh.create("Maker").add<Maker>();
      m.through_constructor = c.through_constructor;
      hh.frames(3);
      made_at = m.made_at;
    } else {
      hh.create("Audio").add<CuePlayer>();
      hh.frames(3);
    }
    // Three frames have run by now, so a count of 1 also shows that later frames don't start the
    // clip again. It is an ASSERT because the lines below index the first event.
    ASSERT_EQ(a.play_count("Theme"), 1);
    // At creation, or before the source's first frame when the flag came after add<>().
    EXPECT_GE(a.events()[0].time, made_at);
    // Allows one frame after creation plus a little for rounding: a source made at 0.05 s may
    // start as late as 0.100001 s.
    EXPECT_LE(a.events()[0].time, made_at + 0.05 + 1e-6);
    EXPECT_EQ(a.events()[0].volume, 0.5f);
    EXPECT_TRUE(a.events()[0].loop);
  }
}

TEST_F(AudioTest, PlayOnCreatePlaysAgainWhenShownAgainAndNotWhenUnset) {
  Object& o = h.create("Music");
  auto& on = o.add<AudioSource>("Theme", 1.0f, false, true);
  auto& off = o.add<AudioSource>("Shot", 1.0f, false, false);
  h.frames(2);
  o.set_active(false);
  h.frames(2);
  o.set_active(true);
  h.frames(2);
  // One play for the first showing and one for the second. The clip lasts 1 s and the last showing
  // only two frames, so it is still playing below.
  EXPECT_EQ(audio.play_count("Theme"), 2);
  EXPECT_EQ(audio.play_count("Shot"), 0);
  EXPECT_TRUE(on.is_playing());
  EXPECT_FALSE(off.is_playing());
}

TEST_F(AudioTest, MixerSetsOnlyExposedParametersAndRecordsThem) {
  EXPECT_TRUE(audio.has_parameter("volume"));
  EXPECT_EQ(audio.parameter("volume"), 0.0f);
  h.frames(2);
  EXPECT_TRUE(audio.set_parameter("volume", -20.0f));
  EXPECT_EQ(audio.parameter("volume"), -20.0f);
  EXPECT_FALSE(audio.set_parameter("Volume", 3.0f));  // names are exact
  // An unknown name reads as 0, the same as "volume" before it was set, so only has_parameter or
  // the result of set_parameter can tell the two apart.
  EXPECT_EQ(audio.parameter("Volume"), 0.0f);
  EXPECT_TRUE(
      h.log().contains(LogLevel::warning, "audio: the mixer exposes no parameter 'Volume'"));

  // The refused "Volume" leaves a warning but no event.
  ASSERT_EQ(audio.events().size(), 1u);
  EXPECT_EQ(audio.events()[0].kind, Kind::parameter);
  EXPECT_EQ(audio.events()[0].parameter, "volume");
  EXPECT_EQ(audio.events()[0].value, -20.0f);
  EXPECT_DOUBLE_EQ(audio.events()[0].time, clock());
}

TEST_F(AudioTest, AHiddenSourceDoesNotStartAndADestroyedOneIsCut) {
  Object& hidden = h.create("Hidden");
  auto& quiet = hidden.add<AudioSource>("Theme", 1.0f, true, false);
  hidden.set_active(false);
  h.frames(1);
  quiet.play();  // a loop started here would never be stopped by hiding it
  EXPECT_FALSE(quiet.is_playing());
  EXPECT_TRUE(h.log().contains(LogLevel::warning,
                               "audio: cannot play 'Theme' on 'Hidden': the source is inactive or "
                               "disabled"));

  Object& ship = h.create("Ship");
  auto& engine = ship.add<AudioSource>("Engine", 1.0f, true, false);
  h.frames(1);
  engine.play();
  // The loop would never end by itself, so the stop recorded by the next frame can only come from
  // the destruction.
  h.world().destroy(ship);
  h.frames(1);
  // The refused play on the hidden source left no event, so both of these belong to "Engine".
  ASSERT_EQ(audio.events().size(), 2u);
  EXPECT_EQ(audio.events()[0].kind, Kind::play);
  EXPECT_EQ(audio.events()[1].kind, Kind::stop);
  EXPECT_EQ(audio.events()[1].clip, "Engine");
}

// A headless run of hours or hundreds of scene loads keeps the last events only, as many as a
// reader asks for, and still counts every play.
TEST_F(AudioTest, KeepsTheLastEventsOfItsWindowAndCountsEveryPlay) {
  AudioSource& shot = source("Shot");
  const int plays = 3000;
  for (int i = 0; i < plays; ++i) {
    shot.volume = static_cast<float>(i) / 4096.0f;  // tells the plays apart
    shot.play();
  }
  const size_t window = RecordingAudio::kDefaultWindow;
  ASSERT_EQ(audio.events().size(), window);
  EXPECT_EQ(audio.events().front().volume, static_cast<float>(plays - window) / 4096.0f);
  EXPECT_EQ(audio.events().back().volume, static_cast<float>(plays - 1) / 4096.0f);
  EXPECT_EQ(audio.play_count("Shot"), plays);

  audio.set_window(2);
  ASSERT_EQ(audio.events().size(), 2u);
  EXPECT_EQ(audio.events().front().volume, static_cast<float>(plays - 2) / 4096.0f);
  audio.set_window(0);
  shot.play();
  EXPECT_TRUE(audio.events().empty());
  EXPECT_EQ(audio.play_count("Shot"), plays + 1);
  audio.clear();
  EXPECT_EQ(audio.play_count("Shot"), 0);
}

// The voices of clips that ended by themselves are forgotten as plays pile up; one still
// sounding (a loop, a clip not yet over) is stopped and recorded as before.
TEST_F(AudioTest, VoicesStillSoundingAreStoppedAfterManyOthersEnded) {
  AudioSource& engine = source("Engine", 1.0f, true);
  engine.play();
  std::vector<AudioSource*> guns;
  for (int i = 0; i < 200; ++i) {
    auto& gun = h.create("Gun").add<AudioSource>();
    gun.clip = "Shot";  // 0.5 s
    guns.push_back(&gun);
  }
  h.frames(1);
  for (int i = 0; i < 150; ++i) guns[i]->play();
  h.frames(12);  // 0.6 s: those have ended
  for (int i = 150; i < 200; ++i) guns[i]->play();
  engine.stop();
  guns[199]->stop();
  guns[0]->stop();  // ended long ago: nothing to cut
  ASSERT_EQ(audio.events().size(), 203u);
  EXPECT_EQ(audio.events()[201].kind, Kind::stop);
  EXPECT_EQ(audio.events()[201].clip, "Engine");
  EXPECT_EQ(audio.events()[202].kind, Kind::stop);
  EXPECT_EQ(audio.events()[202].clip, "Shot");
}

TEST_F(AudioTest, MixerComponentSetsTheSharedMixerByNameAndFromABinding) {
  Object& o = h.create("Mixer");
  auto& mixer = o.add<AudioMixer>();
  h.frames(1);
  EXPECT_TRUE(mixer.has_parameter("volume"));
  EXPECT_TRUE(mixer.set_float("volume", -12.5f));
  EXPECT_EQ(mixer.get_float("volume"), -12.5f);
  EXPECT_EQ(audio.parameter("volume"), -12.5f);  // one mix for the whole world
  EXPECT_FALSE(mixer.set_float("pitch", 1.0f));
  EXPECT_EQ(mixer.get_float("pitch"), 0.0f);

  // A slider's change binding, as content authors it.
  Binding b{o.ref(), "AudioMixer", "set_volume", OpArg{-20.0f}};
  // The binding names the component and the operation as text, so this also covers the lookup of
  // "set_volume" and the passing of its number.
  EXPECT_TRUE(invoke(b, h.world().log()));
  EXPECT_EQ(audio.parameter("volume"), -20.0f);
}

TEST_F(AudioTest, SourcesAreAuthoredFromContentAndPlayOnCreate) {
  ComponentRegistry registry;
  register_engine_components(registry);
  std::vector<ContentError> errors;
  auto scene = prepare_scene_text(R"({"objects": [{"name": "Music", "components": [
      {"type": "AudioSource", "clip": "Theme", "volume": 0.4, "loop": true,
       "play_on_create": true},
      {"type": "AudioMixer"}]}]})",
                                  "music.json", ".", registry, errors);
  // Stops the test here if the text was rejected, because the next line dereferences the scene.
  ASSERT_TRUE(scene) << join_errors(errors);
  build_scene(*scene, h.world());
  h.frames(1);
  ASSERT_EQ(audio.play_count("Theme"), 1);
  EXPECT_EQ(audio.events()[0].volume, 0.4f);
  EXPECT_TRUE(audio.events()[0].loop);
  EXPECT_EQ(audio.events()[0].source, "Music");
}

TEST(AudioWithoutService, SourcesAreSilentWithOneWarningAndKeepTheirState) {
  // Built outside the fixture on purpose: the fixture would install the recording service.
  Harness h{{}, 0.05f};
  auto& a = h.create("A").add<AudioSource>("Shot", 1.0f, false, true);
  auto& b = h.create("B").add<AudioSource>("Shot", 1.0f, false, false);
  h.frames(1);
  b.play();
  EXPECT_TRUE(a.is_playing());
  EXPECT_TRUE(b.is_playing());
  // No settings list "Shot" here, so it lasts the 1 s default instead of 0.5 s; 21 frames are 1.05
  // s.
  h.frames(21);  // past the default length of 1 s
  EXPECT_FALSE(a.is_playing());
  int warnings = 0;
  for (const LogLine& l : h.log().lines()) warnings += l.level == LogLevel::warning;
  // Two sources played without a service, yet the warning comes once. The loop counts warnings of
  // any kind, so an unrelated one would fail this too.
  EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace sky
