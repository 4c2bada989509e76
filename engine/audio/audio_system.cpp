/*
 * Picks a sound output once, in the constructor, and drives it at the end of each frame: listener
 * first, then the players' settings, then the mix, then the capture. That order lets a frame's
 * sound use that frame's positions and volumes. Players add themselves to sources_ when they get a
 * voice and leave when they release it; the list does not own them.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/detail/openal_output.h"
#include "engine/audio/detail/silent_output.h"
#include "engine/audio/detail/wav_capture.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace engine::audio {
namespace {

AudioOutput gDefaultOutput = AudioOutput::Device;

// Our world is left-handed (+Z forward), OpenAL's right-handed (-Z forward).
void ToAl(Vector3 v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

}  // namespace

void AudioSystem::SetDefaultOutput(AudioOutput output) { gDefaultOutput = output; }
AudioOutput AudioSystem::DefaultOutput() { return gDefaultOutput; }

AudioSystem::AudioSystem(World& world) : world_(world), kind_(gDefaultOutput) {
  // Each fallback updates kind_, so Output() names what is really in use: Device, then Loopback,
  // then Silent. Asking for Silent skips both attempts and reaches the last block without the
  // error.
  if (kind_ == AudioOutput::Device) output_ = detail::OpenAlOutput::OpenDevice();
  if (!output_ && kind_ != AudioOutput::Silent) {
    kind_ = AudioOutput::Loopback;
    output_ = detail::OpenAlOutput::OpenLoopback(kLoopbackFrequency);
  }
  if (!output_) {
    if (kind_ != AudioOutput::Silent) log::Error("audio: no OpenAL output at all, the game runs silent");
    kind_ = AudioOutput::Silent;
    output_ = std::make_unique<detail::SilentOutput>(kLoopbackFrequency);
  }
  renderStart_ = world_.Time().realtime;  // sound starts now, not at the world's start
}

AudioSystem::~AudioSystem() {
  // Players may outlive the system. ForgetVoice does not call Untrack, so the list is not changed
  // while it is walked.
  for (AudioSource* source : sources_) source->ForgetVoice();
}

// ---------------------------------------------------------------- frame

void AudioSystem::OnPhase(Phase phase) {
  if (phase != Phase::FrameEnd) return;
  UpdateListener();
  for (AudioSource* source : sources_) source->SyncVoice();
  // Counting against the rounded total (not frame by frame) keeps float frame times from
  // losing samples.
  int64_t due = 0;
  if (kind_ != AudioOutput::Device) {
    double elapsed = world_.Time().realtime - renderStart_;
    // With frames of 0.0167 s the totals are 801.6 and 1603.2, so the frames get 802 and 1603 -
    // 802 = 801 samples; rounding each alone would give 1604. The max keeps the count from going
    // negative if the clock steps back.
    due = std::max<int64_t>(0, std::llround(elapsed * kLoopbackFrequency) - renderedFrames_);
  }
  output_->EndFrame(due, mix_);
  renderedFrames_ += due;
  if (capture_) capture_->Append(mix_);
}

void AudioSystem::UpdateListener() {
  Vector3 position, forward = Vector3::Forward(), up = Vector3::Up();
  if (render::Camera* camera = render::Camera::Main()) {
    const Transform& t = camera->GetTransform();
    position = t.Position();
    forward = t.Forward();
    up = t.Up();
  }
  detail::ListenerPlacement listener;
  ToAl(position, listener.position);
  ToAl(forward, listener.orientation);
  // OpenAL takes orientation as six floats, forward first and up after it.
  ToAl(up, listener.orientation + 3);
  output_->PlaceListener(listener);
}

bool AudioSystem::CaptureTo(const std::filesystem::path& file) {
  if (kind_ != AudioOutput::Loopback) {
    log::Error("audio: only the loopback output can be captured (" + file.string() + ")");
    return false;
  }
  // Replaces any running capture; if the new file cannot be opened, the earlier capture has ended
  // as well.
  capture_ = detail::WavCapture::Open(file, 2, kLoopbackFrequency);
  return capture_ != nullptr;
}

// ---------------------------------------------------------------- players

void AudioSystem::Track(AudioSource& source) {
  // A player listed twice would be synced twice per frame.
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Untrack(AudioSource& source) { std::erase(sources_, &source); }

}  // namespace engine::audio
