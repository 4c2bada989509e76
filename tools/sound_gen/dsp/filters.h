#pragma once
// Filters for shaping noise and tones: the standard second-order sections (RBJ cookbook) and a
// one-pole smoother. Each holds its own state: use one object per signal path. The Set* methods
// change the response without clearing the state, so a filter may sweep sample by sample.

#include "tools/sound_gen/dsp/sound.h"

namespace soundgen {

class Biquad {
 public:
  // cutoffHz is clamped below the Nyquist frequency; q 0.707 is the flat (Butterworth) response.
  static Biquad LowPass(int sampleRate, float cutoffHz, float q = 0.7071f);
  static Biquad HighPass(int sampleRate, float cutoffHz, float q = 0.7071f);
  // Peak gain 1 at centreHz; a larger q makes a narrower, ringing band (resonant bodies, formants).
  static Biquad BandPass(int sampleRate, float centreHz, float q);

  void SetLowPass(int sampleRate, float cutoffHz, float q = 0.7071f);
  void SetHighPass(int sampleRate, float cutoffHz, float q = 0.7071f);
  void SetBandPass(int sampleRate, float centreHz, float q);

  float Process(float x);

 private:
  void Set(double b0, double b1, double b2, double a0, double a1, double a2);

  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// y += k (x - y): a gentle 6 dB/octave low-pass, also used to smooth control signals.
class OnePole {
 public:
  OnePole(int sampleRate, float cutoffHz);
  float Process(float x);

 private:
  float k_;
  float y_ = 0.f;
};

// Runs the whole sound through the filter in place.
void ApplyFilter(Sound& sound, Biquad filter);

}  // namespace soundgen
