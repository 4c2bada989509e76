/*
 * Plays a clip on a voice obtained from the world's AudioSystem. The first successful Play creates
 * the voice and registers the player through Track, after which the system calls SyncVoice at each
 * frame's end. The voice survives Stop and disabling and is given back in OnDestroy. Outside
 * EnsureVoice, a non-zero voice_ means system_ is set too, and the other methods test it before
 * using the system.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace engine::audio {

ENGINE_REGISTER_COMPONENT(AudioSource);

void AudioSource::Describe(FieldList<AudioSource>& f) {
  f.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute)
      .Field("spatial", &AudioSource::spatial)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance);
  f.Method("Play", &AudioSource::Play);
  f.Method("Stop", &AudioSource::Stop);
  f.Method("Pause", &AudioSource::Pause);
}

bool AudioSource::EnsureVoice() {
  if (voice_) return true;
  World* world = GetObject().GetWorld();
  if (!world) return false;
  AudioSystem& system = world->GetSystem<AudioSystem>();
  // A failed creation leaves voice_ at 0 and the player untracked, so the next Play simply tries
  // again.
  voice_ = system.Voices().Create();
  if (!voice_) return false;
  system_ = &system;
  system_->Track(*this);
  return true;
}

void AudioSource::ReleaseVoice() {
  if (!voice_) return;
  // Destroy and Untrack need system_, so the fields are cleared last. Untracking matters because
  // the system holds a plain pointer to this player.
  system_->Voices().Destroy(voice_);
  system_->Untrack(*this);
  ForgetVoice();
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled() || !clip || !EnsureVoice()) return;
  system_->Voices().Start(voice_, clip, Settings());
  sounding_ = true;
}

void AudioSource::Stop() {
  if (!voice_) return;
  system_->Voices().Stop(voice_);
  sounding_ = false;
}

void AudioSource::Pause() {
  // sounding_ stays true here; SyncVoice sees the Paused state and leaves the voice alone.
  if (IsPlaying()) system_->Voices().Pause(voice_);
}

void AudioSource::UnPause() {
  if (!IsPaused()) return;
  // Settings are passed along because changes made during the pause were not applied by SyncVoice.
  system_->Voices().Resume(voice_, Settings());
  sounding_ = true;
}

bool AudioSource::IsPlaying() const {
  return voice_ && system_->Voices().State(voice_) == detail::VoiceState::Playing;
}

bool AudioSource::IsPaused() const {
  return voice_ && system_->Voices().State(voice_) == detail::VoiceState::Paused;
}

float AudioSource::Time() const { return voice_ ? system_->Voices().Offset(voice_) : 0; }

void AudioSource::SetTime(float seconds) {
  // Without a voice the request is dropped, not remembered for the next Play.
  if (voice_) system_->Voices().SetOffset(voice_, std::max(0.0f, seconds));
}

detail::VoiceSettings AudioSource::Settings() const {
  detail::VoiceSettings s;
  s.gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  s.pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
  s.loop = loop;
  s.relative = !spatial;
  if (spatial) {
    Vector3 p = GetTransform().Position();
    s.position[0] = p.x, s.position[1] = p.y, s.position[2] = -p.z;  // OpenAL looks along -Z
  }
  // Keeps the reference distance above zero and the maximum no smaller than minDistance:
  // minDistance 0 gives 0.01, and 5 with maxDistance 2 gives 5 for both.
  s.referenceDistance = std::max(0.01f, minDistance);
  s.maxDistance = std::max(minDistance, maxDistance);
  return s;
}

// A voice that finished by itself is found here once and then left alone; a paused one gets
// its settings when it continues.
void AudioSource::SyncVoice() {
  // Also guards the calls below: sounding_ is only set once a voice exists, and ForgetVoice clears
  // both.
  if (!sounding_) return;
  const detail::VoiceState state = system_->Voices().State(voice_);
  if (state == detail::VoiceState::Stopped) sounding_ = false;
  if (state != detail::VoiceState::Playing) return;
  system_->Voices().Apply(voice_, Settings());
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

// Keeps the voice for the next enable, which with playOnAwake starts the clip from its beginning.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { ReleaseVoice(); }

}  // namespace engine::audio
