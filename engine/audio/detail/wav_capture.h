#pragma once
// A run's loopback mix written to a 16-bit PCM WAV file as it is mixed (--audio-capture FILE),
// so that what a headless run would have sounded like can be listened to. The header's sizes
// are filled in when the capture closes; a capture longer than a WAV file holds (about 6 hours
// of 48 kHz stereo) keeps its first 4 GB.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace engine::audio::detail {

class WavCapture {
 public:
  // Null (and an error line naming the file) when the file cannot be written.
  static std::unique_ptr<WavCapture> Open(const std::filesystem::path& file, int channels, int frequency);
  ~WavCapture();
  WavCapture(const WavCapture&) = delete;
  WavCapture& operator=(const WavCapture&) = delete;

  // Interleaved samples of `channels` channels.
  void Append(const std::vector<int16_t>& samples);

 private:
  WavCapture(std::filesystem::path file, std::ofstream out, int channels, int frequency);
  std::filesystem::path file_;
  std::ofstream out_;
  int channels_;
  int frequency_;
  uint32_t dataBytes_ = 0;
  bool failed_ = false;
};

}  // namespace engine::audio::detail
