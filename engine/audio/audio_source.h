#pragma once
// A sound player on a scene object: plays its clip through the world's AudioSystem.
//
// Content: {"type": "AudioSource", "clip": "Audio/按钮点击", "volume": 1, "pitch": 1,
// "loop": false, "playOnAwake": true, "mute": false, "spatial": false, "minDistance": 1,
// "maxDistance": 500}.
//
// The set-up values are read at the end of every frame while the player plays, so changing
// volume, pitch, loop, mute or the object's position takes effect then (only values that
// changed reach the mixer); changing the clip takes effect at the next Play (a playing player
// keeps its old sound until then).
// Pitch is clamped to [0.5, 3]: pitch 3 plays a 1 s clip in a third of a second. Playback
// runs in real time whatever the time scale.
//
// Players are 2D (no distance fading or panning) unless spatial is set: then the sound comes
// from the object's position, full volume within minDistance and fading beyond it.
//
// Deactivating the object or disabling the player stops it (pooled players are silenced by
// deactivation). A missing clip plays silence (its path was logged when it was loaded).

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/detail/sound_output.h"
#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace engine::audio {

class AudioSystem;

class AudioSource : public Component {
 public:
  static constexpr float kMinPitch = 0.5f;
  static constexpr float kMaxPitch = 3.0f;

  std::shared_ptr<AudioClip> clip;
  float volume = 1;  // 0..1
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = true;  // play when the player becomes active and enabled
  bool mute = false;
  bool spatial = false;
  float minDistance = 1;    // metres
  float maxDistance = 500;  // metres; no further fading beyond

  static void Describe(FieldList<AudioSource>& f);

  // Starts the clip from its beginning (restarting it if it plays). Does nothing while the
  // player is not active and enabled, or without a clip.
  void Play();
  void Stop();
  // Pause keeps the position; UnPause (or Play, which restarts) continues.
  void Pause();
  void UnPause();
  // Playing now (not paused, not finished). A looping clip plays until stopped.
  bool IsPlaying() const;
  bool IsPaused() const;
  // Position in the clip, seconds (0 when stopped).
  float Time() const;
  void SetTime(float seconds);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // ---- used by AudioSystem ----
  // Applies the set-up values to the voice while it plays (each frame while it is tracked).
  void SyncVoice();
  // The system is going away: forget the voice without OpenAL calls.
  void ForgetVoice() {
    voice_ = 0;
    system_ = nullptr;
    sounding_ = false;
  }

 private:
  bool EnsureVoice();
  void ReleaseVoice();
  detail::VoiceSettings Settings() const;

  AudioSystem* system_ = nullptr;  // set with the voice
  unsigned voice_ = 0;             // the output's voice
  bool sounding_ = false;          // started and not yet found stopped
};

}  // namespace engine::audio
