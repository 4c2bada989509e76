/*
 * Checks the WAV encoder byte by byte, then the decoder on the encoder's own output and on damaged
 * copies of it. The small readers below pick fields out of the bytes at fixed offsets, which
 * relies on the encoder writing a plain 44-byte header followed directly by the samples.
 */
#include "tools/sound_gen/wav_file.h"

#include <gtest/gtest.h>

#include <cstring>

namespace soundgen {
namespace {

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  // WAV fields are little-endian. The top byte is widened to unsigned before the shift, because as
  // an int it could run into the sign bit.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
// Samples start after the 44-byte header and take two bytes each; the cast brings back the sign.
int16_t Sample(const std::vector<uint8_t>& b, size_t i) { return int16_t(U16(b, 44 + 2 * i)); }

TEST(WavFile, HeaderDescribesSixteenBitMonoPcmAtTheSoundsRate) {
  Sound sound{kHalfRate, std::vector<float>(1000, 0.25f)};
  std::vector<uint8_t> bytes = EncodeWav(sound);
  ASSERT_EQ(bytes.size(), 44u + 2000u);
  EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
  // The RIFF size leaves out its own tag and size field: 2044 - 8 = 2036.
  EXPECT_EQ(U32(bytes, 4), bytes.size() - 8);
  EXPECT_EQ(std::memcmp(bytes.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(U32(bytes, 16), 16u);
  EXPECT_EQ(U16(bytes, 20), 1);  // PCM
  EXPECT_EQ(U16(bytes, 22), 1);  // mono
  EXPECT_EQ(U32(bytes, 24), 22050u);
  EXPECT_EQ(U32(bytes, 28), 44100u);  // bytes per second
  EXPECT_EQ(U16(bytes, 32), 2);
  EXPECT_EQ(U16(bytes, 34), 16);
  EXPECT_EQ(std::memcmp(bytes.data() + 36, "data", 4), 0);
  EXPECT_EQ(U32(bytes, 40), 2000u);
}

TEST(WavFile, SamplesAreRoundedAndOutOfRangeValuesClampInsteadOfWrapping) {
  Sound sound{kFullRate, {0.f, 1.f, -1.f, 3.f, -3.f, 0.5f}};
  std::vector<uint8_t> bytes = EncodeWav(sound);
  EXPECT_EQ(Sample(bytes, 0), 0);
  EXPECT_EQ(Sample(bytes, 1), 32767);
  // The scale is 32767 in both directions, so -1 does not reach -32768.
  EXPECT_EQ(Sample(bytes, 2), -32767);
  EXPECT_EQ(Sample(bytes, 3), 32767);
  EXPECT_EQ(Sample(bytes, 4), -32767);
  // 0.5 * 32767 is 16383.5, which rounds up; truncation would give 16383.
  EXPECT_EQ(Sample(bytes, 5), 16384);
}

TEST(WavFile, DecodingAnEncodedSoundGivesItBackToSixteenBitPrecision) {
  Sound sound{kFullRate, {0.1f, -0.2f, 0.3f, -0.9f}};
  std::optional<Sound> back = DecodeWav(EncodeWav(sound));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->sampleRate, kFullRate);
  ASSERT_EQ(back->samples.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(back->samples[i], sound.samples[i], 1.f / 32767.f);
}

TEST(WavFile, ADataSizeOverrunningTheFileReadsTheSamplesThatArePresent) {
  // Streaming writers (the speech synthesiser among them) may leave a placeholder size.
  std::vector<uint8_t> bytes = EncodeWav({kHalfRate, std::vector<float>(10, 0.5f)});
  // Bytes 40 to 43 hold the data size, low byte first, so it now claims 0x7fffffff bytes although
  // only 20 follow.
  bytes[40] = bytes[41] = bytes[42] = 0xff;
  bytes[43] = 0x7f;
  std::optional<Sound> back = DecodeWav(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->samples.size(), 10u);
}

TEST(WavFile, MalformedInputIsRejectedWithAReason) {
  std::vector<uint8_t> valid = EncodeWav({kFullRate, std::vector<float>(4, 0.f)});
  std::vector<uint8_t> notRiff = valid;
  notRiff[0] = 'X';
  std::vector<uint8_t> eightBit = valid;
  // Offset 34 is the low byte of the bits per sample, so the header now says 8.
  eightBit[34] = 8;
  // Thirty bytes end inside the format chunk, which runs to byte 36.
  std::vector<uint8_t> truncated(valid.begin(), valid.begin() + 30);
  for (const auto& bytes : {notRiff, eightBit, truncated, std::vector<uint8_t>{}}) {
    std::string error;
    EXPECT_FALSE(DecodeWav(bytes, &error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace soundgen
