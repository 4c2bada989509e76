#pragma once
// The sound output of runs nobody hears (headless, unless the mix is asked for): no OpenAL,
// no mixing, only the bookkeeping of what each voice plays, from where in its clip, at what
// pitch, looping or not, so that playing, pausing, finishing and the position in the clip
// follow real time exactly as the loopback mix does (counted in its samples).

#include <unordered_map>

#include "engine/audio/detail/sound_output.h"

namespace engine::audio::detail {

class SilentOutput : public SoundOutput {
 public:
  explicit SilentOutput(int frequency) : frequency_(frequency) {}

  unsigned Create() override;
  void Destroy(unsigned voice) override { voices_.erase(voice); }
  void Start(unsigned voice, const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings) override;
  void Stop(unsigned voice) override;
  void Pause(unsigned voice) override;
  void Resume(unsigned voice, const VoiceSettings& settings) override;
  VoiceState State(unsigned voice) override;
  float Offset(unsigned voice) override;
  void SetOffset(unsigned voice, float seconds) override;
  void Apply(unsigned voice, const VoiceSettings& settings) override;
  void PlaceListener(const ListenerPlacement&) override {}
  void EndFrame(int64_t frames, std::vector<int16_t>& mix) override;

 private:
  struct Voice {
    VoiceState state = VoiceState::Stopped;
    VoiceSettings settings;
    int64_t clipFrames = 0;  // the clip's length in its own samples
    int clipFrequency = 1;
    double at = 0;  // position in the clip, in its samples
  };
  Voice* Find(unsigned voice);

  int frequency_;
  std::unordered_map<unsigned, Voice> voices_;
  unsigned next_ = 1;
};

}  // namespace engine::audio::detail
