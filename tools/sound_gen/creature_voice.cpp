/*
 * Renders an animal voice one sample at a time. Contour sets the pitch of a saw wave, noise is
 * blended in, a flutter modulates the level, and three band-pass filters run side by side on that
 * source before Envelope shapes the sum. The caller's Noise advances with every sample, so later
 * draws from it depend on the clip's length.
 */
#include "tools/sound_gen/creature_voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sound_gen/dsp/filters.h"
#include "tools/sound_gen/dsp/oscillator.h"

namespace soundgen {
namespace {

// Interpolates by ratio, so the pitch glides evenly to the ear: from 200 to 240 Hz the halfway
// point is about 219 Hz. All three pitches must be above 0.
float Contour(const VoiceShape& s, float u) {
  if (u < s.peakAt) return s.startHz * std::pow(s.peakHz / s.startHz, u / s.peakAt);
  return s.peakHz * std::pow(s.endHz / s.peakHz, (u - s.peakAt) / std::max(1.f - s.peakAt, 1e-3f));
}

float Envelope(const VoiceShape& s, float t) {
  float rise = std::min(t / s.attack, 1.f);
  float fall = std::clamp((s.seconds - t) / s.release, 0.f, 1.f);
  return rise * fall;
}

}  // namespace

Sound Vocalise(const VoiceShape& s, Noise& noise, int rate) {
  Sound out = MakeSilence(s.seconds, rate);
  Oscillator glottis(Waveform::kSaw, rate);
  Biquad f1, f2, f3;
  OnePole flutterSmooth(rate, 60.f);
  constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;
  float flutterPhase = 0.f;
  for (size_t i = 0; i < out.samples.size(); ++i) {
    float t = float(i) / rate, u = t / s.seconds;
    // Coefficients cost trigonometry, so they are renewed only every 32 samples, beginning with
    // the first.
    if (i % 32 == 0) {
      float scale = 1.f + (s.formantEnd - 1.f) * u;
      f1.SetBandPass(rate, s.formant1 * scale, 5.f);
      f2.SetBandPass(rate, s.formant2 * scale, 7.f);
      f3.SetBandPass(rate, s.formant3 * scale, 8.f);
    }
    float hz = Contour(s, u) * (1.f + s.vibratoDepth * std::sin(kTwoPi * s.vibratoHz * t));
    hz *= 1.f + 0.01f * s.roughness * noise.White();  // jitter
    float source = (1.f - s.breath) * glottis.Next(hz) + s.breath * noise.White();
    // A growl is the voice breaking up 20-40 times a second, never quite regularly.
    flutterPhase += (30.f + 10.f * noise.White()) / rate;
    float flutter = flutterSmooth.Process(std::fabs(std::sin(kTwoPi * flutterPhase)));
    source *= 1.f - s.roughness + s.roughness * 1.6f * flutter;
    float voiced = f1.Process(source) + 0.6f * f2.Process(source) + 0.3f * f3.Process(source);
    out.samples[i] = voiced * Envelope(s, t);
  }
  NormalizePeak(out, 0.9f);
  return out;
}

}  // namespace soundgen
