#pragma once
// A sound clip: a WAV (8- or 16-bit PCM) or Ogg Vorbis file found by resource path
// ("Audio/BGM1" is <root>/Audio/BGM1.wav or .ogg; UTF-8 names such as "Audio/按钮点击" work).
//
// Loading only finds the file; the sound is read and decoded the first time anything needs
// it (its length, or playback), once, on whichever thread asks first, so that loading all of
// the game's clips at start-up costs nothing. Clips are shared: loading the same file again
// while a clip of it is alive gives that clip.
//
// AudioClip::Load never fails: a missing or unreadable file gives a silent clip of length 0
// (Missing() is true) and logs the path once ("audio: missing clip (Audio/xyz)").

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

class AudioClip {
 public:
  // By resource path, without extension.
  static std::shared_ptr<AudioClip> Load(std::string_view path);
  // A clip made in code from interleaved 16-bit samples (channels 1 or 2).
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> samples, int channels,
                                                int sampleRate);

  // The file name without folder and extension ("BGM1"); for a missing clip, the last part
  // of the path asked for.
  const std::string& Name() const { return name_; }
  // Seconds at pitch 1 (decodes on first call).
  float Length() const;
  int Channels() const;
  int Frequency() const;
  // Samples per channel.
  int64_t Frames() const;
  // The file was absent or could not be decoded: the clip is silent.
  bool Missing() const;

  // Interleaved 16-bit samples; empty when missing. Decodes on first call.
  const std::vector<int16_t>& Samples() const;
  // Distinguishes clips for the players' buffer cache (never reused within a run).
  uint64_t Id() const { return id_; }

  AudioClip(std::string name, std::filesystem::path file, std::string resourcePath);

 private:
  struct Decoded {
    int channels = 1;
    int sampleRate = 44100;
    std::vector<int16_t> samples;
    bool missing = false;
  };
  const Decoded& Get() const;

  std::string name_;
  std::filesystem::path file_;  // empty for clips made in code or missing
  std::string resourcePath_;    // for the log line
  uint64_t id_;
  mutable std::once_flag decodeOnce_;
  mutable Decoded decoded_;
};

}  // namespace engine::audio
