/*
 * Checks sound players through whole world steps: a case sets up the player, calls Play, runs a
 * number of 0.02 s frames and asks whether it still plays and where it is. Sound follows the real
 * time of the steps, not the game time, so the 1 s tone ends after 50 frames at pitch 1. The
 * shared set-up runs its cases on two outputs, and the last tests check template loading and the
 * outputs themselves. A case that needs a chosen output makes its SoundFolder before its World,
 * whose audio system takes up the default set there.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "engine/audio/audio_system.h"
#include "engine/core/content_loader.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

using namespace engine;
using engine::audio::AudioClip;
using engine::audio::AudioSource;
using engine::audio::AudioSystem;

namespace {

constexpr float kFrame = 0.02f;

// A world with one sound player on an active object, its clip a 1 s tone at the mixing rate
// (so that "finished" falls on a sample boundary). Every case runs on the loopback mix and on
// the silent output of headless runs, which must play, loop, pause and finish the same.
class SoundPlayer {
 protected:
  // A plain class and not a gtest fixture, so that the fixtures below can each bring their own
  // parameter type. The output goes to folder, which is declared first, and is thereby set before
  // world is built.
  explicit SoundPlayer(audio::AudioOutput output) : folder(output) {}
  audio_test::SoundFolder folder;
  World world;
  SceneObject* object = nullptr;
  AudioSource* source = nullptr;

  void MakePlayer() {
    folder.WriteTone("Tone", 1.0, AudioSystem::kLoopbackFrequency);
    object = world.CreateObject("Player");
    source = object->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = AudioClip::Load("Audio/Tone");
    world.Step(kFrame);
  }
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
};

class SoundPlayerOn : public SoundPlayer, public ::testing::TestWithParam<audio::AudioOutput> {
 protected:
  SoundPlayerOn() : SoundPlayer(GetParam()) {}
  void SetUp() override { MakePlayer(); }
};

INSTANTIATE_TEST_SUITE_P(Outputs, SoundPlayerOn,
                         ::testing::Values(audio::AudioOutput::Loopback, audio::AudioOutput::Silent),
                         [](const auto& info) {
                           // These become part of the test names, which gtest needs to be unique
                           // within the suite.
                           return info.param == audio::AudioOutput::Loopback ? "Mixed" : "Silent";
                         });

TEST_P(SoundPlayerOn, HelloSound) {
  // The tutorial: a clip on a player, played, heard for its length in real time, then done.
  EXPECT_EQ(world.GetSystem<AudioSystem>().Output(), GetParam());
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  RunFrames(25);
  EXPECT_NEAR(source->Time(), 0.5, 1e-3);
  RunFrames(25);
  EXPECT_FALSE(source->IsPlaying());
}

// The clip's 50 frames are divided by the pitch, held between 0.5 and 3. At 3 that is 16.7, so it
// plays after 16 frames and is done after 17; at 0.5 it is 100, so the last playing frame is 99.
struct PitchCase {
  float pitch;
  int lastPlayingFrame;  // frames of 0.02 s after Play while still playing
};

class SoundPlayerPitch : public SoundPlayer,
                         public ::testing::TestWithParam<std::tuple<audio::AudioOutput, PitchCase>> {
 protected:
  SoundPlayerPitch() : SoundPlayer(std::get<0>(GetParam())) {}
  void SetUp() override { MakePlayer(); }
};

TEST_P(SoundPlayerPitch, FinishesAfterTheClipLengthDividedByThePitch) {
  const PitchCase& pitch = std::get<1>(GetParam());
  source->pitch = pitch.pitch;
  source->Play();
  RunFrames(pitch.lastPlayingFrame);
  EXPECT_TRUE(source->IsPlaying());
  RunFrames(1);
  EXPECT_FALSE(source->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Pitches, SoundPlayerPitch,
                         ::testing::Combine(::testing::Values(audio::AudioOutput::Loopback,
                                                              audio::AudioOutput::Silent),
                                            ::testing::Values(PitchCase{1, 49},     // 1 s
                                                              PitchCase{3, 16},     // 1/3 s: 16.7 frames
                                                              PitchCase{0.5f, 99},  // 2 s
                                                              PitchCase{10, 16},    // clamped to 3
                                                              PitchCase{0.1f, 99}   // clamped to 0.5
                                                              )));

TEST_P(SoundPlayerOn, SlowMotionDoesNotSlowTheSound) {
  // Fifty frames are only 0.01 s of game time, yet the 1 s tone ends with the fiftieth, as at
  // normal speed.
  world.SetTimeScale(0.01f);
  source->Play();
  RunFrames(49);
  EXPECT_TRUE(source->IsPlaying());
  RunFrames(1);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_P(SoundPlayerOn, LoopingClipPlaysOnUntilStopped) {
  source->loop = true;
  source->Play();
  RunFrames(125);  // 2.5 s
  EXPECT_TRUE(source->IsPlaying());
  // Time is the position within the current pass: 2.5 s into a looping 1 s clip is 0.5.
  EXPECT_NEAR(source->Time(), 0.5, 1e-3);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_P(SoundPlayerOn, LoopSwitchedOffWhilePlayingEndsAtTheClipEnd) {
  source->loop = true;
  source->Play();
  RunFrames(60);
  // At 1.2 s, in the second pass: that pass is played out and the one due at 2 s does not start.
  source->loop = false;
  RunFrames(40);  // 0.8 s more: the second pass ends at 2 s
  EXPECT_FALSE(source->IsPlaying());
}

TEST_P(SoundPlayerOn, PlayRestartsFromTheBeginning) {
  source->Play();
  RunFrames(30);
  source->Play();
  // 0.6 s + 0.98 s is past the clip's end, so still playing means that Play went back to 0.
  RunFrames(49);
  EXPECT_TRUE(source->IsPlaying());
}

TEST_P(SoundPlayerOn, PauseHoldsThePositionAndUnPauseContinues) {
  source->Play();
  RunFrames(10);
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(source->IsPaused());
  // Two seconds, longer than the clip, do not count while paused: 10 frames before and 40 after
  // make up the 50.
  RunFrames(100);
  EXPECT_NEAR(source->Time(), 0.2, 1e-3);
  source->UnPause();
  RunFrames(39);
  EXPECT_TRUE(source->IsPlaying());
  RunFrames(1);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_P(SoundPlayerOn, DeactivatingTheObjectStopsThePlayer) {
  source->loop = true;
  source->Play();
  RunFrames(5);
  object->SetActive(false);
  // Stopping does not wait for a step, and nothing is resumed by activating the object again.
  EXPECT_FALSE(source->IsPlaying());
  object->SetActive(true);
  EXPECT_FALSE(source->IsPlaying());  // playOnAwake is off: a pooled player stays quiet
}

TEST_P(SoundPlayerOn, DisablingThePlayerStopsIt) {
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->IsPlaying());
  source->Play();  // refused while disabled
  EXPECT_FALSE(source->IsPlaying());
}

TEST_P(SoundPlayerOn, PlayOnAwakeStartsThePlayerWhenItsObjectIsActivated) {
  source->playOnAwake = true;
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_TRUE(source->IsPlaying());
}

TEST_P(SoundPlayerOn, MissingClipPlaysSilence) {
  source->clip = AudioClip::Load("Audio/NoSuchSound");
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  RunFrames(3);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_P(SoundPlayerOn, ClipChangedWhilePlayingIsUsedFromTheNextPlay) {
  folder.WriteTone("Short", 0.1, AudioSystem::kLoopbackFrequency);
  source->Play();
  source->clip = AudioClip::Load("Audio/Short");
  // 0.4 s is well past the 0.1 s of the new clip, so still playing means that the player kept the
  // old one. After the next Play the short tone is over in 5 frames.
  RunFrames(20);
  EXPECT_TRUE(source->IsPlaying());  // still the 1 s tone
  source->Play();
  RunFrames(5);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_P(SoundPlayerOn, ManyPlayersShareOneClip) {
  std::vector<AudioSource*> players;
  // One clip object serves all twenty; position and end belong to each player, and 51 frames are
  // one more than the tone needs.
  for (int i = 0; i < 20; ++i) {
    auto* p = world.CreateObject("Effect")->AddComponent<AudioSource>();
    p->clip = source->clip;
    p->Play();
    players.push_back(p);
  }
  RunFrames(1);
  for (AudioSource* p : players) EXPECT_TRUE(p->IsPlaying());
  RunFrames(50);
  for (AudioSource* p : players) EXPECT_FALSE(p->IsPlaying());
}

TEST_P(SoundPlayerOn, DestroyedPlayerFreesItsVoice) {
  source->Play();
  world.Destroy(object);
  // The destroyed object and its player must not be touched after this.
  RunFrames(2);
  // Nothing to observe but the absence of a crash and of OpenAL errors in later frames.
  auto* other = world.CreateObject("Other")->AddComponent<AudioSource>();
  other->clip = AudioClip::Load("Audio/Tone");
  other->Play();
  EXPECT_TRUE(other->IsPlaying());
}

TEST(AudioSourceContent, TemplateSetsClipAndSettingsByName) {
  audio_test::SoundFolder folder;
  folder.WriteTone("按钮点击", 0.3);
  World world;
  auto proto = ObjectBuilder::BuildTemplate(world, Json::parse(R"({
    "name": "EffectClip",
    "components": [{"type": "AudioSource", "clip": "Audio/按钮点击", "volume": 0.5, "pitch": 2,
                    "loop": true, "playOnAwake": false, "spatial": true}]
  })"),
                                            "test-effect");
  ASSERT_TRUE(proto);
  SceneObject* copy = world.Instantiate(*proto);
  auto* source = copy->GetComponent<AudioSource>();
  ASSERT_TRUE(source);
  ASSERT_TRUE(source->clip);
  EXPECT_EQ(source->clip->Name(), "按钮点击");
  EXPECT_FLOAT_EQ(source->volume, 0.5f);
  EXPECT_FLOAT_EQ(source->pitch, 2);
  EXPECT_TRUE(source->loop);
  EXPECT_TRUE(source->spatial);
  // Having a clip does not start the copy, because the template turned playOnAwake off.
  EXPECT_FALSE(source->IsPlaying());
}

TEST(AudioSystemOutput, DeviceOutputFallsBackToMemoryWithoutASoundCard) {
  // On a machine with a sound card this opens it; either way the sound is mixed somewhere.
  World world;
  EXPECT_NE(world.GetSystem<AudioSystem>().Output(), audio::AudioOutput::Silent);
}

TEST(AudioSystemOutput, LoopbackMixesExactlyTheRealTimeThatPassed) {
  audio_test::SoundFolder folder;
  World world;
  auto& system = world.GetSystem<AudioSystem>();
  for (int i = 0; i < 50; ++i) world.Step(kFrame);
  // 50 * 0.02 s is one second of frames, mixed although no player exists.
  EXPECT_EQ(system.RenderedFrames(), AudioSystem::kLoopbackFrequency);
}

TEST(AudioSystemOutput, SilentOutputMixesNothingButCountsTheSameTime) {
  audio_test::SoundFolder folder(audio::AudioOutput::Silent);
  folder.WriteTone("Hum", 1.0);
  World world;
  auto* source = world.CreateObject("Hum")->AddComponent<AudioSource>();
  source->clip = AudioClip::Load("Audio/Hum");
  source->loop = true;
  source->Play();
  auto& system = world.GetSystem<AudioSystem>();
  for (int i = 0; i < 50; ++i) world.Step(kFrame);
  EXPECT_EQ(system.RenderedFrames(), AudioSystem::kLoopbackFrequency);
  // Time is counted without mixing, so players can finish on the same frame as on the loopback
  // while the mix stays empty.
  EXPECT_TRUE(system.LastMix().empty());
  EXPECT_TRUE(source->IsPlaying());
}

}  // namespace
