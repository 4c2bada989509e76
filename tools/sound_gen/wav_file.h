#pragma once
// WAV files as the game loads them: RIFF, 16-bit PCM, mono. Encoding is a pure function of the
// sound, so the same sound always gives the same bytes.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/sound_gen/dsp/sound.h"

namespace soundgen {

// The 44-byte canonical header followed by the samples, each clamped to [-1, 1] and rounded
// to the nearest 16-bit step.
std::vector<uint8_t> EncodeWav(const Sound& sound);

// Reads 16-bit PCM WAV bytes (mono, or stereo mixed down); skips unknown chunks and accepts a
// data chunk whose declared size overruns the file (streaming writers leave it so). nullopt for
// anything else, with the reason in *error when given.
std::optional<Sound> DecodeWav(const std::vector<uint8_t>& bytes, std::string* error = nullptr);

// Writes the encoding to path (parent folders must exist); false with a reason in *error.
bool WriteWav(const std::filesystem::path& path, const Sound& sound, std::string* error = nullptr);
std::optional<Sound> ReadWav(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace soundgen
