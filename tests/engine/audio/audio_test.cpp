// Sound through the real mixer on the dummy device: sources, levels in decibels, pause, no device.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"

namespace ambrel {
namespace {

// Clip names are appended directly to this string, so its trailing slash has to stay; without it
// "ambient.wav" would turn into "soundsambient.wav".
const std::string kSounds = std::string(AMBREL_SOURCE_DIR) + "/content/sounds/";

/// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  // Copies the old value before setenv runs, because the pointer getenv returns may stop being
  // valid once the environment changes. The name is kept as a bare pointer, so it must outlive
  // this object; a string literal does.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  // An empty old_ means the variable did not exist, so it is removed again rather than set to an
  // empty string, which a reader of the environment can tell apart.
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Fixture for the tests that need a working mixer. Each test gets its own scene, and with it the
// Audio service that every source made here plays through.
class AudioTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to query mixer
  // channels that were not opened.
  void SetUp() override { ASSERT_TRUE(audio().available()) << "the dummy audio driver should open"; }
  Audio& audio() { return scene.Get<Audio>(); }
  // Builds a source on a new object in the fixture's scene and returns a reference to it without
  // starting it. Most callers pass loop as true, so that even a short clip such as click.wav is
  // still playing when the test looks at its channel.
  AudioSource& MakeSource(const std::string& clip, bool loop, MixerGroup group) {
    auto& source = scene.CreateObject("Speaker").AddComponent<AudioSource>();
    source.SetClip(audio().LoadClip(kSounds + clip));
    source.loop = loop;
    source.group = group;
    return source;
  }
  // Must stay above scene. Members are constructed in order and destroyed in reverse, so the
  // driver name is in place before the scene exists and is put back after the scene is gone.
  ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
  Scene scene;
};

TEST(Decibels, FullScaleIsTwentyAndEveryStepDiffers) {
  struct Case {
    float db;
    float gain;
  };
  // The gain is 10^((db - 20) / 20): 0 dB gives 10^-1 = 0.1 and -4 dB gives 10^-1.2 = 0.063. Input
  // outside -80 to 20 is clamped, so 45 gives 1 and -300 gives 1e-5, and NaN falls to the lowest
  // gain too.
  for (Case c : {Case{20, 1.f}, Case{0, 0.1f}, Case{-80, 1e-5f}, Case{-4, 0.0630957f}, Case{45, 1.f},
                 Case{-300, 1e-5f}, Case{NAN, 1e-5f}}) {
    // The tolerance is relative to the expected gain. A fixed one large enough for 1.0 would
    // accept nearly anything for 1e-5.
    EXPECT_NEAR(DecibelsToGain(c.db), c.gain, c.gain * 1e-4f) << c.db;
  }
  // The settings' six steps reach the mixer as six different volumes, the lowest silent.
  int last = -1;
  // Out of MIX_MAX_VOLUME = 128 the steps round to 0, 8, 16, 32, 64 and 128. Starting last at -1
  // lets the silent first step pass the strict comparison.
  for (float db : {-80.f, -4.f, 2.f, 8.f, 14.f, 20.f}) {
    int volume = int(std::lround(DecibelsToGain(db) * MIX_MAX_VOLUME));
    EXPECT_GT(volume, last) << db;
    last = volume;
  }
  EXPECT_EQ(int(std::lround(DecibelsToGain(-80) * MIX_MAX_VOLUME)), 0);
  EXPECT_EQ(last, MIX_MAX_VOLUME);
}

TEST_F(AudioTest, SourcePlaysStopsAndFollowsItsComponent) {
  AudioSource& music = MakeSource("ambient.wav", true, MixerGroup::kMusic);
  // The assertion guards the next line, which dereferences the clip; LoadClip gives null for a
  // file it cannot load.
  ASSERT_TRUE(music.clip());
  EXPECT_NEAR(music.clip()->seconds(), 8.0, 0.01);
  EXPECT_FALSE(music.IsPlaying());

  music.Play();
  EXPECT_TRUE(music.IsPlaying());
  music.Stop();
  EXPECT_FALSE(music.IsPlaying());

  music.Play();
  music.SetClip(music.clip());  // the same clip: keeps playing
  EXPECT_TRUE(music.IsPlaying());
  music.SetClip(nullptr);  // clearing the clip silences the music
  EXPECT_FALSE(music.IsPlaying());
  // Play on a source without a clip is a quiet no-op, not an error.
  music.Play();
  EXPECT_FALSE(music.IsPlaying());

  music.SetClip(audio().LoadClip(kSounds + "ambient.wav"));
  music.Play();
  music.SetEnabled(false);  // disabling stops, and a disabled source does not start
  EXPECT_FALSE(music.IsPlaying());
  music.Play();
  EXPECT_FALSE(music.IsPlaying());

  music.SetEnabled(true);
  music.Play();
  // The handle is copied out because the source goes away with its object. After Destroy and one
  // Frame, the voice is looked up through Audio and no longer through music.
  VoiceHandle voice = music.voice();
  scene.Destroy(music.gameObject());
  scene.Frame(0.016f);
  EXPECT_FALSE(audio().IsPlaying(voice));
}

TEST_F(AudioTest, GroupLevelsAndVolumeReachThePlayingVoice) {
  AudioSource& music = MakeSource("ambient.wav", true, MixerGroup::kMusic);
  AudioSource& steps = MakeSource("footstep.wav", true, MixerGroup::kEffects);
  // Levels can be set by a string such as "MusicLevel" or by MixerGroup value. The string form
  // reports whether the name is known, and the next check shows both reach the same group.
  EXPECT_TRUE(audio().SetLevel("MusicLevel", 8));
  EXPECT_FALSE(audio().SetLevel("Master", 0));  // no such group: nothing changes
  EXPECT_EQ(audio().level(MixerGroup::kMusic), 8);
  music.SetVolume(0.5f);
  music.Play();
  steps.Play();
  // Mix_Volume with -1 reads a channel's volume without changing it. The channel comes from the
  // source's voice, so the source must have been played first.
  auto mixerVolume = [](const AudioSource& s) { return Mix_Volume(s.voice().channel, -1); };
  EXPECT_EQ(mixerVolume(music), 16);  // 0.5 x 10^(-12/20) x 128
  // The effects group was not touched, so its default level is full scale and the music level has
  // not leaked into it.
  EXPECT_EQ(mixerVolume(steps), MIX_MAX_VOLUME);

  audio().SetLevel(MixerGroup::kMusic, 99);  // clamped to full scale
  EXPECT_EQ(audio().level(MixerGroup::kMusic), kMaxDecibels);
  // The voice was started before this change, so the new level reaches a playing channel: 0.5 x 1
  // x 128 = 64.
  EXPECT_EQ(mixerVolume(music), 64);
  music.SetVolume(7);  // a source's volume stops at 1
  EXPECT_EQ(mixerVolume(music), MIX_MAX_VOLUME);
  audio().SetLevel("SoundLevel", kMinDecibels);
  EXPECT_EQ(mixerVolume(steps), 0);
  EXPECT_TRUE(steps.IsPlaying());  // silent, not stopped
}

TEST_F(AudioTest, AOneShotPlaysBesideTheSourcesClipAtTheSourcesLevels) {
  AudioSource& music = MakeSource("ambient.wav", true, MixerGroup::kMusic);
  audio().SetLevel(MixerGroup::kMusic, 14);  // half the gain of full scale
  music.SetVolume(0.5f);
  music.Play();
  music.PlayOneShot(audio().LoadClip(kSounds + "click.wav"), 0.5f);
  EXPECT_TRUE(music.IsPlaying()) << "the one-shot takes a voice of its own";
  // Given -1, Mix_Playing counts the playing channels: the looping clip and the one-shot.
  EXPECT_EQ(Mix_Playing(-1), 2);
  int oneShotVolume = -1;
  // Mix_AllocateChannels(-1) returns the channel count without changing it. The one-shot is found
  // as the playing channel that is not the source's own. If there is none, oneShotVolume stays -1
  // and the check for 16 fails.
  for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
    if (channel != music.voice().channel && Mix_Playing(channel)) oneShotVolume = Mix_Volume(channel, -1);
  }
  EXPECT_EQ(Mix_Volume(music.voice().channel, -1), 32);  // 0.5 x 0.5 x 128
  EXPECT_EQ(oneShotVolume, 16);                          // and half of that again
}

TEST_F(AudioTest, PauseHoldsEveryVoiceIncludingNewOnes) {
  AudioSource& music = MakeSource("ambient.wav", true, MixerGroup::kMusic);
  music.Play();
  audio().SetPaused(true);
  EXPECT_TRUE(music.IsPlaying());  // paused, still playing
  // With -1, Mix_Paused counts paused channels, so the number rises with each voice that is held.
  EXPECT_EQ(Mix_Paused(-1), 1);
  AudioSource& click = MakeSource("click.wav", true, MixerGroup::kInterface);
  click.Play();
  EXPECT_EQ(Mix_Paused(-1), 2);  // started while paused: waits too
  audio().SetPaused(false);
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_TRUE(music.IsPlaying() && click.IsPlaying());
}

// Uses plain TEST, since the fixture's SetUp demands an open device. The variable is again set
// before the scene is created.
TEST(AudioWithoutDevice, StaysSilentAndFailsNothing) {
  ScopedEnv driver{"SDL_AUDIODRIVER", "no-such-driver"};
  Scene scene;
  Audio& audio = scene.Get<Audio>();
  EXPECT_FALSE(audio.available());
  // Without a device an existing file still gives a clip, marked silent, and null keeps meaning
  // that the file could not be loaded. Callers can therefore report a missing sound on a machine
  // with no audio.
  std::shared_ptr<AudioClip> clip = audio.LoadClip(kSounds + "hit.wav");
  ASSERT_TRUE(clip);
  EXPECT_TRUE(clip->silent());
  EXPECT_EQ(clip->name(), "hit");
  EXPECT_FALSE(audio.LoadClip(kSounds + "missing.wav"));

  auto& source = scene.CreateObject("Speaker").AddComponent<AudioSource>();
  source.SetClip(clip);
  source.Play();
  source.PlayOneShot(clip);
  EXPECT_FALSE(source.IsPlaying());
  audio.SetPaused(true);
  EXPECT_TRUE(audio.paused());
  // Levels and the pause flag are kept without a device, so settings read back as they were set.
  EXPECT_TRUE(audio.SetLevel("UILevel", -4));
  EXPECT_EQ(audio.level(MixerGroup::kInterface), -4);
}

// The fixture's scene holds the device by the time the body runs, so the second scene finds audio
// unavailable and its source does not start.
TEST_F(AudioTest, ASecondSceneInTheProcessStaysSilent) {
  AudioSource& music = MakeSource("ambient.wav", true, MixerGroup::kMusic);
  music.Play();
  {
    Scene other;  // a second client in the same test process
    EXPECT_FALSE(other.Get<Audio>().available());
    auto& source = other.CreateObject("Speaker").AddComponent<AudioSource>();
    source.SetClip(other.Get<Audio>().LoadClip(kSounds + "hit.wav"));
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    other.Get<Audio>().SetPaused(true);
  }
  // The inner scene has been destroyed by now, so this also shows that tearing it down does not
  // stop the first scene's voice.
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_EQ(Mix_Paused(-1), 0);  // the other scene's pause is its own
}

TEST_F(AudioTest, MissingOrBrokenFileGivesNoClip) {
  EXPECT_FALSE(audio().LoadClip(kSounds + "missing.wav"));
  EXPECT_FALSE(audio().LoadClip(kSounds + "make_sounds.py"));
}

}  // namespace
}  // namespace ambrel
