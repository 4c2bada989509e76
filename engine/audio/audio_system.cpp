#include "engine/audio/audio_system.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace engine::audio {
namespace {

AudioOutput gDefaultOutput = AudioOutput::Device;

ALCdevice* AsDevice(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* AsContext(void* p) { return static_cast<ALCcontext*>(p); }

// Our world is left-handed (+Z forward), OpenAL's right-handed (-Z forward).
void ToAl(Vector3 v, ALfloat* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

}  // namespace

struct AudioSystem::Buffer {
  std::weak_ptr<AudioClip> clip;
  uint64_t clipId = 0;
  ALuint name = 0;
};

void AudioSystem::SetDefaultOutput(AudioOutput output) { gDefaultOutput = output; }
AudioOutput AudioSystem::DefaultOutput() { return gDefaultOutput; }

AudioSystem::AudioSystem(World& world) : world_(world), output_(gDefaultOutput) {
  if (output_ == AudioOutput::Device) OpenDevice();
  if (!context_) OpenLoopback();
  if (!context_) log::Error("audio: no OpenAL output at all, the game runs silent");
}

AudioSystem::~AudioSystem() {
  for (AudioSource* source : sources_) source->ForgetVoice();
  if (!context_) return;
  MakeCurrent();
  for (const Buffer& b : buffers_) alDeleteBuffers(1, &b.name);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(AsContext(context_));
  alcCloseDevice(AsDevice(device_));
}

void AudioSystem::OpenDevice() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    log::Info("audio: no sound device, mixing to memory instead");
    return;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context) {
    log::Error("audio: could not create a context on the sound device (" +
               std::to_string(alcGetError(device)) + ")");
    alcCloseDevice(device);
    return;
  }
  device_ = device;
  context_ = context;
  output_ = AudioOutput::Device;
  MakeCurrent();
}

void AudioSystem::OpenLoopback() {
  auto open =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  if (!open || !alcGetProcAddress(nullptr, "alcRenderSamplesSOFT")) return;
  ALCdevice* device = open(nullptr);
  if (!device) return;
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_SHORT_SOFT,
                               ALC_FREQUENCY,
                               kLoopbackFrequency,
                               0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context) {
    alcCloseDevice(device);
    return;
  }
  device_ = device;
  context_ = context;
  output_ = AudioOutput::Loopback;
  renderStart_ = world_.Time().realtime;  // sound starts now, not at the world's start
  MakeCurrent();
}

bool AudioSystem::MakeCurrent() const {
  if (!context_) return false;
  if (alcGetCurrentContext() != AsContext(context_)) alcMakeContextCurrent(AsContext(context_));
  return true;
}

// ---------------------------------------------------------------- frame

void AudioSystem::OnPhase(Phase phase) {
  if (phase != Phase::FrameEnd || !MakeCurrent()) return;
  UpdateListener();
  SyncSources();
  if (output_ == AudioOutput::Loopback) Render();
  DropUnusedBuffers();
}

void AudioSystem::UpdateListener() {
  Vector3 position, forward = Vector3::Forward(), up = Vector3::Up();
  if (render::Camera* camera = render::Camera::Main()) {
    const Transform& t = camera->GetTransform();
    position = t.Position();
    forward = t.Forward();
    up = t.Up();
  }
  ALfloat p[3], orientation[6];
  ToAl(position, p);
  ToAl(forward, orientation);
  ToAl(up, orientation + 3);
  alListenerfv(AL_POSITION, p);
  alListenerfv(AL_ORIENTATION, orientation);
}

void AudioSystem::SyncSources() {
  for (AudioSource* source : sources_) source->SyncVoice();
}

// Mixes the sound of the real time that passed since the last frame. Counting against the
// rounded total (not frame by frame) keeps float frame times from losing samples.
void AudioSystem::Render() {
  static const auto render =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  double elapsed = world_.Time().realtime - renderStart_;
  int64_t due = std::max<int64_t>(0, std::llround(elapsed * kLoopbackFrequency) - renderedFrames_);
  mix_.assign(static_cast<size_t>(due) * 2, 0);
  if (due > 0) render(AsDevice(device_), mix_.data(), static_cast<ALCsizei>(due));
  renderedFrames_ += due;
}

// ---------------------------------------------------------------- buffers and voices

unsigned AudioSystem::BufferFor(const std::shared_ptr<AudioClip>& clip) {
  if (!clip || !MakeCurrent()) return 0;
  for (const Buffer& b : buffers_)
    if (b.clipId == clip->Id()) return b.name;
  const std::vector<int16_t>& samples = clip->Samples();
  if (samples.empty()) return 0;
  Buffer buffer{clip, clip->Id(), 0};
  alGetError();
  alGenBuffers(1, &buffer.name);
  ALenum format = clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(buffer.name, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)),
               clip->Frequency());
  if (ALenum error = alGetError(); error != AL_NO_ERROR) {
    log::Error("audio: could not upload clip (" + clip->Name() + ", error " + std::to_string(error) + ")");
    alDeleteBuffers(1, &buffer.name);
    return 0;
  }
  buffers_.push_back(buffer);
  return buffer.name;
}

// Buffers of clips nobody holds any more; one still queued on a playing voice is kept for
// a later frame (OpenAL refuses to delete it).
void AudioSystem::DropUnusedBuffers() {
  std::erase_if(buffers_, [](const Buffer& b) {
    if (!b.clip.expired()) return false;
    alGetError();
    alDeleteBuffers(1, &b.name);
    return alGetError() == AL_NO_ERROR;
  });
}

unsigned AudioSystem::NewVoice() {
  if (!MakeCurrent()) return 0;
  alGetError();
  ALuint voice = 0;
  alGenSources(1, &voice);
  if (alGetError() == AL_NO_ERROR) return voice;
  if (!reportedNoVoices_)
    log::Error("audio: out of voices (" + std::to_string(sources_.size()) + " players)");
  reportedNoVoices_ = true;
  return 0;
}

void AudioSystem::Track(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Untrack(AudioSource& source) { std::erase(sources_, &source); }

}  // namespace engine::audio
