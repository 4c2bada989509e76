#pragma once
// The instruments of the music loops and stingers. Each renders one note on its own: pitch as a
// MIDI note number (60 = middle C), held for heldSeconds, velocity 0..1. The returned sound
// includes the note's release and ring, so it is usually longer than heldSeconds. Drums ignore
// the pitch except the tom, which is tuned by it.

#include "tools/sound_gen/dsp/noise.h"
#include "tools/sound_gen/dsp/sound.h"

namespace soundgen {

enum class Instrument {
  kLead,     // square and saw, a little vibrato: the tune
  kPluck,    // a plucked string (Karplus-Strong): arpeggios, pizzicato bass
  kBass,     // a round saw bass with a sine under it
  kPad,      // three detuned saws, slow swell: chords
  kBell,     // a glockenspiel-like bar
  kMarimba,  // a wooden bar with a mallet knock
  kBrass,    // a saw opening up as it is blown: fanfares and horns
  kKick,
  kSnare,
  kHat,
  kShaker,
  kTom,
};

float MidiToHz(float midi);

Sound PlayNote(Instrument instrument, int midi, float heldSeconds, float velocity, Noise& noise,
               int sampleRate = kFullRate);

}  // namespace soundgen
