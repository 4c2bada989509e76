#include "engine/audio/audio_source.h"

#include <AL/al.h>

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

AudioSystem* AudioSource::Output() const {
  if (system_) return system_->MakeCurrent() ? system_ : nullptr;
  World* world = GetObject().GetWorld();
  if (!world) return nullptr;
  AudioSystem& system = world->GetSystem<AudioSystem>();
  return system.MakeCurrent() ? &system : nullptr;
}

bool AudioSource::EnsureVoice() {
  if (voice_) return system_->MakeCurrent();
  AudioSystem* system = Output();
  if (!system) return false;
  voice_ = system->NewVoice();
  if (!voice_) return false;
  system_ = system;
  system_->Track(*this);
  return true;
}

void AudioSource::ReleaseVoice() {
  if (!voice_ || !system_->MakeCurrent()) return;
  alSourceStop(voice_);
  alSourcei(voice_, AL_BUFFER, 0);
  alDeleteSources(1, &voice_);
  system_->Untrack(*this);
  voice_ = 0;
  system_ = nullptr;
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled() || !clip || !EnsureVoice()) return;
  unsigned buffer = system_->BufferFor(clip);
  alSourceStop(voice_);
  alSourcei(voice_, AL_BUFFER, static_cast<ALint>(buffer));
  if (!buffer) return;  // a silent clip: nothing plays
  SyncVoice();
  alSourcePlay(voice_);
}

void AudioSource::Stop() {
  if (voice_ && system_->MakeCurrent()) alSourceStop(voice_);
}

void AudioSource::Pause() {
  if (IsPlaying()) alSourcePause(voice_);
}

void AudioSource::UnPause() {
  if (IsPaused()) alSourcePlay(voice_);
}

namespace {
ALint StateOf(unsigned voice) {
  ALint state = AL_INITIAL;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  return state;
}
}  // namespace

bool AudioSource::IsPlaying() const {
  return voice_ && system_->MakeCurrent() && StateOf(voice_) == AL_PLAYING;
}

bool AudioSource::IsPaused() const {
  return voice_ && system_->MakeCurrent() && StateOf(voice_) == AL_PAUSED;
}

float AudioSource::Time() const {
  if (!voice_ || !system_->MakeCurrent()) return 0;
  ALfloat seconds = 0;
  alGetSourcef(voice_, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void AudioSource::SetTime(float seconds) {
  if (voice_ && system_->MakeCurrent()) alSourcef(voice_, AL_SEC_OFFSET, std::max(0.0f, seconds));
}

void AudioSource::SyncVoice() {
  alSourcef(voice_, AL_GAIN, mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f));
  alSourcef(voice_, AL_PITCH, std::clamp(pitch, kMinPitch, kMaxPitch));
  alSourcei(voice_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcei(voice_, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
  Vector3 p = spatial ? GetTransform().Position() : Vector3();
  alSource3f(voice_, AL_POSITION, p.x, p.y, -p.z);  // OpenAL looks along -Z
  alSourcef(voice_, AL_REFERENCE_DISTANCE, std::max(0.01f, minDistance));
  alSourcef(voice_, AL_MAX_DISTANCE, std::max(minDistance, maxDistance));
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { ReleaseVoice(); }

}  // namespace engine::audio
