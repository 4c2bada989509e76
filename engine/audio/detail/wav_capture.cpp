/*
 * Streams samples to disk behind a provisional header and corrects that header at the end. Open
 * writes it with a data size of 0, Append adds blocks and counts their bytes, and the destructor
 * writes it again with the count. The file's sizes are therefore right only once the object is
 * destroyed.
 */
#include "engine/audio/detail/wav_capture.h"

#include <limits>

#include "engine/audio/detail/clip_decoding.h"
#include "engine/core/log.h"

namespace engine::audio::detail {

std::unique_ptr<WavCapture> WavCapture::Open(const std::filesystem::path& file, int channels, int frequency) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  std::string header = WavHeader(channels, frequency, 0);
  if (!out || !out.write(header.data(), static_cast<std::streamsize>(header.size()))) {
    log::Error("audio: cannot write the sound capture (" + file.string() + ")");
    return nullptr;
  }
  return std::unique_ptr<WavCapture>(new WavCapture(file, std::move(out), channels, frequency));
}

WavCapture::WavCapture(std::filesystem::path file, std::ofstream out, int channels, int frequency)
    : file_(std::move(file)), out_(std::move(out)), channels_(channels), frequency_(frequency) {}

WavCapture::~WavCapture() {
  std::string header = WavHeader(channels_, frequency_, dataBytes_);
  // The header has the same 44 bytes whatever the sizes, so rewriting it at 0 leaves the samples
  // untouched.
  out_.seekp(0);
  out_.write(header.data(), static_cast<std::streamsize>(header.size()));
  out_.close();
  // Checked after close, which flushes the last bytes; failed_ avoids a second error for a failure
  // Append has logged.
  if (!out_ && !failed_) log::Error("audio: the sound capture is incomplete (" + file_.string() + ")");
}

void WavCapture::Append(const std::vector<int16_t>& samples) {
  if (failed_ || samples.empty()) return;
  const size_t bytes = samples.size() * sizeof(int16_t);
  // The RIFF sizes are 32-bit (and the whole file's counts the 36 header bytes after its own).
  if (bytes > std::numeric_limits<uint32_t>::max() - 36 - dataBytes_) return;
  // WAV samples are little-endian, as this machine's are.
  if (!out_.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(bytes))) {
    failed_ = true;
    log::Error("audio: the sound capture stopped, the file cannot be written (" + file_.string() + ")");
    return;
  }
  // Counted only after a successful write. The limit above keeps dataBytes_ within the maximum
  // less 36, so its subtraction can't wrap.
  dataBytes_ += static_cast<uint32_t>(bytes);
}

}  // namespace engine::audio::detail
