#pragma once
// The world's sound output (world.GetSystem<AudioSystem>()): the listener, the voices sound
// players play on, and where they are heard.
//
// Output. With AudioOutput::Device (the default) the system opens the default sound device;
// when there is none (no sound card, a server) it falls back to the loopback output below,
// so the game never fails to start for sound. AudioOutput::Loopback (tests that listen, and
// `--audio-capture`) mixes into memory: each frame renders exactly the frame's real duration
// of sound, counted in samples on the world's real clock (the virtual clock when headless), so
// playback, "finished" and pitch are deterministic and do not depend on the wall clock.
// AudioOutput::Silent (headless runs) mixes nothing at all: it keeps what every player plays,
// where and how loud, and moves playback on by the same sample count as the loopback would,
// so players start, loop, pause and finish exactly as they do there. When OpenAL offers no
// output whatever the system is silent too. Either way, sound plays in real time: the time
// scale does not slow it.
//
// Listener: the main camera (Camera::Main()) each frame, or the world origin facing +Z.
// Choose the output before the world's first sound player asks for the system.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/world.h"

namespace engine::audio {

namespace detail {
class SoundOutput;
class WavCapture;
}  // namespace detail

class AudioSource;

enum class AudioOutput { Device, Loopback, Silent };

class AudioSystem : public System {
 public:
  // The rate at which the loopback output mixes and the silent one counts (samples per second).
  static constexpr int kLoopbackFrequency = 48000;

  // The output used by systems made from now on.
  static void SetDefaultOutput(AudioOutput output);
  static AudioOutput DefaultOutput();

  explicit AudioSystem(World& world);
  ~AudioSystem() override;
  void OnPhase(Phase phase) override;

  // The output in use (Device falls back to Loopback without a sound card, and to Silent
  // without OpenAL).
  AudioOutput Output() const { return kind_; }
  // Loopback and silent: samples of real time played so far (per channel).
  int64_t RenderedFrames() const { return renderedFrames_; }
  // Loopback only: the sound mixed in the last frame, interleaved left and right samples.
  const std::vector<int16_t>& LastMix() const { return mix_; }
  // Loopback only: from the next frame on, every frame's mix is also written to file as a
  // 16-bit stereo WAV, completed when the system goes away. False (logged) when the output
  // is not the loopback or the file cannot be written.
  bool CaptureTo(const std::filesystem::path& file);

  // ---- used by AudioSource ----
  detail::SoundOutput& Voices() { return *output_; }
  void Track(AudioSource& source);
  void Untrack(AudioSource& source);

 private:
  void UpdateListener();

  World& world_;
  AudioOutput kind_;
  std::unique_ptr<detail::SoundOutput> output_;
  std::vector<AudioSource*> sources_;
  double renderStart_ = 0;  // the world's real time when playback began
  int64_t renderedFrames_ = 0;
  std::vector<int16_t> mix_;
  std::unique_ptr<detail::WavCapture> capture_;
};

}  // namespace engine::audio
