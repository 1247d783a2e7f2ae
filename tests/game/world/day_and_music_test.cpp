// The world's day and its sound: the clock's minutes for a day's length, the light's fraction of the
// day and colour, the music each zone set chooses and the cross-fade's steps, and the footsteps' volume.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/audio.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene.h"
#include "game/player/player.h"
#include "game/world/music.h"
#include "game/world/sound_effects.h"
#include "game/world/world_time.h"
#include "game/world/zones.h"

namespace ambrel {
namespace {

constexpr float kTenth = 0.1f;

TEST(WorldTime, TurnsAGameMinuteEveryDayLengthOver1440) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float dayLenght;
    double afterTwoSeconds;  // game seconds
  } cases[] = {
      {24, 3 * 60},  // a minute at once, then one a real second
      {12, 5 * 60},  // one every half second
      {48, 2 * 60},  // one every two seconds
      {0, 0},        // no day: the clock stands
      {-5, 0},      {nan, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "day of " << c.dayLenght);
    Scene scene;
    WorldTime& clock = scene.CreateObject("Clock").AddComponent<WorldTime>();
    clock.dayLenght = c.dayLenght;
    int events = 0;
    double last = -1;
    clock.worldTimeChanged.Connect(&clock, [&](WorldTime& sender, double time) {
      EXPECT_EQ(&sender, &clock);
      ++events;
      last = time;
    });
    scene.Frame(0);
    for (int i = 0; i < 20; ++i) scene.Frame(kTenth);
    EXPECT_NEAR(clock.currentTime, c.afterTwoSeconds, 1e-9);
    EXPECT_EQ(events, static_cast<int>(c.afterTwoSeconds / 60));
    if (events) {
      EXPECT_EQ(last, clock.currentTime);
    }
    EXPECT_EQ(WorldTime::singleton(scene), &clock);
  }
}

TEST(WorldLight, FollowsTheFractionOfTheDayOnItsGradient) {
  struct Case {
    double seconds;
    float fraction;
  } cases[] = {{0, 0},         {36 * 3600, 0.5f},     {6 * 3600, 0.25f}, {1439 * 60, 1439 / 1440.f},
               {1440 * 60, 0}, {59, 59 / 60.f / 1440}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(WorldLight::PercentOfDay(c.seconds), c.fraction) << c.seconds;

  Scene scene;
  RenderSystem& render = scene.Get<RenderSystem>();
  GameObject& world = scene.CreateObject("World");
  WorldTime& clock = world.AddComponent<WorldTime>();
  WorldLight& light = world.AddComponent<WorldLight>();
  light.gradient = {{0, {0.2f, 0.2f, 0.5f, 1}}, {0.5f, {1, 1, 1, 1}}, {1, {0.2f, 0.2f, 0.5f, 1}}};
  light.worldTime = &clock;
  light.Awake();  // the gradient was set after it woke
  scene.Frame(0);
  EXPECT_NEAR(render.light.color.b, 0.5f, 1e-3f) << "night, a minute after midnight";
  clock.SetTime(6 * 3600 + 0.0004);
  EXPECT_EQ(light.span, 6 * 3600);  // to the millisecond
  EXPECT_NEAR(render.light.color.r, 0.6f, 1e-3f);
  light.SetEnableLight(false);
  EXPECT_EQ(render.light.color.r, 1);
  EXPECT_EQ(render.light.color.b, 1);
}

/// A local player standing in zones of the given flags, and the music manager with silent clips.
class Music : public ::testing::Test {
 protected:
  Music() {
    scene.Set(std::make_unique<Audio>(Audio::Device::kNone));
    GameObject& object = scene.CreateObject("Music");
    source = &object.AddComponent<AudioSource>();
    music = &object.AddComponent<MusicManager>();
    music->audioSource = source;
    music->audioZones = {
        {eZoneType::Boss, boss}, {eZoneType::Dungeon, dungeon}, {eZoneType::Village, village}};
    music->outSound = outside;
  }

  /// Gives the local player the zone set `flags`, as the server does, and chooses the music, as the
  /// area-flag hook does.
  void StandIn(eZoneType flags) {
    if (!player) {
      player = &scene.CreateObject("Ann").AddComponent<Player>();
      scene.Get<Players>().localPlayer = player;
    }
    player->flagArea = static_cast<int32_t>(flags);
    player->_flagArea = flags;
    music->UpdateAudioZone();
  }

  static std::shared_ptr<AudioClip> Clip(const char* name) {
    return std::make_shared<AudioClip>(name, nullptr, 1.0);
  }

  /// Frames of a tenth of a second until the source plays `clip`; how many it took.
  int StepsUntilPlaying(const std::shared_ptr<AudioClip>& clip, int limit = 200) {
    for (int i = 0; i < limit; ++i) {
      scene.Frame(kTenth);
      if (source->clip() == clip && !music->newAudio.clip) return i + 1;
    }
    return -1;
  }

  std::shared_ptr<AudioClip> boss = Clip("boss"), dungeon = Clip("dungeon"), village = Clip("village"),
                             outside = Clip("outside");
  Scene scene;
  AudioSource* source = nullptr;
  MusicManager* music = nullptr;
  Player* player = nullptr;
};

TEST_F(Music, TheFirstEntryWhoseZonesAreAllHereChooses) {
  struct Case {
    eZoneType flags;
    const std::shared_ptr<AudioClip>* clip;
  } cases[] = {
      {eZoneType::Village, &village},
      {eZoneType::Pvp | eZoneType::Village, &village},
      {eZoneType::Dungeon | eZoneType::Boss, &boss},  // the boss's entry comes first
      {eZoneType::Dungeon, &dungeon},
      {eZoneType::Pvp, &outside},
      {eZoneType::None, &outside},
  };
  for (const Case& c : cases)
    EXPECT_EQ(music->ChooseClip(c.flags), *c.clip) << static_cast<uint32_t>(c.flags);

  // Entries need every bit of their area: 64 and 65 match a set of 65, 66 does not.
  const auto a = Clip("a"), b = Clip("b"), c = Clip("c");
  const eZoneType pvpVillage = eZoneType::Pvp | eZoneType::Village;
  music->audioZones = {
      {eZoneType::Training | eZoneType::Village, a}, {pvpVillage, b}, {eZoneType::Village, c}};
  EXPECT_EQ(music->ChooseClip(pvpVillage), b);
  music->audioZones = {{eZoneType::None, a}, {pvpVillage, b}};
  EXPECT_EQ(music->ChooseClip(pvpVillage), a) << "an empty area matches everywhere";
}

TEST_F(Music, CrossFadesDownInSmallStepsSwapsAndComesBackUp) {
  music->maxVolume = 0.5f;
  scene.Frame(0);
  StandIn(eZoneType::Village);
  EXPECT_EQ(StepsUntilPlaying(village), 1) << "from silence the swap is one step away";
  for (int i = 0; i < 60; ++i) scene.Frame(kTenth);
  EXPECT_GT(source->volume(), 0.5f) << "within one step past the top";
  EXPECT_LE(source->volume(), 0.5f + MusicManager::kFadeStep);

  source->SetVolume(0.5f);
  StandIn(eZoneType::Dungeon);
  EXPECT_EQ(StepsUntilPlaying(dungeon), 51) << "0.5 takes 51 steps of 0.0099 to reach 0";

  // Another zone with the same music still fades out and starts it again.
  source->SetVolume(0.0198f);
  StandIn(eZoneType::Dungeon | eZoneType::CantSaveHere);
  EXPECT_EQ(music->newAudio.clip, dungeon);
  EXPECT_EQ(StepsUntilPlaying(dungeon), 2);
}

TEST_F(Music, FollowsThePlayersZoneSetByItself) {
  scene.Frame(0);
  StandIn(eZoneType::Village);
  EXPECT_EQ(StepsUntilPlaying(village), 1);
  player->_flagArea = eZoneType::Dungeon;  // the server's new set came: the next frame notices
  scene.Frame(kTenth);
  EXPECT_EQ(music->newAudio.clip, dungeon);
}

TEST_F(Music, AFullScaleTopEndsAtFullScaleAndNoPlayerMeansSilence) {
  music->maxVolume = 1;
  scene.Frame(0);
  StandIn(eZoneType::None);
  for (int i = 0; i < 150; ++i) scene.Frame(kTenth);
  EXPECT_EQ(source->clip(), outside);
  EXPECT_FLOAT_EQ(source->volume(), 1);

  scene.Get<Players>().localPlayer = nullptr;
  scene.Frame(kTenth);
  EXPECT_EQ(source->clip(), nullptr);
}

TEST(SoundFootStep, IsQuieterWithDistanceAndSilentFromTenUnits) {
  struct Case {
    float distance, volume;
  } cases[] = {{0, 0.4f},
               {4, 0.24f},
               {5, 0.2f},
               {10, 0},
               {12, 0},
               {std::numeric_limits<float>::infinity(), 0},
               {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(SoundFootStep::VolumeAt(c.distance), c.volume) << c.distance;
}

}  // namespace
}  // namespace ambrel
