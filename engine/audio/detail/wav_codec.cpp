// WAV files: RIFF chunks "fmt " and "data", PCM at 8 or 16 bits.

#include <algorithm>

#include "engine/audio/detail/clip_decoding.h"
#include "engine/audio/detail/sound_readers.h"

namespace engine::audio::detail {
namespace {

// Going through uint8_t first stops a signed char of 0x80 or more from spreading its sign over the
// higher bytes. Neither reader checks bounds; the caller makes sure the bytes are there.
uint32_t Read32(std::string_view b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
         uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t Read16(std::string_view b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

// Lowest byte first whatever the machine's order: 36 becomes 24 00 00 00 in hex.
void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& out, uint16_t v) {
  out.push_back(char(v & 0xFF));
  out.push_back(char(v >> 8));
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Where the fmt and data chunks are; false and a reason when either is missing or unusable.
struct WavLayout {
  SoundFormat format;
  int bitsPerSample = 0;
  size_t dataOffset = 0;
};

// Walks the chunks from the start, takes the format from "fmt " and ends at the first "data"
// chunk. Other chunks are skipped, as is a "fmt " too short to read, which then shows up as "data
// before format".
bool Layout(std::string_view b, WavLayout& out, std::string& reason) {
  bool haveFormat = false;
  // The first chunk follows "RIFF", the 4-byte size and "WAVE".
  size_t at = 12;
  while (at + 8 <= b.size()) {
    std::string_view id = b.substr(at, 4);
    size_t size = Read32(b, at + 4);
    size_t body = at + 8;
    if (id == "fmt " && size >= 16 && body + 16 <= b.size()) {
      uint16_t tag = Read16(b, body);
      // The extensible form keeps the real format tag in the first two bytes of its subformat, 24
      // bytes into the chunk.
      if (tag == kFormatExtensible && size >= 26 && body + 26 <= b.size()) tag = Read16(b, body + 24);
      if (tag != kFormatPcm) return reason = "not PCM (format " + std::to_string(tag) + ")", false;
      out.format.channels = Read16(b, body + 2);
      out.format.sampleRate = static_cast<int>(Read32(b, body + 4));
      out.bitsPerSample = Read16(b, body + 14);
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) return reason = "data before format", false;
      if (out.bitsPerSample != 16 && out.bitsPerSample != 8)
        return reason = std::to_string(out.bitsPerSample) + "-bit samples", false;
      if (out.format.channels < 1 || out.format.channels > 2 || out.format.sampleRate <= 0)
        return reason = "unsupported channels or rate", false;
      // The loop condition guarantees body <= b.size(), so the subtraction can't wrap.
      size_t available = std::min(size, b.size() - body);  // a truncated file keeps what it has
      out.dataOffset = body;
      // Whole frames only: 10 bytes of 16-bit stereo give 10 / 2 / 2 = 2 frames, and the last 2
      // bytes are ignored.
      out.format.frames = static_cast<int64_t>(available / (out.bitsPerSample / 8) / out.format.channels);
      return true;
    }
    // RIFF pads chunks of odd size to an even length: a body at 20 with size 17 puts the next
    // chunk at 38.
    at = body + size + (size & 1);
  }
  return reason = "no data chunk", false;
}

}  // namespace

bool IsWav(std::string_view bytes) {
  return bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE";
}

std::optional<SoundFormat> ProbeWav(std::string_view bytes, std::string& reason) {
  WavLayout layout;
  if (!Layout(bytes, layout, reason)) return std::nullopt;
  return layout.format;
}

std::optional<DecodedSound> DecodeWav(std::string_view bytes, std::string& reason) {
  WavLayout layout;
  if (!Layout(bytes, layout, reason)) return std::nullopt;
  DecodedSound sound;
  sound.format = layout.format;
  // Layout derived frames from the bytes present, so reading count samples stays inside the data.
  size_t count = static_cast<size_t>(layout.format.frames) * layout.format.channels;
  sound.samples.resize(count);
  const char* data = bytes.data() + layout.dataOffset;
  if (layout.bitsPerSample == 16) {
    for (size_t i = 0; i < count; ++i)
      sound.samples[i] = static_cast<int16_t>(Read16(bytes, layout.dataOffset + 2 * i));
  } else {
    // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512.
    for (size_t i = 0; i < count; ++i) sound.samples[i] = static_cast<int16_t>((uint8_t(data[i]) - 128) << 8);
  }
  return sound;
}

std::string WavHeader(int channels, int sampleRate, uint32_t dataBytes) {
  std::string out = "RIFF";
  // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
  // data chunk's header make 36.
  Put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, kFormatPcm);
  Put16(out, static_cast<uint16_t>(channels));
  Put32(out, static_cast<uint32_t>(sampleRate));
  // Bytes per second, then bytes per frame: 48000 Hz stereo gives 192000 and 4.
  Put32(out, static_cast<uint32_t>(sampleRate * channels * 2));
  Put16(out, static_cast<uint16_t>(channels * 2));
  Put16(out, 16);
  out += "data";
  Put32(out, dataBytes);
  return out;
}

std::string EncodeWav(const std::vector<int16_t>& samples, int channels, int sampleRate) {
  std::string out = WavHeader(channels, sampleRate, static_cast<uint32_t>(samples.size() * 2));
  // Written value by value through Put16, so the bytes are little-endian on any machine.
  for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
  return out;
}

}  // namespace engine::audio::detail
