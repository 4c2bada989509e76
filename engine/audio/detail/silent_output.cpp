/*
 * Keeps a play position for each voice in place of real sound. Start, Pause, Resume and Stop
 * change a voice's state, and EndFrame alone moves playing voices on by the frame's time, so state
 * and offset change only as frames are ended. Calls for an unknown voice do nothing or answer as
 * for a stopped one.
 */
#include "engine/audio/detail/silent_output.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"

namespace engine::audio::detail {

// next_ starts at 1, so the first voices never get 0, the "none left" value.
unsigned SilentOutput::Create() {
  voices_.emplace(next_, Voice{});
  return next_++;
}

SilentOutput::Voice* SilentOutput::Find(unsigned voice) {
  auto found = voices_.find(voice);
  return found == voices_.end() ? nullptr : &found->second;
}

void SilentOutput::Start(unsigned voice, const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings) {
  Voice* v = Find(voice);
  if (!v) return;
  // A null or empty clip leaves the voice stopped with length 0, which Resume refuses, and
  // frequency 1, which keeps the division in Offset valid.
  const bool sounds = clip && clip->Frames() > 0;
  *v = Voice{sounds ? VoiceState::Playing : VoiceState::Stopped, settings, sounds ? clip->Frames() : 0,
             sounds ? clip->Frequency() : 1, 0};
}

void SilentOutput::Stop(unsigned voice) {
  if (Voice* v = Find(voice)) v->state = VoiceState::Stopped, v->at = 0;
}

void SilentOutput::Pause(unsigned voice) {
  if (Voice* v = Find(voice); v && v->state == VoiceState::Playing) v->state = VoiceState::Paused;
}

void SilentOutput::Resume(unsigned voice, const VoiceSettings& settings) {
  Voice* v = Find(voice);
  if (!v || v->clipFrames == 0) return;
  v->settings = settings;
  v->state = VoiceState::Playing;
}

VoiceState SilentOutput::State(unsigned voice) {
  Voice* v = Find(voice);
  return v ? v->state : VoiceState::Stopped;
}

float SilentOutput::Offset(unsigned voice) {
  Voice* v = Find(voice);
  if (!v || v->state == VoiceState::Stopped) return 0;
  return static_cast<float>(v->at / v->clipFrequency);
}

void SilentOutput::SetOffset(unsigned voice, float seconds) {
  Voice* v = Find(voice);
  if (!v || v->state == VoiceState::Stopped) return;
  // Clamped to the clip's end; a playing voice put there wraps or stops at the next EndFrame.
  v->at = std::min<double>(seconds * v->clipFrequency, static_cast<double>(v->clipFrames));
}

void SilentOutput::Apply(unsigned voice, const VoiceSettings& settings) {
  if (Voice* v = Find(voice)) v->settings = settings;
}

// A voice moves on by the pitch times the clip samples of the real time that passed, and
// stops at its clip's end unless it loops, as the mixer does.
void SilentOutput::EndFrame(int64_t frames, std::vector<int16_t>& mix) {
  mix.clear();
  for (auto& [name, v] : voices_) {
    if (v.state != VoiceState::Playing) continue;
    // With frequency_ 48000, 800 frames at pitch 1.5 of a 24000 Hz clip move it 800 * 1.5 * 24000
    // / 48000 = 600 clip samples. The cast to double comes first, so fractions carry over between
    // frames.
    v.at += static_cast<double>(frames) * v.settings.pitch * v.clipFrequency / frequency_;
    const auto length = static_cast<double>(v.clipFrames);
    if (v.at < length) continue;
    // The overshoot is kept so loops stay in time: 1050 in a clip of 1000 goes on from 50. A
    // playing voice has a length above 0, so fmod has a valid divisor.
    if (v.settings.loop)
      v.at = std::fmod(v.at, length);
    else
      v.state = VoiceState::Stopped, v.at = 0;
  }
}

}  // namespace engine::audio::detail
