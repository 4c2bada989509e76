#pragma once
// Gain curves over time. t is seconds since the sound's start; every curve is 0 before it.

namespace soundgen {

// A linear rise over attack seconds, then an exponential fall with time constant decay seconds
// (the gain falls to 1/e after each decay). The shape of every strike, shot and pluck.
float DecayEnvelope(float t, float attack, float decay);

// Sustained notes: rise, fall to the sustain level while held, then release after held seconds.
struct Adsr {
  float attack = 0.01f;
  float decay = 0.1f;
  float sustain = 0.7f;  // level 0..1
  float release = 0.2f;

  float At(float t, float held) const;
  // The time after which At is 0 for a note held that long.
  float Length(float held) const { return held + release; }
};

// A smooth 0 -> 1 -> 0 bump over duration seconds (half a sine period): breaths, swells, rustles.
float SwellEnvelope(float t, float duration);

}  // namespace soundgen
