// The OpenAL output writes a voice's settings only when they changed: every write locks the
// mixer and makes it work out the voice's gains again, and players hand their settings over
// every frame.
#include <AL/al.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/detail/openal_output.h"

namespace engine::audio::detail {
namespace {

float Gain(unsigned voice) {
  float value = 0;
  alGetSourcef(voice, AL_GAIN, &value);
  return value;
}

float Pitch(unsigned voice) {
  float value = 0;
  alGetSourcef(voice, AL_PITCH, &value);
  return value;
}

TEST(OpenAlVoices, OnlyTheSettingsThatChangedReachTheMixer) {
  std::unique_ptr<OpenAlOutput> output = OpenAlOutput::OpenLoopback(AudioSystem::kLoopbackFrequency);
  if (!output) GTEST_SKIP() << "no OpenAL loopback device";
  const unsigned voice = output->Create();
  ASSERT_NE(voice, 0u);
  VoiceSettings settings;
  settings.gain = 0.5f;
  settings.pitch = 1.25f;
  output->Apply(voice, settings);
  EXPECT_FLOAT_EQ(Gain(voice), 0.5f) << "a new voice gets every setting";
  EXPECT_FLOAT_EQ(Pitch(voice), 1.25f);

  // Values put straight into OpenAL show which settings the output writes again.
  alSourcef(voice, AL_GAIN, 0.1f);
  alSourcef(voice, AL_PITCH, 2.0f);
  output->Apply(voice, settings);
  EXPECT_FLOAT_EQ(Gain(voice), 0.1f) << "the same settings again write nothing";
  EXPECT_FLOAT_EQ(Pitch(voice), 2.0f);

  settings.gain = 0.75f;
  output->Apply(voice, settings);
  EXPECT_FLOAT_EQ(Gain(voice), 0.75f) << "a changed gain is written";
  EXPECT_FLOAT_EQ(Pitch(voice), 2.0f) << "and only the gain";
  output->Destroy(voice);
}

}  // namespace
}  // namespace engine::audio::detail
