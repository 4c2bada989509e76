#pragma once
// The OpenAL sound output: the default sound device, or OpenAL Soft's loopback device mixing
// into memory at AudioSystem::kLoopbackFrequency. Owns the context, the sources (voices) and
// the buffers holding clips' sound (uploaded on first play, dropped once no clip holds them).
//
// Every OpenAL call locks the context and may make the mixer recompute a source's gains, so
// settings and the listener are written only when they changed.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/detail/sound_output.h"

namespace engine::audio::detail {

class OpenAlOutput : public SoundOutput {
 public:
  // Null when there is no such output (no sound device; no loopback extension).
  static std::unique_ptr<OpenAlOutput> OpenDevice();
  static std::unique_ptr<OpenAlOutput> OpenLoopback(int frequency);
  ~OpenAlOutput() override;

  unsigned Create() override;
  void Destroy(unsigned voice) override;
  void Start(unsigned voice, const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings) override;
  void Stop(unsigned voice) override;
  void Pause(unsigned voice) override;
  void Resume(unsigned voice, const VoiceSettings& settings) override;
  VoiceState State(unsigned voice) override;
  float Offset(unsigned voice) override;
  void SetOffset(unsigned voice, float seconds) override;
  void Apply(unsigned voice, const VoiceSettings& settings) override;
  void PlaceListener(const ListenerPlacement& listener) override;
  void EndFrame(int64_t frames, std::vector<int16_t>& mix) override;

 private:
  struct Buffer {
    std::weak_ptr<AudioClip> clip;
    uint64_t clipId = 0;
    unsigned name = 0;
  };
  OpenAlOutput(void* device, void* context, bool loopback);
  void MakeCurrent() const;
  unsigned BufferFor(const std::shared_ptr<AudioClip>& clip);
  void DropUnusedBuffers();

  void* device_;   // ALCdevice
  void* context_;  // ALCcontext
  bool loopback_;
  std::vector<Buffer> buffers_;
  std::unordered_map<unsigned, std::optional<VoiceSettings>> applied_;  // what each voice was last given
  std::optional<ListenerPlacement> listener_;
  bool reportedNoVoices_ = false;
};

}  // namespace engine::audio::detail
