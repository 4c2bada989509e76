// What reaches the speakers: the loopback mix of one frame, channel by channel.

#include <gtest/gtest.h>

#include <cstdlib>

#include "audio_test_support.h"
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
  audio_test::SoundFolder folder;
  World world;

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
  NextFrame();
  EXPECT_GT(NextFrame().left, 1000);
}

}  // namespace
