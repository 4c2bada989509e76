/*
 * Synthesises short sounds sample by sample, multiplying a filtered noise or oscillator source by
 * a decaying envelope. Pitch and filter sweeps share one exponential glide, and time is derived
 * from the sample index, so results scale with the sample rate. Larger elements are built from
 * smaller ones: a click is a noise burst ringing a few modes, and a stream is many bubbles mixed
 * at random times. Noise comes from the caller's generator, so the order of calls affects the
 * result.
 */
#include "tools/sound_gen/elements.h"

#include <cmath>

#include "tools/sound_gen/dsp/envelope.h"
#include "tools/sound_gen/dsp/filters.h"
#include "tools/sound_gen/dsp/resonator.h"

namespace soundgen {
namespace {

// Moves by equal ratios in equal times, so halfway from 400 to 100 Hz is 200 Hz. Both ends must be
// positive. The clamp holds the pitch at its end value once progress passes 1.
float ExpGlide(float from, float to, float progress) {
  return from * std::pow(to / from, std::min(std::max(progress, 0.f), 1.f));
}

void SetShape(Biquad& filter, FilterShape shape, int rate, float hz, float q) {
  switch (shape) {
    case FilterShape::kLowPass:
      filter.SetLowPass(rate, hz, q);
      break;
    case FilterShape::kHighPass:
      filter.SetHighPass(rate, hz, q);
      break;
    case FilterShape::kBandPass:
      filter.SetBandPass(rate, hz, q);
      break;
  }
}

}  // namespace

Sound NoiseBurst(const BurstSettings& s, Noise& noise) {
  Sound out = MakeSilence(s.seconds, s.sampleRate);
  Biquad filter;
  // Re-tuning every 32 samples is smooth to the ear and keeps long bursts cheap.
  constexpr size_t kControlStep = 32;
  for (size_t i = 0; i < out.samples.size(); ++i) {
    float t = float(i) / s.sampleRate;
    // Index 0 passes this test, so the filter is tuned before it sees its first sample.
    if (i % kControlStep == 0)
      SetShape(filter, s.shape, s.sampleRate, ExpGlide(s.startHz, s.endHz, t / s.seconds), s.q);
    out.samples[i] = filter.Process(noise.White()) * DecayEnvelope(t, s.attack, s.decay);
  }
  // The envelope may not have reached zero by the last sample. The min keeps the fade no longer
  // than the sound itself.
  FadeOut(out, std::min(0.005, out.Seconds()));
  return out;
}

Sound Thump(float startHz, float endHz, float sweepSeconds, float decay, float seconds, int sampleRate) {
  Sound out = MakeSilence(seconds, sampleRate);
  Oscillator osc(Waveform::kSine, sampleRate);
  for (size_t i = 0; i < out.samples.size(); ++i) {
    float t = float(i) / sampleRate;
    // The glide runs on sweepSeconds, not on the full length, so the pitch drops early and then
    // holds at endHz while the envelope fades.
    out.samples[i] = osc.Next(ExpGlide(startHz, endHz, t / sweepSeconds)) * DecayEnvelope(t, 0.002f, decay);
  }
  FadeOut(out, std::min(0.01, out.Seconds()));
  return out;
}

Sound Click(float centreHz, float ringSeconds, Noise& noise, int sampleRate) {
  Sound strike = NoiseBurst({.seconds = 0.004f,
                             .attack = 0.0002f,
                             .decay = 0.0008f,
                             .shape = FilterShape::kHighPass,
                             .startHz = 1500.f,
                             .endHz = 1500.f,
                             .sampleRate = sampleRate},
                            noise);
  // The ratios 2.37 and 4.11 are not whole numbers, so the partials sound like metal, not like a
  // musical note. Higher partials are shorter and quieter.
  std::vector<Mode> modes = {{centreHz, ringSeconds, 1.f},
                             {centreHz * 2.37f, ringSeconds * 0.6f, 0.6f},
                             {centreHz * 4.11f, ringSeconds * 0.4f, 0.35f}};
  Sound out = Resonate(strike, modes, ringSeconds * 5.f);
  MixInto(out, strike, 0.0, 0.5f);
  // A peak of 1 lets callers set the loudness purely by their mixing gain.
  NormalizePeak(out, 1.f);
  FadeOut(out, std::min(0.005, out.Seconds()));
  return out;
}

Sound Sweep(Waveform waveform, float startHz, float endHz, float seconds, float attack, float decay,
            int sampleRate) {
  Sound out = MakeSilence(seconds, sampleRate);
  Oscillator osc(waveform, sampleRate);
  for (size_t i = 0; i < out.samples.size(); ++i) {
    float t = float(i) / sampleRate;
    out.samples[i] = osc.Next(ExpGlide(startHz, endHz, t / seconds)) * DecayEnvelope(t, attack, decay);
  }
  FadeOut(out, std::min(0.01, out.Seconds()));
  return out;
}

Sound Bubble(float hz, float seconds, int sampleRate) {
  Sound out = MakeSilence(seconds, sampleRate);
  Oscillator osc(Waveform::kSine, sampleRate);
  for (size_t i = 0; i < out.samples.size(); ++i) {
    float t = float(i) / sampleRate;
    // Pitch climbs linearly to 2.5 times hz: a 400 Hz bubble ends near 1000 Hz.
    float rise = 1.f + 1.5f * t / seconds;
    out.samples[i] = osc.Next(hz * rise) * DecayEnvelope(t, 0.002f, seconds * 0.3f);
  }
  FadeOut(out, std::min(0.005, out.Seconds()));
  return out;
}

Sound BubbleStream(int count, float seconds, float lowHz, float highHz, Noise& noise, int sampleRate) {
  Sound out = MakeSilence(seconds, sampleRate);
  for (int k = 0; k < count; ++k) {
    float hz = noise.Uniform(lowHz, highHz);
    // Low bubbles last longer: 250 Hz gives 0.068 s, 900 Hz about 0.033 s. Starts are drawn up to
    // seconds - length so that each bubble ends inside the stream, hence seconds must exceed the
    // longest bubble.
    float length = 0.02f + 12.f / hz;
    MixInto(out, Bubble(hz, length, sampleRate), noise.Uniform(0.f, seconds - length),
            noise.Uniform(0.3f, 1.f));
  }
  return out;
}

}  // namespace soundgen
