#pragma once
// A sound folder of hand-made WAV files for one test, searched as the only resource root,
// and worlds whose sound is mixed to memory or only followed (deterministic, no sound card).

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/detail/clip_decoding.h"
#include "engine/core/resources.h"

namespace audio_test {

class SoundFolder {
 public:
  explicit SoundFolder(engine::audio::AudioOutput output = engine::audio::AudioOutput::Loopback)
      : previousRoots_(engine::resources::Roots()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "hunter-audio-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    std::filesystem::create_directories(root_ / "Audio");
    engine::resources::SetRoots({root_});
    engine::audio::AudioSystem::SetDefaultOutput(output);
  }
  ~SoundFolder() {
    engine::resources::SetRoots(previousRoots_);
    engine::audio::AudioSystem::SetDefaultOutput(engine::audio::AudioOutput::Device);
    std::error_code error;
    std::filesystem::remove_all(root_, error);
  }

  // A tone of the given length as "Audio/<name>.wav" (UTF-8 names allowed).
  void WriteTone(const std::string& name, double seconds, int sampleRate = 48000, int channels = 1) {
    auto frames = static_cast<size_t>(std::llround(seconds * sampleRate));
    std::vector<int16_t> samples(frames * channels);
    for (size_t i = 0; i < samples.size(); ++i)
      samples[i] = static_cast<int16_t>(8000 * std::sin(0.05 * static_cast<double>(i / channels)));
    WriteBytes(name + ".wav", engine::audio::detail::EncodeWav(samples, channels, sampleRate));
  }
  void WriteBytes(const std::string& file, const std::string& bytes) {
    std::ofstream(root_ / "Audio" / std::filesystem::u8path(file), std::ios::binary) << bytes;
  }

 private:
  std::vector<std::filesystem::path> previousRoots_;
  std::filesystem::path root_;
};

}  // namespace audio_test
