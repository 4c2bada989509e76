#pragma once
// The world's sound output (world.GetSystem<AudioSystem>()): the OpenAL device and context,
// the listener, and the sound buffers of the clips being played.
//
// Output. With AudioOutput::Device (the default) the system opens the default sound device;
// when there is none (no sound card, a server) it falls back to the loopback output below,
// so the game never fails to start for sound. AudioOutput::Loopback (headless runs and tests)
// mixes into memory: each frame renders exactly the frame's real duration of sound, counted
// in samples on the world's real clock (the virtual clock when headless), so playback,
// "finished" and pitch are deterministic and do not depend on the wall clock. Either way,
// sound plays in real time: the time scale does not slow it.
//
// Listener: the main camera (Camera::Main()) each frame, or the world origin facing +Z.
// Choose the output before the world's first sound player asks for the system.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/world.h"

namespace engine::audio {

class AudioClip;
class AudioSource;

enum class AudioOutput { Device, Loopback };

class AudioSystem : public System {
 public:
  // The loopback output's mixing rate (samples per second).
  static constexpr int kLoopbackFrequency = 48000;

  // The output used by systems made from now on.
  static void SetDefaultOutput(AudioOutput output);
  static AudioOutput DefaultOutput();

  explicit AudioSystem(World& world);
  ~AudioSystem() override;
  void OnPhase(Phase phase) override;

  // Whether sound can be played at all (false only when OpenAL offers no output whatever:
  // then every player stays silent and reports not playing).
  bool Available() const { return context_ != nullptr; }
  AudioOutput Output() const { return output_; }
  // Loopback only: samples mixed so far (per channel).
  int64_t RenderedFrames() const { return renderedFrames_; }
  // Loopback only: the sound mixed in the last frame, interleaved left and right samples.
  const std::vector<int16_t>& LastMix() const { return mix_; }

  // ---- used by AudioSource ----
  // Makes this system's context current for the OpenAL calls that follow; false when
  // there is no output.
  bool MakeCurrent() const;
  // The OpenAL buffer holding the clip's sound (uploaded on first use); 0 for a silent clip.
  unsigned BufferFor(const std::shared_ptr<AudioClip>& clip);
  // A fresh OpenAL source, or 0 (logged once) when the device has no more.
  unsigned NewVoice();
  void Track(AudioSource& source);
  void Untrack(AudioSource& source);

 private:
  struct Buffer;
  void OpenDevice();
  void OpenLoopback();
  void UpdateListener();
  void SyncSources();
  void Render();
  void DropUnusedBuffers();

  World& world_;
  AudioOutput output_;
  void* device_ = nullptr;   // ALCdevice
  void* context_ = nullptr;  // ALCcontext
  std::vector<Buffer> buffers_;
  std::vector<AudioSource*> sources_;
  double renderStart_ = 0;  // the world's real time when mixing began
  int64_t renderedFrames_ = 0;
  std::vector<int16_t> mix_;
  bool reportedNoVoices_ = false;
};

}  // namespace engine::audio
