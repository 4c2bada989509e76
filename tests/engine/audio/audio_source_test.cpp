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
// (so that "finished" falls on a sample boundary).
class SoundPlayer : public ::testing::Test {
 protected:
  audio_test::SoundFolder folder;
  World world;
  SceneObject* object = nullptr;
  AudioSource* source = nullptr;

  void SetUp() override {
    folder.WriteTone("Tone", 1.0, AudioSystem::kLoopbackFrequency);
    object = world.CreateObject("Player");
    source = object->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = AudioClip::Load("Audio/Tone");
    world.Step(kFrame);
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
};

TEST_F(SoundPlayer, HelloSound) {
  // The tutorial: a clip on a player, played, heard for its length in real time, then done.
  EXPECT_EQ(world.GetSystem<AudioSystem>().Output(), audio::AudioOutput::Loopback);
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  Run(25);
  EXPECT_NEAR(source->Time(), 0.5, 1e-3);
  Run(25);
  EXPECT_FALSE(source->IsPlaying());
}

struct PitchCase {
  float pitch;
  int lastPlayingFrame;  // frames of 0.02 s after Play while still playing
};

class SoundPlayerPitch : public SoundPlayer, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(SoundPlayerPitch, FinishesAfterTheClipLengthDividedByThePitch) {
  source->pitch = GetParam().pitch;
  source->Play();
  Run(GetParam().lastPlayingFrame);
  EXPECT_TRUE(source->IsPlaying());
  Run(1);
  EXPECT_FALSE(source->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Pitches, SoundPlayerPitch,
                         ::testing::Values(PitchCase{1, 49},     // 1 s
                                           PitchCase{3, 16},     // 1/3 s: 16.7 frames
                                           PitchCase{0.5f, 99},  // 2 s
                                           PitchCase{10, 16},    // clamped to 3
                                           PitchCase{0.1f, 99}   // clamped to 0.5
                                           ));

TEST_F(SoundPlayer, SlowMotionDoesNotSlowTheSound) {
  world.SetTimeScale(0.01f);
  source->Play();
  Run(49);
  EXPECT_TRUE(source->IsPlaying());
  Run(1);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundPlayer, LoopingClipPlaysOnUntilStopped) {
  source->loop = true;
  source->Play();
  Run(125);  // 2.5 s
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->Time(), 0.5, 1e-3);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundPlayer, LoopSwitchedOffWhilePlayingEndsAtTheClipEnd) {
  source->loop = true;
  source->Play();
  Run(60);
  source->loop = false;
  Run(40);  // 0.8 s more: the second pass ends at 2 s
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundPlayer, PlayRestartsFromTheBeginning) {
  source->Play();
  Run(30);
  source->Play();
  Run(49);
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(SoundPlayer, PauseHoldsThePositionAndUnPauseContinues) {
  source->Play();
  Run(10);
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(source->IsPaused());
  Run(100);
  EXPECT_NEAR(source->Time(), 0.2, 1e-3);
  source->UnPause();
  Run(39);
  EXPECT_TRUE(source->IsPlaying());
  Run(1);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundPlayer, DeactivatingTheObjectStopsThePlayer) {
  source->loop = true;
  source->Play();
  Run(5);
  object->SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
  object->SetActive(true);
  EXPECT_FALSE(source->IsPlaying());  // playOnAwake is off: a pooled player stays quiet
}

TEST_F(SoundPlayer, DisablingThePlayerStopsIt) {
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->IsPlaying());
  source->Play();  // refused while disabled
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundPlayer, PlayOnAwakeStartsThePlayerWhenItsObjectIsActivated) {
  source->playOnAwake = true;
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(SoundPlayer, MissingClipPlaysSilence) {
  source->clip = AudioClip::Load("Audio/NoSuchSound");
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  Run(3);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundPlayer, ClipChangedWhilePlayingIsUsedFromTheNextPlay) {
  folder.WriteTone("Short", 0.1, AudioSystem::kLoopbackFrequency);
  source->Play();
  source->clip = AudioClip::Load("Audio/Short");
  Run(20);
  EXPECT_TRUE(source->IsPlaying());  // still the 1 s tone
  source->Play();
  Run(5);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundPlayer, ManyPlayersShareOneClip) {
  std::vector<AudioSource*> players;
  for (int i = 0; i < 20; ++i) {
    auto* p = world.CreateObject("Effect")->AddComponent<AudioSource>();
    p->clip = source->clip;
    p->Play();
    players.push_back(p);
  }
  Run(1);
  for (AudioSource* p : players) EXPECT_TRUE(p->IsPlaying());
  Run(50);
  for (AudioSource* p : players) EXPECT_FALSE(p->IsPlaying());
}

TEST_F(SoundPlayer, DestroyedPlayerFreesItsVoice) {
  source->Play();
  world.Destroy(object);
  Run(2);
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
  EXPECT_FALSE(source->IsPlaying());
}

TEST(AudioSystemOutput, DeviceOutputFallsBackToMemoryWithoutASoundCard) {
  // On a machine with a sound card this opens it; either way a world always has sound output.
  World world;
  EXPECT_TRUE(world.GetSystem<AudioSystem>().Available());
}

TEST(AudioSystemOutput, LoopbackMixesExactlyTheRealTimeThatPassed) {
  audio_test::SoundFolder folder;
  World world;
  auto& system = world.GetSystem<AudioSystem>();
  for (int i = 0; i < 50; ++i) world.Step(kFrame);
  EXPECT_EQ(system.RenderedFrames(), AudioSystem::kLoopbackFrequency);
}

}  // namespace
