/*
 * Turns a frequency and q into filter coefficients and runs samples through them. The factories
 * return a filter with empty history, whereas the Set methods replace only the coefficients, and
 * Process carries the past two inputs and outputs across such a change.
 */
#include "tools/sound_gen/dsp/filters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

struct Angles {
  double cosw, alpha;
};

Angles AnglesFor(int sampleRate, float hz, float q) {
  // Keeps the angle inside the range where the formulas work: at 44100 Hz, a request for 30000 Hz
  // becomes 19845 Hz.
  double clamped = std::clamp(double(hz), 10.0, 0.45 * sampleRate);
  double w = 2.0 * std::numbers::pi * clamped / sampleRate;
  return {std::cos(w), std::sin(w) / (2.0 * std::max(q, 0.05f))};
}

}  // namespace

Biquad Biquad::LowPass(int sampleRate, float cutoffHz, float q) {
  Biquad f;
  f.SetLowPass(sampleRate, cutoffHz, q);
  return f;
}

Biquad Biquad::HighPass(int sampleRate, float cutoffHz, float q) {
  Biquad f;
  f.SetHighPass(sampleRate, cutoffHz, q);
  return f;
}

Biquad Biquad::BandPass(int sampleRate, float centreHz, float q) {
  Biquad f;
  f.SetBandPass(sampleRate, centreHz, q);
  return f;
}

void Biquad::SetLowPass(int sampleRate, float cutoffHz, float q) {
  auto [c, a] = AnglesFor(sampleRate, cutoffHz, q);
  Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
}

void Biquad::SetHighPass(int sampleRate, float cutoffHz, float q) {
  auto [c, a] = AnglesFor(sampleRate, cutoffHz, q);
  Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
}

void Biquad::SetBandPass(int sampleRate, float centreHz, float q) {
  auto [c, a] = AnglesFor(sampleRate, centreHz, q);
  Set(a, 0, -a, 1 + a, -2 * c, 1 - a);
}

void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
  // Dividing by a0 once here spares Process a division per sample.
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = a1 / a0;
  a2_ = a2 / a0;
}

float Biquad::Process(float x) {
  double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return float(y);
}

OnePole::OnePole(int sampleRate, float cutoffHz)
    : k_(float(1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / sampleRate))) {}

float OnePole::Process(float x) {
  y_ += k_ * (x - y_);
  return y_;
}

// The filter is taken by value, so the caller's object keeps its history.
void ApplyFilter(Sound& sound, Biquad filter) {
  for (float& x : sound.samples) x = filter.Process(x);
}

}  // namespace soundgen
