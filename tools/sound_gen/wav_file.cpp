/*
 * Converts between a Sound and the bytes of a WAV file. The Put and Get helpers assemble numbers
 * byte by byte, lowest first, so the result does not depend on the machine's byte order. EncodeWav
 * lays out a fixed header and the samples, while DecodeWav walks the chunks and needs the format
 * before the data. WriteWav and ReadWav only add the file access around these two.
 */
#include "tools/sound_gen/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace soundgen {
namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// Does no bounds check of its own: the caller must make sure that four bytes exist from at
// onwards.
uint32_t GetU32(const std::vector<uint8_t>& in, size_t at) {
  return uint32_t(in[at]) | uint32_t(in[at + 1]) << 8 | uint32_t(in[at + 2]) << 16 |
         uint32_t(in[at + 3]) << 24;
}

uint16_t GetU16(const std::vector<uint8_t>& in, size_t at) { return uint16_t(in[at] | in[at + 1] << 8); }

bool HasTag(const std::vector<uint8_t>& in, size_t at, const char* tag) {
  return at + 4 <= in.size() && std::memcmp(in.data() + at, tag, 4) == 0;
}

std::optional<Sound> Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return std::nullopt;
}

struct Format {
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t bits = 0;
};

}  // namespace

std::vector<uint8_t> EncodeWav(const Sound& sound) {
  uint32_t dataBytes = uint32_t(sound.samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 gives 36.
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, 1);  // mono
  PutU32(out, uint32_t(sound.sampleRate));
  // Bytes per second, then bytes per frame and bits per sample; with one 16-bit channel a frame is
  // 2 bytes.
  PutU32(out, uint32_t(sound.sampleRate) * 2);
  PutU16(out, 2);
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (float x : sound.samples) {
    // Scaling by 32767 keeps both signs symmetric: -1 becomes -32767, and 0.5 becomes 16384 after
    // rounding.
    long q = std::lround(std::clamp(x, -1.f, 1.f) * 32767.f);
    PutU16(out, uint16_t(int16_t(q)));
  }
  return out;
}

std::optional<Sound> DecodeWav(const std::vector<uint8_t>& in, std::string* error) {
  if (!HasTag(in, 0, "RIFF") || !HasTag(in, 8, "WAVE")) return Fail(error, "not a RIFF WAVE file");
  Format format;
  for (size_t at = 12; at + 8 <= in.size();) {
    uint32_t size = GetU32(in, at + 4);
    size_t body = at + 8;
    if (HasTag(in, at, "fmt ")) {
      if (size < 16 || body + 16 > in.size()) return Fail(error, "short fmt chunk");
      if (GetU16(in, body) != 1) return Fail(error, "not PCM");
      format = {GetU16(in, body + 2), GetU32(in, body + 4), GetU16(in, body + 14)};
    } else if (HasTag(in, at, "data")) {
      // A format still at its zero defaults is rejected here, which is how data placed ahead of
      // fmt is caught.
      if (format.bits != 16 || format.channels < 1 || format.channels > 2 || format.rate == 0)
        return Fail(error, "unsupported format (need 16-bit mono or stereo PCM after fmt)");
      size_t frameBytes = 2u * format.channels;
      // Whole frames only: 7 bytes of stereo data give one frame, and the last 3 bytes are
      // dropped.
      size_t frames = std::min<size_t>(size, in.size() - body) / frameBytes;
      Sound sound{int(format.rate), std::vector<float>(frames)};
      for (size_t i = 0; i < frames; ++i) {
        float sum = 0.f;
        for (size_t c = 0; c < format.channels; ++c)
          sum += int16_t(GetU16(in, body + i * frameBytes + 2 * c));
        // Averages the channels and undoes the encoder's scale in one division.
        sound.samples[i] = sum / (32767.f * format.channels);
      }
      return sound;
    }
    // Chunks are padded to an even length that the size field does not count, so a size of 5 moves
    // on by 6.
    at = body + size + (size & 1);
  }
  return Fail(error, "no data chunk");
}

bool WriteWav(const std::filesystem::path& path, const Sound& sound, std::string* error) {
  std::vector<uint8_t> bytes = EncodeWav(sound);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (file) return true;
  if (error) *error = "cannot write " + path.string();
  return false;
}

std::optional<Sound> ReadWav(const std::filesystem::path& path, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return Fail(error, "cannot open " + path.string());
  // The extra parentheses stop this from being parsed as a function declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return DecodeWav(bytes, error);
}

}  // namespace soundgen
