/*
 * Runs AudioManager in a real engine world with sound mixed to memory, and checks which clips
 * play, on which pooled player and at what volume. The fixture writes short tone files and points
 * the resource roots at them before the world is made; after that, time passes only when a test
 * steps the world. A request goes from the manager to a player out of GameObjectPool, which is
 * free again once its clip has ended. Volumes and mutes are kept in data::SaveData, apart from the
 * world, so they can outlive it.
 */
#include "core/audio/audio_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/assets/game_object_pool.h"
#include "data/save/save_data.h"
#include "data/save/save_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/detail/clip_decoding.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "support/temp_data_dir.h"

namespace core {
namespace {

using engine::audio::AudioSource;

constexpr float kShortClip = 0.5f;  // seconds
// Longer than the effects, so a wait of kMusicClip + 0.5 s outlasts one pass of both kinds.
constexpr float kMusicClip = 1.0f;

// A fresh save and a sound folder of short tones in place of the generated sounds (so the
// clips it lacks are missing whether or not the build generated content), before the game's
// content (whose sound-player templates are the real ones), mixed to memory.
class SoundWorld {
 public:
  // The old roots are copied before SetRoots replaces them, because the destructor has to put them
  // back.
  SoundWorld() : oldRoots_(engine::resources::Roots()) {
    // mkdtemp writes the final name over the six X's in place, so it needs a mutable buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "hunter-sounds-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    std::filesystem::create_directories(root_ / "Audio");
    // 危险 and VO_3 get no tone: the missing-clip and record tests depend on that.
    for (const char* name : {"按钮点击", "Ready", "Go", "主界面"}) WriteTone(name, kShortClip);
    for (const char* name : {"BGM1", "BGM2"}) WriteTone(name, kMusicClip);
    std::vector<std::filesystem::path> roots{root_};
    // An old root with its own Audio folder is dropped, or its clips would fill the gaps. With old
    // roots A (has Audio) and B (has none), the list becomes root_, B.
    for (const auto& old : oldRoots_)
      if (!std::filesystem::exists(old / "Audio")) roots.push_back(old);
    engine::resources::SetRoots(roots);
    // Must be set before a World exists that should use it; the fixture's member order sees to
    // that.
    engine::audio::AudioSystem::SetDefaultOutput(engine::audio::AudioOutput::Loopback);
  }
  ~SoundWorld() {
    engine::audio::AudioSystem::SetDefaultOutput(engine::audio::AudioOutput::Device);
    engine::resources::SetRoots(oldRoots_);
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(root_, error);
  }

 private:
  // Writes a mono sawtooth at 48 kHz: 0.5 s gives 24000 samples, and a period of 100 samples gives
  // 480 Hz, with values from -4000 to 3920. u8path is needed because the names are UTF-8 and
  // partly Chinese. The stream is a temporary, so the file is closed when the statement ends.
  void WriteTone(const std::string& name, float seconds) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * 48000));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 100) * 80 - 4000);
    std::ofstream(root_ / "Audio" / std::filesystem::u8path(name + ".wav"), std::ios::binary)
        << engine::audio::detail::EncodeWav(samples, 1, 48000);
  }

  testing_support::TempDataDir data_;
  std::vector<std::filesystem::path> oldRoots_;
  std::filesystem::path root_;
};

class AudioManagerTest : public ::testing::Test {
 protected:
  // Steps in frames of 0.02 s, rounding up: 0.1 s is 5 steps, 0.05 s is 3. The 1e-4 slack keeps
  // float error in t from adding a step.
  void Run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 0.02f) world_->Step(0.02f);
  }
  // A later run of the game: the old world goes first, so the new one is the current one.
  void NewWorld() {
    world_.reset();
    world_ = std::make_unique<engine::World>();
  }
  // Looked up on each call, so it follows NewWorld; a reference or player kept from before
  // NewWorld is dangling.
  AudioManager& Audio() { return *AudioManager::Instance(); }
  // Every effect player the pool has made, free or busy.
  size_t PlayersMade() const { return GameObjectPool::Instance()->Objects("EffectClip").size(); }

  // Declared before world_, so the roots and the loopback output are set before the world is built
  // and restored only after it is gone.
  SoundWorld sounds_;
  std::unique_ptr<engine::World> world_ = std::make_unique<engine::World>();
};

TEST_F(AudioManagerTest, AnEffectPlaysOnAPooledPlayerUnderTheManagerAndIsReturnedWhenItsClipEnds) {
  AudioSource* player = Audio().PlaySound_(AudioType::按钮点击, 1);
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_EQ(player->GetObject().Parent(), &Audio().GetObject());
  EXPECT_EQ(player->clip, Audio().getaudio(AudioType::按钮点击));
  EXPECT_EQ(player->clip->Name(), "按钮点击");
  Run(kShortClip + 0.1f);
  EXPECT_FALSE(player->GetObject().ActiveSelf());
}

// A muted request leaves no trace in played(), unlike a request whose clip is missing. The mute
// reaches SaveData at once, without a save.
TEST_F(AudioManagerTest, WithEffectsMutedNothingPlaysAndPlaySoundReturnsNoPlayer) {
  Audio().MuteEffect(true);
  Audio().PlaySound(AudioType::按钮点击, 1);
  EXPECT_EQ(Audio().PlaySound_(AudioType::Ready, 1), nullptr);
  EXPECT_EQ(PlayersMade(), 0u);
  EXPECT_TRUE(Audio().played().empty());
  EXPECT_TRUE(data::SaveData::Instance().MuteEffect);
}

TEST_F(AudioManagerTest, TheSameEffectTwiceTakesTwoPlayersWhileTheFirstPlaysAndOneAfterItWasReturned) {
  struct Case {
    float gap;  // seconds between the two requests
    size_t players;
  };
  // After 0.1 s the first clip has 0.4 s left, so a second player is made; after 0.6 s the first
  // is free and is reused. PlayersMade also counts free players, so each case starts from a new
  // world.
  for (const Case& c : {Case{0.1f, 2}, Case{kShortClip + 0.1f, 1}}) {
    NewWorld();
    Audio().PlaySound(AudioType::按钮点击, 1);
    Run(c.gap);
    Audio().PlaySound(AudioType::按钮点击, 1);
    EXPECT_EQ(PlayersMade(), c.players) << "gap " << c.gap;
  }
}

TEST_F(AudioManagerTest, APooledPlayerHandedOutAgainIsListedOnce) {
  // Each round waits 0.6 s for a 0.5 s clip, so all five share one player; listing it at each
  // request would give 5 entries.
  for (int i = 0; i < 5; ++i) {
    Audio().PlaySound(AudioType::Go, 1);
    Run(kShortClip + 0.1f);
  }
  EXPECT_EQ(PlayersMade(), 1u);
  EXPECT_EQ(Audio().Effects().size(), 1u);
}

TEST_F(AudioManagerTest, OnlyTheTwoStageMusicPlayersAreKeptPastTheirClip) {
  struct Case {
    AudioType type;
    bool keptActive;
  };
  std::vector<std::pair<Case, AudioSource*>> players;
  for (const Case& c :
       {Case{AudioType::BGM1, true}, Case{AudioType::BGM2, true}, Case{AudioType::Ready, false}}) {
    AudioSource* player = Audio().PlaySound_(c.type, 1);
    ASSERT_NE(player, nullptr);
    // A 1 s music clip has to loop to be still playing at the check after 1.5 s.
    player->loop = c.keptActive;
    players.emplace_back(c, player);
  }
  Run(kMusicClip + 0.5f);
  for (const auto& [c, player] : players) {
    EXPECT_EQ(player->GetObject().ActiveSelf(), c.keptActive) << AudioTypeName(c.type);
    EXPECT_EQ(player->IsPlaying(), c.keptActive) << AudioTypeName(c.type);
  }
}

TEST_F(AudioManagerTest, MusicChosenAfterMutingTheMusicPlaysAtTheStoredVolume) {
  Audio().ChangeBgmVolume(0.4f);
  Audio().MuteBgm(true);
  EXPECT_EQ(Audio().Bgm(), nullptr);
  // The mute acts on the player that exists when it is set; ChangeBgm starts from the stored
  // volume, so the new music is heard at 0.4 although MuteBgm was called.
  Audio().ChangeBgm(AudioType::主界面);
  ASSERT_NE(Audio().Bgm(), nullptr);
  EXPECT_FLOAT_EQ(Audio().Bgm()->volume, 0.4f);
  EXPECT_TRUE(Audio().Bgm()->IsPlaying());
  EXPECT_TRUE(Audio().Bgm()->loop);
}

TEST_F(AudioManagerTest, MutingTheMusicSilencesItsPlayerAndUnmutingRestoresTheStoredVolume) {
  Audio().ChangeBgm(AudioType::主界面);
  AudioSource* music = Audio().Bgm();
  Audio().ChangeBgmVolume(0.7f);
  EXPECT_FLOAT_EQ(music->volume, 0.7f);
  // Muting zeroes the player's volume but not the stored 0.7, which unmuting reads back.
  Audio().MuteBgm(true);
  EXPECT_FLOAT_EQ(music->volume, 0);
  Audio().MuteBgm(false);
  EXPECT_FLOAT_EQ(music->volume, 0.7f);
  Audio().ChangeBgm(AudioType::BGM1);
  EXPECT_EQ(Audio().Bgm(), music);  // one music player for the run
  EXPECT_EQ(music->clip->Name(), "BGM1");
}

TEST_F(AudioManagerTest, PausingTheMusicStopsItAndResumingStartsItAgain) {
  Audio().PauseBGM();  // no music yet: nothing to do
  Audio().ChangeBgm(AudioType::主界面);
  Audio().PauseBGM();
  EXPECT_FALSE(Audio().Bgm()->IsPlaying());
  Audio().ResumeBGM();
  EXPECT_TRUE(Audio().Bgm()->IsPlaying());
}

TEST_F(AudioManagerTest, EffectVolumeAndMuteApplyToEveryListedPlayer) {
  // No time passes between the requests, so Ready still holds its player and Go must take another.
  AudioSource* first = Audio().PlaySound_(AudioType::Ready, 1);
  AudioSource* second = Audio().PlaySound_(AudioType::Go, 2);
  ASSERT_TRUE(first && second && first != second);
  EXPECT_FLOAT_EQ(second->pitch, 2);
  Audio().ChangeEffectVolume(0.2f);
  EXPECT_FLOAT_EQ(first->volume, 0.2f);
  EXPECT_FLOAT_EQ(second->volume, 0.2f);
  Audio().MuteEffect(true);
  EXPECT_FLOAT_EQ(first->volume, 0);
  EXPECT_FLOAT_EQ(second->volume, 0);
  Audio().MuteEffect(false);
  EXPECT_FLOAT_EQ(first->volume, 0.2f);
  // A player requested after the change takes the stored volume too, not just those already
  // listed.
  EXPECT_FLOAT_EQ(Audio().PlaySound_(AudioType::按钮点击, 1)->volume, 0.2f);
}

TEST_F(AudioManagerTest, VolumesAndMutesPersistThroughASaveAndAReload) {
  world_->CreateObject("SaveManager")->AddComponent<data::SaveManager>();  // as the first scene has it
  Audio().ChangeBgmVolume(0.3f);
  Audio().ChangeEffectVolume(0.6f);
  Audio().MuteBgm(true);
  Audio().MuteEffect(true);
  data::SaveManager::Save();
  // Drops the values in memory, so the next Instance() has to read the file. It must follow Save,
  // or the changes would be lost.
  data::SaveData::ForgetInstance();
  NewWorld();

  const data::SaveData& save = data::SaveData::Instance();
  EXPECT_FLOAT_EQ(save.BgmVolume, 0.3f);
  EXPECT_FLOAT_EQ(save.EffectVolume, 0.6f);
  EXPECT_TRUE(save.MuteBgm);
  EXPECT_TRUE(save.MuteEffect);
  EXPECT_EQ(Audio().PlaySound_(AudioType::Ready, 1), nullptr);
  Audio().MuteEffect(false);
  EXPECT_FLOAT_EQ(Audio().PlaySound_(AudioType::Ready, 1)->volume, 0.6f);
  Audio().ChangeBgm(AudioType::主界面);
  EXPECT_FLOAT_EQ(Audio().Bgm()->volume, 0.3f);
}

TEST_F(AudioManagerTest, AMissingClipPlaysNothingButTheRequestIsRecorded) {
  Audio().PlaySound(AudioType::危险, 1);
  // The clip is looked up before a player is taken, so the pool stays empty, yet both requests are
  // recorded with their pitch.
  EXPECT_EQ(Audio().PlaySound_(AudioType::VO_3, 1), nullptr);
  EXPECT_EQ(PlayersMade(), 0u);
  EXPECT_EQ(Audio().played(),
            (std::vector<AudioManager::Played>{{AudioType::危险, 1}, {AudioType::VO_3, 1}}));
}

TEST_F(AudioManagerTest, TheRecordKeepsOnlyTheLatestRequests) {
  // The pitch serves as a serial number. With 44 requests too many, numbers 0 to 43 are pushed out
  // and 44 becomes the oldest.
  const int requests = static_cast<int>(AudioManager::kPlayedRecordSize) + 44;
  for (int i = 0; i < requests; ++i) Audio().PlaySound(AudioType::危险, static_cast<float>(i));
  ASSERT_EQ(Audio().played().size(), AudioManager::kPlayedRecordSize);
  EXPECT_FLOAT_EQ(Audio().played().front().pitch, 44);
  EXPECT_FLOAT_EQ(Audio().played().back().pitch, static_cast<float>(requests - 1));
}

TEST_F(AudioManagerTest, ADelayedClipPlaysAfterItsDelayUnlessEffectsAreMutedByThen) {
  Audio().PlayLatter(Audio().getaudio(AudioType::Ready), 0.3f);
  Run(0.2f);
  EXPECT_EQ(PlayersMade(), 0u);
  // 0.4 s in all, so the 0.3 s delay is over and the clip is still sounding.
  Run(0.2f);
  ASSERT_EQ(Audio().Effects().size(), 1u);
  EXPECT_TRUE(Audio().Effects()[0]->IsPlaying());
  Run(kShortClip + 0.1f);
  EXPECT_FALSE(Audio().Effects()[0]->GetObject().ActiveSelf());

  Audio().PlayLatter(Audio().getaudio(AudioType::Ready), 0.3f);
  // Muted after the request but before the delay ends: the mute is looked at when the clip is due,
  // so the player from the first half stays inactive.
  Audio().MuteEffect(true);
  Run(0.4f);
  EXPECT_FALSE(Audio().Effects()[0]->GetObject().ActiveSelf());
}

}  // namespace
}  // namespace core
