/*
 * Each format offers a signature test, a probe and a decode; the test comes first, because the
 * other two take the signature for granted and report only what is wrong beyond it.
 */
#pragma once
// The per-format readers behind ProbeSound and DecodeSound.

#include "engine/audio/detail/clip_decoding.h"

namespace engine::audio::detail {

bool IsWav(std::string_view bytes);
std::optional<SoundFormat> ProbeWav(std::string_view bytes, std::string& reason);
std::optional<DecodedSound> DecodeWav(std::string_view bytes, std::string& reason);

bool IsOggVorbis(std::string_view bytes);
std::optional<SoundFormat> ProbeVorbis(std::string_view bytes, std::string& reason);
std::optional<DecodedSound> DecodeVorbis(std::string_view bytes, std::string& reason);

}  // namespace engine::audio::detail
