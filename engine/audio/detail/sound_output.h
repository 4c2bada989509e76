#pragma once
// Where the audio system's voices play: OpenAL (a sound card, or the loopback mix in memory),
// or silent bookkeeping of the same playback for runs nobody hears. Sound players talk to one
// of these through AudioSystem::Voices(), so a player starts, loops, pauses and finishes the
// same on any of them.
//
// Voices are small non-zero numbers handed out by Create (0: none left). Positions are in
// OpenAL's right-handed space (the caller flips Z).

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::audio {
class AudioClip;
}

namespace engine::audio::detail {

enum class VoiceState { Stopped, Playing, Paused };

// A voice's set-up values as the mixer takes them.
struct VoiceSettings {
  float gain = 1;
  float pitch = 1;
  bool loop = false;
  bool relative = true;  // positioned relative to the listener (a 2D sound at its ears)
  float position[3] = {0, 0, 0};
  float referenceDistance = 1;  // metres: full volume within
  float maxDistance = 500;      // metres: no more fading beyond
  bool operator==(const VoiceSettings&) const = default;
};

struct ListenerPlacement {
  float position[3] = {0, 0, 0};
  float orientation[6] = {0, 0, -1, 0, 1, 0};  // forward, then up
  bool operator==(const ListenerPlacement&) const = default;
};

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;

  virtual unsigned Create() = 0;
  virtual void Destroy(unsigned voice) = 0;
  // Plays the clip from its start with these settings; a silent clip (no samples) leaves the
  // voice stopped.
  virtual void Start(unsigned voice, const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings) = 0;
  virtual void Stop(unsigned voice) = 0;
  virtual void Pause(unsigned voice) = 0;
  // Continues a paused voice, with the settings of now.
  virtual void Resume(unsigned voice, const VoiceSettings& settings) = 0;
  virtual VoiceState State(unsigned voice) = 0;
  // Seconds into the clip; 0 when stopped.
  virtual float Offset(unsigned voice) = 0;
  virtual void SetOffset(unsigned voice, float seconds) = 0;
  // The settings of this frame; only what differs from the last ones applied reaches the mixer.
  virtual void Apply(unsigned voice, const VoiceSettings& settings) = 0;
  virtual void PlaceListener(const ListenerPlacement& listener) = 0;
  // The end of a frame in which `frames` samples (at AudioSystem::kLoopbackFrequency) of real
  // time passed: the loopback mixes them into `mix` (interleaved stereo), the silent output
  // moves its voices on; a sound card plays by itself.
  virtual void EndFrame(int64_t frames, std::vector<int16_t>& mix) = 0;
};

}  // namespace engine::audio::detail
