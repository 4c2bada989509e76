/*
 * Renders resonant modes in two ways: Ring writes decaying sines directly, while Resonate drives a
 * recursive filter per mode with an input sound. Both add the modes into one silent buffer and
 * leave the level to the caller.
 */
#include "tools/sound_gen/dsp/resonator.h"

#include <cmath>
#include <numbers>

namespace soundgen {

Sound Ring(const std::vector<Mode>& modes, double seconds, int sampleRate) {
  Sound out = MakeSilence(seconds, sampleRate);
  for (const Mode& mode : modes) {
    // Modes near or above half the sample rate would fold back as false lower tones, so they are
    // left out.
    if (mode.frequencyHz >= 0.45f * sampleRate) continue;
    double w = 2.0 * std::numbers::pi * mode.frequencyHz / sampleRate;
    // The fade per sample: after decaySeconds * sampleRate steps the product is 1/e.
    double fall = std::exp(-1.0 / (mode.decaySeconds * sampleRate));
    double amp = mode.gain;
    for (size_t i = 0; i < out.samples.size(); ++i) {
      out.samples[i] += float(amp * std::sin(w * double(i)));
      amp *= fall;
    }
  }
  return out;
}

Sound Resonate(const Sound& excitation, const std::vector<Mode>& modes, double tailSeconds) {
  int rate = excitation.sampleRate;
  Sound out = MakeSilence(excitation.Seconds() + tailSeconds, rate);
  for (const Mode& mode : modes) {
    if (mode.frequencyHz >= 0.45f * rate) continue;
    double w = 2.0 * std::numbers::pi * mode.frequencyHz / rate;
    double r = std::exp(-1.0 / (mode.decaySeconds * rate));
    double a1 = 2.0 * r * std::cos(w), a2 = -r * r;
    // sin(w) input gain makes a unit impulse ring with amplitude 1 whatever the frequency.
    double b0 = std::sin(w) * mode.gain;
    double y1 = 0, y2 = 0;
    for (size_t i = 0; i < out.samples.size(); ++i) {
      // Past the end of the excitation the input is 0 and the resonators ring on by themselves.
      double x = i < excitation.samples.size() ? excitation.samples[i] : 0.0;
      double y = b0 * x + a1 * y1 + a2 * y2;
      y2 = y1;
      y1 = y;
      out.samples[i] += float(y);
    }
  }
  return out;
}

std::vector<Mode> Retuned(std::vector<Mode> modes, float ratio) {
  for (Mode& mode : modes) mode.frequencyHz *= ratio;
  return modes;
}

}  // namespace soundgen
