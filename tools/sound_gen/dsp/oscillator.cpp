#include "tools/sound_gen/dsp/oscillator.h"

#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

// PolyBLEP: smooths the jump of a saw or square over one sample each side, which removes most of
// the aliasing that would otherwise whistle above the notes.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

Oscillator::Oscillator(Waveform waveform, int sampleRate, float phase)
    : waveform_(waveform), sampleRate_(float(sampleRate)), phase_(phase) {}

float Oscillator::Next(float frequencyHz) {
  double dt = std::fabs(frequencyHz) / sampleRate_;
  double t = phase_;
  double value = 0.0;
  switch (waveform_) {
    case Waveform::kSine:
      value = std::sin(2.0 * std::numbers::pi * t);
      break;
    case Waveform::kTriangle:
      value = 1.0 - 4.0 * std::fabs(t - 0.5);
      break;
    case Waveform::kSaw:
      value = 2.0 * t - 1.0 - PolyBlep(t, dt);
      break;
    case Waveform::kSquare: {
      double shifted = t + 0.5 - std::floor(t + 0.5);
      value = (t < 0.5 ? 1.0 : -1.0) + PolyBlep(t, dt) - PolyBlep(shifted, dt);
      break;
    }
  }
  phase_ += dt;
  phase_ -= std::floor(phase_);
  return float(value);
}

}  // namespace soundgen
