#pragma once
// The space a sound is heard in: discrete echoes off distant slopes, and a diffuse reverb tail.
// Both return a longer sound (the dry sound plus its tail) and leave the input untouched.

#include "tools/sound_gen/dsp/sound.h"

namespace soundgen {

struct EchoSettings {
  float delaySeconds = 0.3f;  // between repeats
  float gain = 0.4f;          // of the first repeat; each later one is gain times the previous
  int count = 3;
  float lowpassHz = 2500.f;  // each repeat is duller than the one before: air eats the highs
};
Sound AddEchoes(const Sound& dry, const EchoSettings& settings);

struct ReverbSettings {
  float size = 1.f;           // scales the comb delays: 0.5 a room, 1 a hall, 2 a valley
  float decaySeconds = 1.5f;  // time for the tail to fall by 60 dB
  float dampingHz = 5000.f;   // high frequencies die faster above this
  float wet = 0.25f;          // tail level against the dry sound
};
// A Schroeder reverb (parallel combs into series all-passes).
Sound AddReverb(const Sound& dry, const ReverbSettings& settings);

}  // namespace soundgen
