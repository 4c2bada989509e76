/*
 * Plays clips through OpenAL, where a voice is a source name and a clip's samples sit in a buffer
 * shared by the voices that play it. Starting a voice finds or uploads the buffer, attaches it,
 * writes the settings and then plays. The values last written are remembered for each voice and
 * for the listener, so that a repeated value costs no OpenAL call. The end of a frame renders the
 * mix on a loopback device and then frees buffers whose clips are gone.
 */
#include "engine/audio/detail/openal_output.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace engine::audio::detail {
namespace {

// The header keeps both handles as void* so that its includers need no OpenAL headers; these casts
// bring the types back.
ALCdevice* AsDevice(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* AsContext(void* p) { return static_cast<ALCcontext*>(p); }

}  // namespace

std::unique_ptr<OpenAlOutput> OpenAlOutput::OpenDevice() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    log::Info("audio: no sound device, mixing to memory instead");
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context) {
    log::Error("audio: could not create a context on the sound device (" + std::to_string(alcGetError(device)) +
               ")");
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(device, context, false));
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::OpenLoopback(int frequency) {
  auto open =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  // Both entry points are checked before a device is opened, so EndFrame can call the render
  // function on a loopback output without testing it.
  if (!open || !alcGetProcAddress(nullptr, "alcRenderSamplesSOFT")) return nullptr;
  ALCdevice* device = open(nullptr);
  if (!device) return nullptr;
  // Key and value pairs ended by 0. They fix the mix as interleaved 16-bit stereo, which is what
  // EndFrame's two int16_t values per frame rely on.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_SHORT_SOFT,
                               ALC_FREQUENCY,
                               frequency,
                               0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context) {
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(device, context, true));
}

// Takes over the device and the context; the destructor releases both.
OpenAlOutput::OpenAlOutput(void* device, void* context, bool loopback)
    : device_(device), context_(context), loopback_(loopback) {
  MakeCurrent();
}

OpenAlOutput::~OpenAlOutput() {
  MakeCurrent();
  // Sources go before buffers, since OpenAL refuses to delete a buffer that is still attached to a
  // source.
  for (const auto& [voice, settings] : applied_) {
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, 0);
    alDeleteSources(1, &voice);
  }
  for (const Buffer& b : buffers_) alDeleteBuffers(1, &b.name);
  // The context must not be current when it is destroyed, and the device can be closed only after
  // its contexts are gone.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(AsContext(context_));
  alcCloseDevice(AsDevice(device_));
}

// Each world has its own context; tests make several worlds.
void OpenAlOutput::MakeCurrent() const {
  if (alcGetCurrentContext() != AsContext(context_)) alcMakeContextCurrent(AsContext(context_));
}

// ---------------------------------------------------------------- voices

unsigned OpenAlOutput::Create() {
  MakeCurrent();
  // Reading the error clears one left by an earlier call, so the check below sees only the result
  // of alGenSources.
  alGetError();
  ALuint voice = 0;
  alGenSources(1, &voice);
  if (alGetError() == AL_NO_ERROR) {
    applied_[voice] = std::nullopt;  // OpenAL's defaults are not ours: the first Apply writes all
    return voice;
  }
  // Logged once for each output, as a game short of voices would otherwise repeat the line at
  // every attempt. The 0 returned is the "none left" value of SoundOutput.
  if (!reportedNoVoices_) log::Error("audio: out of voices (" + std::to_string(applied_.size()) + " players)");
  reportedNoVoices_ = true;
  return 0;
}

void OpenAlOutput::Destroy(unsigned voice) {
  MakeCurrent();
  alSourceStop(voice);
  // Detaching the buffer lets DropUnusedBuffers delete it once its clip has gone.
  alSourcei(voice, AL_BUFFER, 0);
  alDeleteSources(1, &voice);
  applied_.erase(voice);
}

// Restarts the voice from the beginning whatever it was doing. BufferFor gives 0 for a null or
// empty clip or a failed upload; attaching 0 detaches the old buffer, so the previous clip can't
// be heard again.
void OpenAlOutput::Start(unsigned voice, const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings) {
  unsigned buffer = BufferFor(clip);
  MakeCurrent();
  // OpenAL rejects a new AL_BUFFER on a playing or paused source, so the stop has to come first.
  alSourceStop(voice);
  alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
  if (!buffer) return;  // a silent clip: nothing plays
  // Settings go in before the play call, so the first mixed samples already have the right gain,
  // pitch and position.
  Apply(voice, settings);
  alSourcePlay(voice);
}

void OpenAlOutput::Stop(unsigned voice) {
  MakeCurrent();
  alSourceStop(voice);
}

void OpenAlOutput::Pause(unsigned voice) {
  MakeCurrent();
  alSourcePause(voice);
}

// alSourcePlay continues a paused source from where it was; on a stopped one it would start from
// the beginning.
void OpenAlOutput::Resume(unsigned voice, const VoiceSettings& settings) {
  Apply(voice, settings);
  alSourcePlay(voice);
}

VoiceState OpenAlOutput::State(unsigned voice) {
  MakeCurrent();
  ALint state = AL_INITIAL;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  // A source that was never played (AL_INITIAL) and one that ran to its end (AL_STOPPED) both
  // count as Stopped.
  if (state == AL_PLAYING) return VoiceState::Playing;
  return state == AL_PAUSED ? VoiceState::Paused : VoiceState::Stopped;
}

float OpenAlOutput::Offset(unsigned voice) {
  MakeCurrent();
  ALfloat seconds = 0;
  alGetSourcef(voice, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void OpenAlOutput::SetOffset(unsigned voice, float seconds) {
  MakeCurrent();
  alSourcef(voice, AL_SEC_OFFSET, seconds);
}

void OpenAlOutput::Apply(unsigned voice, const VoiceSettings& settings) {
  auto found = applied_.find(voice);
  // Uses find rather than operator[], so an unknown voice such as 0 is ignored and gets no entry.
  // An entry still empty after Create never equals the settings, so it passes on to the full
  // write.
  if (found == applied_.end() || found->second == settings) return;
  // A reference into the map: the assignment at the end is what records these settings for the
  // next comparison.
  std::optional<VoiceSettings>& last = found->second;
  const bool all = !last;
  MakeCurrent();
  // Each value is compared on its own: when only the position moved since the last call,
  // alSourcefv for AL_POSITION is the single write.
  if (all || last->gain != settings.gain) alSourcef(voice, AL_GAIN, settings.gain);
  if (all || last->pitch != settings.pitch) alSourcef(voice, AL_PITCH, settings.pitch);
  if (all || last->loop != settings.loop) alSourcei(voice, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
  if (all || last->relative != settings.relative)
    alSourcei(voice, AL_SOURCE_RELATIVE, settings.relative ? AL_TRUE : AL_FALSE);
  if (all || !std::equal(settings.position, settings.position + 3, last->position))
    alSourcefv(voice, AL_POSITION, settings.position);
  if (all || last->referenceDistance != settings.referenceDistance)
    alSourcef(voice, AL_REFERENCE_DISTANCE, settings.referenceDistance);
  if (all || last->maxDistance != settings.maxDistance) alSourcef(voice, AL_MAX_DISTANCE, settings.maxDistance);
  last = settings;
}

void OpenAlOutput::PlaceListener(const ListenerPlacement& listener) {
  if (listener_ && *listener_ == listener) return;
  MakeCurrent();
  // An empty listener_ means nothing was written yet, so the first call sets both position and
  // orientation.
  if (!listener_ || !std::equal(listener.position, listener.position + 3, listener_->position))
    alListenerfv(AL_POSITION, listener.position);
  if (!listener_ || !std::equal(listener.orientation, listener.orientation + 6, listener_->orientation))
    alListenerfv(AL_ORIENTATION, listener.orientation);
  listener_ = listener;
}

void OpenAlOutput::EndFrame(int64_t frames, std::vector<int16_t>& mix) {
  MakeCurrent();
  if (loopback_) {
    // Looked up once for the whole process; the null device asks for an address that isn't tied to
    // one device.
    static const auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    // Two values per frame, left and right: 800 frames give 1600 values. For a sound card, mix is
    // left as the caller passed it.
    mix.assign(static_cast<size_t>(frames) * 2, 0);
    if (frames > 0) render(AsDevice(device_), mix.data(), static_cast<ALCsizei>(frames));
  }
  DropUnusedBuffers();
}

// ---------------------------------------------------------------- buffers

unsigned OpenAlOutput::BufferFor(const std::shared_ptr<AudioClip>& clip) {
  if (!clip) return 0;
  // Matched by clip id, so a clip started on several voices is uploaded once. Samples() is asked
  // for only when no buffer is found.
  for (const Buffer& b : buffers_)
    if (b.clipId == clip->Id()) return b.name;
  const std::vector<int16_t>& samples = clip->Samples();
  if (samples.empty()) return 0;
  MakeCurrent();
  // Buffer holds the clip weakly; a shared_ptr here would keep each played clip alive and
  // DropUnusedBuffers would never find one expired.
  Buffer buffer{clip, clip->Id(), 0};
  alGetError();
  alGenBuffers(1, &buffer.name);
  ALenum format = clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(buffer.name, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)),
               clip->Frequency());
  // OpenAL keeps the first error until it is read, so this one check covers both alGenBuffers and
  // alBufferData. A failed upload isn't remembered, and the next Start of the clip tries again.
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
void OpenAlOutput::DropUnusedBuffers() {
  std::erase_if(buffers_, [](const Buffer& b) {
    if (!b.clip.expired()) return false;
    // Clears any older error, so the result below speaks for this deletion alone. If it fails, the
    // entry stays in the list and is tried again at the next EndFrame.
    alGetError();
    alDeleteBuffers(1, &b.name);
    return alGetError() == AL_NO_ERROR;
  });
}

}  // namespace engine::audio::detail
