#pragma once
// Reading sound files: a cheap probe of the header (for the clip's length at load time) and
// the full decode to 16-bit samples (on first playback). WAV (16-bit or 8-bit PCM) and Ogg
// Vorbis are understood; anything else is refused with a reason.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio::detail {

struct SoundFormat {
  int channels = 0;
  int sampleRate = 0;
  int64_t frames = 0;  // samples per channel
};

struct DecodedSound {
  SoundFormat format;
  std::vector<int16_t> samples;  // interleaved, format.frames * format.channels values
};

// The format from the file's bytes, without decoding the sound; nullopt and a reason when
// the bytes are not a sound we read.
std::optional<SoundFormat> ProbeSound(std::string_view bytes, std::string& reason);
std::optional<DecodedSound> DecodeSound(std::string_view bytes, std::string& reason);

// Little-endian 16-bit PCM WAV bytes of interleaved samples (for tools and tests).
std::string EncodeWav(const std::vector<int16_t>& samples, int channels, int sampleRate);
// The 44 bytes before dataBytes of such samples.
std::string WavHeader(int channels, int sampleRate, uint32_t dataBytes);

}  // namespace engine::audio::detail
