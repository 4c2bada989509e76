#pragma once
// The building blocks most clips are assembled from: shaped noise bursts, pitch-dropping thumps,
// tiny mechanical clicks, tone sweeps and bubbles. Each returns a fresh sound at the given rate;
// the ones that use noise draw from the caller's generator, so a recipe stays deterministic.

#include "tools/sound_gen/dsp/noise.h"
#include "tools/sound_gen/dsp/oscillator.h"
#include "tools/sound_gen/dsp/sound.h"

namespace soundgen {

enum class FilterShape { kLowPass, kHighPass, kBandPass };

struct BurstSettings {
  float seconds = 0.2f;
  float attack = 0.001f;  // envelope rise
  float decay = 0.05f;    // envelope time constant
  FilterShape shape = FilterShape::kLowPass;
  float startHz = 4000.f;  // filter frequency at the start...
  float endHz = 4000.f;    // ...sweeping exponentially to this at the end
  float q = 0.7071f;
  int sampleRate = kFullRate;
};
// White noise through a sweeping filter under a DecayEnvelope: blasts, hisses, splashes, rustles.
Sound NoiseBurst(const BurstSettings& settings, Noise& noise);

// A sine whose pitch falls exponentially from startHz to endHz over sweepSeconds, fading with
// time constant decay: the low body of shots, kicks, thuds and falls.
Sound Thump(float startHz, float endHz, float sweepSeconds, float decay, float seconds,
            int sampleRate = kFullRate);

// A few milliseconds of noise ringing a small metal part at centreHz: latches, triggers, catches.
Sound Click(float centreHz, float ringSeconds, Noise& noise, int sampleRate = kFullRate);

// A tone sliding exponentially from startHz to endHz over seconds, with a DecayEnvelope.
Sound Sweep(Waveform waveform, float startHz, float endHz, float seconds, float attack, float decay,
            int sampleRate = kFullRate);

// One bubble: a short sine whose pitch rises as it nears the surface (hz: its resting pitch; small
// bubbles ring higher).
Sound Bubble(float hz, float seconds, int sampleRate = kFullRate);

// A train of count bubbles scattered over seconds, pitches in [lowHz, highHz].
Sound BubbleStream(int count, float seconds, float lowHz, float highHz, Noise& noise,
                   int sampleRate = kFullRate);

}  // namespace soundgen
