#pragma once
// Animal voices by source and filter: a buzzing glottal source (a pitch contour, roughness for
// growls, breath noise, a tremble for bleats) shaped by three formants, the resonances of the
// animal's throat and mouth. Big animals: low pitch, low formants; small ones: high.

#include "tools/sound_gen/dsp/noise.h"
#include "tools/sound_gen/dsp/sound.h"

namespace soundgen {

struct VoiceShape {
  float seconds = 1.f;
  float startHz = 200.f, peakHz = 240.f, endHz = 160.f;  // pitch contour...
  float peakAt = 0.3f;                                   // ...peaking at this fraction of seconds
  float formant1 = 600.f, formant2 = 1200.f, formant3 = 2500.f;
  float formantEnd = 1.f;                 // formants scale toward this by the end (a mouth closing: < 1)
  float roughness = 0.f;                  // 0..1: growl, a 20-40 Hz flutter with jitter
  float breath = 0.1f;                    // 0..1: noise mixed into the source
  float vibratoHz = 0.f;                  // bleats tremble at 6-8 Hz
  float vibratoDepth = 0.f;               // fraction of the pitch
  float attack = 0.05f, release = 0.15f;  // s
};

// Renders the voice (peak-normalised to 0.9) at sampleRate.
Sound Vocalise(const VoiceShape& shape, Noise& noise, int sampleRate = kHalfRate);

}  // namespace soundgen
