// What reaches the speakers: the loopback mix of one frame, channel by channel.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "audio_test_support.h"
#include "support/temp_dir.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

using namespace engine;
using engine::audio::AudioClip;
using engine::audio::AudioSource;
using engine::audio::AudioSystem;

namespace {

constexpr int kDither = 2;  // the mixer dithers its 16-bit output: silence is not exactly 0

struct Loudness {
  int left = 0;
  int right = 0;
};

class Mix : public ::testing::Test {
 protected:
  // The folder comes before the world because its constructor chooses the loopback output, which
  // the world's audio system starts with. Members are destroyed in reverse, so the world goes
  // while the folder still stands.
  audio_test::SoundFolder folder;
  World world;

  // The tone loops and is written at the mixing rate; the caller still has to call Play.
  AudioSource* PlayerAt(Vector3 position, bool spatial) {
    folder.WriteTone("Hum", 1.0, AudioSystem::kLoopbackFrequency);
    SceneObject* object = world.CreateObject("Hum");
    object->GetTransform().SetPosition(position);
    auto* source = object->AddComponent<AudioSource>();
    source->clip = AudioClip::Load("Audio/Hum");
    source->spatial = spatial;
    source->loop = true;
    return source;
  }
  // The peak of each channel over the next frame.
  Loudness NextFrame() {
    world.Step(0.02f);
    const std::vector<int16_t>& mix = world.GetSystem<AudioSystem>().LastMix();
    Loudness peak;
    // Samples alternate left and right. Testing i + 1 against the size also copes with an empty
    // mix, where size() - 1 would wrap around.
    for (size_t i = 0; i + 1 < mix.size(); i += 2) {
      peak.left = std::max(peak.left, std::abs(int(mix[i])));
      peak.right = std::max(peak.right, std::abs(int(mix[i + 1])));
    }
    return peak;
  }
};

TEST_F(Mix, FlatPlayerSoundsTheSameInBothEarsWherever) {
  AudioSource* source = PlayerAt({50, 0, 0}, false);
  source->Play();
  Loudness l = NextFrame();
  // The tone peaks at 8000, so passing 1000 shows that there is sound and that the balance below
  // is not two silences agreeing. The ears may differ by 5 %.
  EXPECT_GT(l.left, 1000);
  EXPECT_NEAR(l.left, l.right, l.left / 20);
}

TEST_F(Mix, SpatialPlayerOnTheRightIsLouderInTheRightEar) {
  PlayerAt({5, 0, 0}, true)->Play();
  Loudness l = NextFrame();
  EXPECT_GT(l.right, l.left * 2);
}

TEST_F(Mix, SpatialPlayerFadesWithDistance) {
  AudioSource* near = PlayerAt({0, 0, 1}, true);
  near->Play();
  Loudness close = NextFrame();
  near->GetTransform().SetPosition({0, 0, 400});
  Loudness far = NextFrame();
  NextFrame();  // the position reaches the mixer at the end of the frame it changed in
  far = NextFrame();
  EXPECT_LT(far.left, close.left / 10);
}

TEST_F(Mix, MutedOrSilencedPlayerMixesNothing) {
  AudioSource* source = PlayerAt({}, false);
  source->mute = true;
  source->Play();
  EXPECT_LE(NextFrame().left, kDither);
  source->mute = false;
  source->volume = 0;
  EXPECT_LE(NextFrame().left, kDither);
  source->volume = 1;
  // The raised volume reaches the mixer only at the end of this frame, so the peak is read from
  // the next one.
  NextFrame();
  EXPECT_GT(NextFrame().left, 1000);
}

TEST(MixCapture, EveryFrameOfTheMixIsWrittenAsAWavFileOfTheRealTimeThatPassed) {
  testing_support::TempDir dir;
  const std::filesystem::path file = dir / "run.wav";
  {
    // The world is destroyed at the end of this block, before the file is read back, so that the
    // capture is over by then.
    audio_test::SoundFolder folder;
    folder.WriteTone("Hum", 1.0);
    World world;
    ASSERT_TRUE(world.GetSystem<AudioSystem>().CaptureTo(file));
    auto* source = world.CreateObject("Hum")->AddComponent<AudioSource>();
    source->clip = AudioClip::Load("Audio/Hum");
    source->Play();
    for (int i = 0; i < 10; ++i) world.Step(0.02f);
  }
  std::string reason;
  std::optional<audio::detail::DecodedSound> sound =
      audio::detail::DecodeSound(resources::ReadFile(file).value_or(""), reason);
  ASSERT_TRUE(sound) << reason;
  EXPECT_EQ(sound->format.channels, 2);
  EXPECT_EQ(sound->format.sampleRate, AudioSystem::kLoopbackFrequency);
  // Ten steps of 0.02 s are 0.2 s, a fifth of the frames mixed in a second.
  EXPECT_EQ(sound->format.frames, AudioSystem::kLoopbackFrequency / 5);
  EXPECT_GT(*std::max_element(sound->samples.begin(), sound->samples.end()), 1000);
}

TEST(MixCapture, OnlyTheLoopbackCanBeCapturedAndAnUnwritableFileIsRefused) {
  testing_support::TempDir dir;
  audio_test::SoundFolder folder(audio::AudioOutput::Silent);
  {
    World world;
    EXPECT_FALSE(world.GetSystem<AudioSystem>().CaptureTo(dir / "silent.wav"));
  }
  // A refused capture must not leave an empty file behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "silent.wav"));
  // The default applies to worlds made after it, so the second world is a loopback and is refused
  // because of the missing parent folder alone.
  AudioSystem::SetDefaultOutput(audio::AudioOutput::Loopback);
  World world;
  EXPECT_FALSE(world.GetSystem<AudioSystem>().CaptureTo(dir / "no" / "such" / "folder.wav"));
  world.Step(0.02f);  // and the run goes on
}

}  // namespace
