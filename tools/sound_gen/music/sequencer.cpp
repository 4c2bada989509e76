/*
 * Fills a Song's note list from compact patterns and renders it to a loop. The Add functions only
 * append events timed in beats, so they can be called in any order and layered freely; RenderLoop
 * converts beats to seconds, plays each event through PlayNote and mixes it at its instrument's
 * level. Chords are looked up by beat through ChordAt, which keeps chord pads and arpeggios over
 * equally long lists in step.
 */
#include "tools/sound_gen/music/sequencer.h"

#include <cmath>

namespace soundgen {
namespace {

// Balances the instruments against each other, so songs only state their own accents.
float MixLevel(Instrument instrument) {
  switch (instrument) {
    case Instrument::kLead:
      return 0.32f;
    case Instrument::kPluck:
      return 0.3f;
    case Instrument::kBass:
      return 0.45f;
    case Instrument::kPad:
      return 0.22f;
    case Instrument::kBell:
      return 0.3f;
    case Instrument::kMarimba:
      return 0.45f;
    case Instrument::kBrass:
      return 0.35f;
    case Instrument::kKick:
      return 0.8f;
    case Instrument::kSnare:
      return 0.4f;
    case Instrument::kHat:
      return 0.18f;
    case Instrument::kShaker:
      return 0.16f;
    case Instrument::kTom:
      return 0.5f;
  }
  // Reached only by a value outside the enum. With no default above, compilers can warn about an
  // unlisted instrument.
  return 0.3f;
}

Chord ChordAt(const std::vector<Chord>& chords, double beatsPerChord, double beat) {
  // With 4 beats per chord and four chords, beat 13 gives index 3 and beat 17 wraps to 0. The list
  // must not be empty, or the modulo divides by zero.
  return chords[size_t(beat / beatsPerChord) % chords.size()];
}

}  // namespace

void AddRhythm(Song& song, Instrument instrument, int midi, std::string_view pattern, double stepBeats,
               float velocity) {
  // Rounded because the division may land just under a whole number; 32 beats in steps of 0.25
  // make 128.
  size_t steps = size_t(std::lround(song.Beats() / stepBeats));
  for (size_t k = 0; k < steps; ++k) {
    char c = pattern[k % pattern.size()];
    if (c != 'x' && c != 'o') continue;
    song.notes.push_back({k * stepBeats, stepBeats, midi, c == 'x' ? velocity : velocity * 0.5f, instrument});
  }
}

void AddPhrase(Song& song, Instrument instrument, double startBeat,
               std::initializer_list<std::pair<int, double>> phrase, float velocity) {
  double beat = startBeat;
  for (auto [midi, beats] : phrase) {
    // Holding 90% of the slot leaves a small gap, so repeated notes are heard apart.
    if (midi != kRest) song.notes.push_back({beat, beats * 0.9, midi, velocity, instrument});
    // Rests advance the beat too, or the rest of the melody would come early.
    beat += beats;
  }
}

void AddChords(Song& song, Instrument instrument, const std::vector<Chord>& chords, double beatsPerChord,
               float velocity) {
  for (double beat = 0; beat < song.Beats(); beat += beatsPerChord) {
    for (int midi : ChordAt(chords, beatsPerChord, beat)) {
      song.notes.push_back({beat, beatsPerChord * 0.95, midi, velocity, instrument});
    }
  }
}

void AddArpeggio(Song& song, Instrument instrument, const std::vector<Chord>& chords, double beatsPerChord,
                 const std::vector<int>& order, double stepBeats, float velocity) {
  size_t steps = size_t(std::lround(song.Beats() / stepBeats));
  for (size_t k = 0; k < steps; ++k) {
    double beat = k * stepBeats;
    Chord chord = ChordAt(chords, beatsPerChord, beat);
    int index = order[k % order.size()];
    // Must come before the cast to size_t, which would turn a negative index into a huge one.
    if (index < 0) continue;
    // In a three-note chord, index 4 picks note 4 % 3 = 1 and adds 12 * (4 / 3) = 12 semitones.
    int midi = chord[size_t(index) % chord.size()] + 12 * (index / int(chord.size()));
    song.notes.push_back({beat, stepBeats, midi, velocity, instrument});
  }
}

Sound RenderLoop(const Song& song, int sampleRate) {
  Noise noise(SeedFor("song/" + song.name));
  double spb = song.SecondsPerBeat();
  size_t loopFrames = size_t(std::lround(song.Beats() * spb * sampleRate));
  Sound mix = MakeSilence(double(loopFrames) / sampleRate, sampleRate);
  // All notes draw from one Noise in list order, so reordering the Add calls changes the noise in
  // plucks and drums.
  for (const NoteEvent& note : song.notes) {
    Sound sound =
        PlayNote(note.instrument, note.midi, float(note.beats * spb), note.velocity, noise, sampleRate);
    MixInto(mix, sound, note.beat * spb, MixLevel(note.instrument));
  }
  // Reverb comes before the fold so its tail wraps onto the start as well; normalising comes
  // after, because the wrapped part adds to the peak.
  Sound wet = AddReverb(mix, song.reverb);
  FoldIntoLoop(wet, loopFrames);
  NormalizePeak(wet, 0.85f);
  return wet;
}

}  // namespace soundgen
