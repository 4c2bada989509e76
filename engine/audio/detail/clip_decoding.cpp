/*
 * Picks the reader by the signature in the bytes, WAV before Ogg, and hands back its result and
 * reason unchanged. Probing and decoding branch alike, so both take the same kinds of file.
 */
#include "engine/audio/detail/clip_decoding.h"

#include "engine/audio/detail/sound_readers.h"

namespace engine::audio::detail {

std::optional<SoundFormat> ProbeSound(std::string_view bytes, std::string& reason) {
  if (IsWav(bytes)) return ProbeWav(bytes, reason);
  if (IsOggVorbis(bytes)) return ProbeVorbis(bytes, reason);
  reason = "neither WAV nor Ogg Vorbis";
  return std::nullopt;
}

std::optional<DecodedSound> DecodeSound(std::string_view bytes, std::string& reason) {
  if (IsWav(bytes)) return DecodeWav(bytes, reason);
  if (IsOggVorbis(bytes)) return DecodeVorbis(bytes, reason);
  reason = "neither WAV nor Ogg Vorbis";
  return std::nullopt;
}

}  // namespace engine::audio::detail
