/*
 * Checks how clips are loaded from sound files that each case writes into a temporary folder. A
 * clip is loaded by its path without extension, and loading only hands out a clip object; the
 * sound itself is read when it is first needed. A file that is absent or cannot be decoded still
 * yields a clip object, silent and marked missing, and the log names it once.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "engine/core/log.h"

using engine::audio::AudioClip;

namespace {

struct ClipFormat {
  const char* name;
  double seconds;
  int sampleRate;
  int channels;
};

class AudioClipLoading : public ::testing::TestWithParam<ClipFormat> {
 protected:
  audio_test::SoundFolder folder;
};

TEST_P(AudioClipLoading, LengthAndNameComeFromTheFile) {
  const ClipFormat& f = GetParam();
  folder.WriteTone(f.name, f.seconds, f.sampleRate, f.channels);
  auto clip = AudioClip::Load(std::string("Audio/") + f.name);
  ASSERT_TRUE(clip);
  EXPECT_FALSE(clip->Missing());
  EXPECT_EQ(clip->Name(), f.name);
  EXPECT_NEAR(clip->Length(), f.seconds, 1e-4);
  EXPECT_EQ(clip->Channels(), f.channels);
  EXPECT_EQ(clip->Frequency(), f.sampleRate);
}

INSTANTIATE_TEST_SUITE_P(Formats, AudioClipLoading,
                         ::testing::Values(ClipFormat{"BGM1", 1.0, 48000, 1},
                                           ClipFormat{"按钮点击", 0.25, 44100, 1},
                                           ClipFormat{"Pistol01_换弹", 0.5, 22050, 2}));

TEST(AudioClip, LoadingTheSameFileTwiceSharesOneClip) {
  audio_test::SoundFolder folder;
  folder.WriteTone("Go", 0.1);
  auto first = AudioClip::Load("Audio/Go");
  EXPECT_EQ(first, AudioClip::Load("Audio/Go"));
}

TEST(AudioClip, EightBitWavIsReadAsSixteenBit) {
  audio_test::SoundFolder folder;
  // Two 16-bit samples give a 44-byte header and 4 bytes of data. The header fields changed below
  // are little-endian, so setting the low byte is enough.
  std::string wav = engine::audio::detail::EncodeWav({0, 0}, 1, 8000);
  // Rewrite as 8-bit: block align 1, bits 8, two bytes of data at the 0x80 midpoint and full scale.
  wav[32] = 1;
  wav[34] = 8;
  wav[40] = 2;
  wav.resize(44);
  wav += std::string("\x80\xFF", 2);
  folder.WriteBytes("click.wav", wav);
  auto clip = AudioClip::Load("Audio/click");
  ASSERT_EQ(clip->Samples().size(), 2u);
  EXPECT_EQ(clip->Samples()[0], 0);
  // Eight-bit WAV samples are unsigned around 128, so 0x80 becomes 0 and 0xFF becomes (255 - 128)
  // * 256 = 32512.
  EXPECT_EQ(clip->Samples()[1], 127 << 8);
}

TEST(AudioClip, MissingClipIsSilentNamedAfterThePathAndLoggedOnce) {
  audio_test::SoundFolder folder;
  engine::log::Capture log;
  auto clip = AudioClip::Load("Audio/不存在的声音");
  AudioClip::Load("Audio/不存在的声音");
  ASSERT_TRUE(clip);
  EXPECT_TRUE(clip->Missing());
  EXPECT_EQ(clip->Name(), "不存在的声音");
  EXPECT_EQ(clip->Length(), 0);
  EXPECT_EQ(log.Count("audio: missing clip (Audio/不存在的声音)"), 1);
}

TEST(AudioClip, UnreadableFilesAreSilentAndLoggedOnceWithTheReason) {
  audio_test::SoundFolder folder;
  // The length is given because the literal holds zero bytes, which would end the string early.
  folder.WriteBytes("broken.wav", std::string("RIFF\x10\0\0\0WAVEjunkjunk", 20));
  folder.WriteBytes("noise.ogg", "OggS but not really a vorbis stream");
  engine::log::Capture log;
  for (const char* path : {"Audio/broken", "Audio/noise"}) {
    auto clip = AudioClip::Load(path);
    EXPECT_TRUE(clip->Missing()) << path;
    EXPECT_EQ(clip->Length(), 0) << path;
    // Asking for the samples as well must not log the failure a second time.
    clip->Samples();
  }
  EXPECT_EQ(log.Count("audio: unreadable clip: no data chunk (Audio/broken)"), 1);
  EXPECT_EQ(log.Count("(Audio/noise)"), 1);
}

TEST(AudioClip, LoadingDoesNotDecodeUntilTheSoundIsNeeded) {
  audio_test::SoundFolder folder;
  folder.WriteTone("SR01", 0.2);
  auto clip = AudioClip::Load("Audio/SR01");
  // The file is replaced before first use: the clip reads what is there when it is needed.
  folder.WriteTone("SR01", 0.4);
  EXPECT_NEAR(clip->Length(), 0.4, 1e-4);
}

}  // namespace
