// Ogg Vorbis through stb_vorbis (its implementation lives in libstb).

#include <stb/stb_vorbis.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/audio/detail/sound_readers.h"

namespace engine::audio::detail {
namespace {

// Lets unique_ptr close the decoder on each return path below.
struct VorbisCloser {
  void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};
using VorbisHandle = std::unique_ptr<stb_vorbis, VorbisCloser>;

// stb_vorbis reads from the caller's memory without copying it, so bytes must outlive the returned
// handle. On failure the handle is null and reason is set.
VorbisHandle Open(std::string_view bytes, std::string& reason) {
  int error = 0;
  stb_vorbis* v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                         static_cast<int>(bytes.size()), &error, nullptr);
  if (!v) reason = "unreadable Ogg Vorbis (stb_vorbis error " + std::to_string(error) + ")";
  return VorbisHandle(v);
}

// The length comes from stb_vorbis's look at the stream's end, not from decoding the sound.
std::optional<SoundFormat> FormatOf(stb_vorbis* v, std::string& reason) {
  stb_vorbis_info info = stb_vorbis_get_info(v);
  SoundFormat format{info.channels, static_cast<int>(info.sample_rate),
                     stb_vorbis_stream_length_in_samples(v)};
  if (format.channels < 1 || format.sampleRate <= 0)
    return reason = "unsupported channels or rate", std::nullopt;
  return format;
}

}  // namespace

// Checks just the Ogg page marker; an Ogg file with another codec passes here and is refused by
// Open.
bool IsOggVorbis(std::string_view bytes) { return bytes.size() >= 4 && bytes.substr(0, 4) == "OggS"; }

std::optional<SoundFormat> ProbeVorbis(std::string_view bytes, std::string& reason) {
  VorbisHandle v = Open(bytes, reason);
  if (!v) return std::nullopt;
  return FormatOf(v.get(), reason);
}

std::optional<DecodedSound> DecodeVorbis(std::string_view bytes, std::string& reason) {
  VorbisHandle v = Open(bytes, reason);
  if (!v) return std::nullopt;
  std::optional<SoundFormat> format = FormatOf(v.get(), reason);
  if (!format) return std::nullopt;
  // Played as mono or stereo: more channels are folded into the first two.
  int channels = std::min(format->channels, 2);
  DecodedSound sound;
  sound.format = *format;
  sound.format.channels = channels;
  sound.samples.resize(static_cast<size_t>(format->frames) * channels);
  // The last argument counts values over all channels, while the result counts frames: for 1000
  // stereo frames it is given 2000 and returns at most 1000.
  int frames = stb_vorbis_get_samples_short_interleaved(v.get(), channels, sound.samples.data(),
                                                        static_cast<int>(sound.samples.size()));
  // The decoder may deliver fewer frames than the stream's length promised, so format and samples
  // are both cut to what came, keeping samples.size() equal to frames times channels.
  sound.format.frames = frames;
  sound.samples.resize(static_cast<size_t>(frames) * channels);
  return sound;
}

}  // namespace engine::audio::detail
