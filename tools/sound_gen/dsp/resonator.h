#pragma once
// Resonant bodies (modal synthesis): a struck bell, pipe, plank or plate rings at a few
// frequencies, each fading at its own rate. Metal rings long at inharmonic ratios, wood dies in
// tens of milliseconds, glass is high and bright.

#include <vector>

#include "tools/sound_gen/dsp/sound.h"

namespace soundgen {

struct Mode {
  float frequencyHz;
  float decaySeconds;  // time constant of the exponential fade
  float gain;          // relative level
};

// Rings the modes from an impulse: decaying sines starting at zero phase, seconds long.
Sound Ring(const std::vector<Mode>& modes, double seconds, int sampleRate = kFullRate);

// Feeds excitation (a noise burst, a click) through a bank of two-pole resonators tuned to the
// modes; the result is excitation-length plus the modes' ring-out (tailSeconds).
Sound Resonate(const Sound& excitation, const std::vector<Mode>& modes, double tailSeconds);

// Scales every mode's frequency (a smaller object rings higher).
std::vector<Mode> Retuned(std::vector<Mode> modes, float ratio);

}  // namespace soundgen
