#pragma once
// Band-limited oscillators with a running phase, so the frequency may change every sample
// (pitch drops, vibrato, glides) without clicks.

namespace soundgen {

enum class Waveform { kSine, kTriangle, kSaw, kSquare };

class Oscillator {
 public:
  // phase: starting position in the cycle, 0..1 (0 starts a sine at zero, click-free).
  Oscillator(Waveform waveform, int sampleRate, float phase = 0.f);

  // The next sample (-1..1) at frequencyHz; advances the phase by one sample.
  float Next(float frequencyHz);

 private:
  Waveform waveform_;
  float sampleRate_;
  double phase_;
};

}  // namespace soundgen
