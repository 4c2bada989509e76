/*
 * Composes the four background loops as data for RenderLoop. Each function sets tempo and reverb,
 * then layers chords, a bass line, an arpeggio, a melody and percussion over the same 8 bars of 4
 * beats. The pads and roots lists are separate but read in step, one entry per 4 beats, so a
 * harmony change has to be made in both and in the melody. Melody lengths add up to exactly 32
 * beats, rests included; a changed length shifts every later note against the chords. Drums other
 * than the tom get note 0 because they ignore pitch.
 */
#include "tools/sound_gen/music/songs.h"

namespace soundgen {
namespace {

// MIDI note numbers of the notes used below (C4 = 60).
enum : int {
  A1 = 33,
  B1 = 35,
  C2 = 36,
  D2 = 38,
  E2 = 40,
  F2 = 41,
  G2 = 43,
  A2 = 45,
  Bb2 = 46,
  B2 = 47,
  C3 = 48,
  D3 = 50,
  E3 = 52,
  F3 = 53,
  Fs3 = 54,
  G3 = 55,
  A3 = 57,
  Bb3 = 58,
  B3 = 59,
  C4 = 60,
  Cs4 = 61,
  D4 = 62,
  Ds4 = 63,
  E4 = 64,
  F4 = 65,
  Fs4 = 66,
  G4 = 67,
  Gs4 = 68,
  A4 = 69,
  Bb4 = 70,
  B4 = 71,
  C5 = 72,
  Cs5 = 73,
  D5 = 74,
  E5 = 76,
  F5 = 77,
  Fs5 = 78,
  G5 = 79,
  A5 = 81,
  Bb5 = 82,
  B5 = 83,
  C6 = 84,
  D6 = 86,
};

}  // namespace

// 32 beats at 112 bpm last about 17.1 s.
Song MenuTheme() {
  Song song{.name = "menu", .bpm = 112, .bars = 8};
  song.reverb = {.size = 1.2f, .decaySeconds = 1.4f, .dampingHz = 5000.f, .wet = 0.2f};
  // One chord per bar. The voicings are inverted to stay close together (G is B3 D4 G4), so the
  // pad moves by small steps.
  std::vector<Chord> pads = {{D4, Fs4, A4}, {B3, D4, Fs4}, {B3, D4, G4}, {A3, Cs4, E4},
                             {D4, Fs4, A4}, {B3, D4, Fs4}, {G3, B3, E4}, {A3, Cs4, E4}};
  // Root and its octave, so the bass order below reads 0 as the low note and 1 as the high one.
  std::vector<Chord> roots = {{D2, D3}, {B1, B2}, {G2, G3}, {A2, A3}, {D2, D3}, {B1, B2}, {E2, E3}, {A2, A3}};
  AddChords(song, Instrument::kPad, pads, 4, 0.8f);
  // Eight steps of half a beat fill one bar, so the figure restarts with every chord.
  AddArpeggio(song, Instrument::kBass, roots, 4, {0, 0, 1, 0, 0, 1, 0, 1}, 0.5, 0.9f);
  // Index 3 is past the three-note chords and wraps to the lowest note an octave up: D4 becomes D5
  // in the first bar.
  AddArpeggio(song, Instrument::kPluck, pads, 4, {0, 1, 2, 3, 2, 1, 3, 2}, 0.5, 0.6f);
  AddPhrase(song, Instrument::kLead, 0,
            {{A4, .5},  {D5, .5},  {Fs5, 1},  {E5, .5},   {D5, .5},    {A4, 1},  // D
             {B4, 1},   {D5, .5},  {Fs5, .5}, {E5, 1.5},  {kRest, .5},           // Bm
             {D5, .5},  {E5, .5},  {G5, 1},   {Fs5, .5},  {E5, .5},    {D5, 1},  // G
             {E5, 1.5}, {Cs5, .5}, {A4, 2},                                      // A
             {A4, .5},  {D5, .5},  {Fs5, 1},  {E5, .5},   {D5, .5},    {A4, 1},  // D
             {B4, 1},   {D5, .5},  {Fs5, .5}, {A5, 1.5},  {kRest, .5},           // Bm
             {G5, .5},  {Fs5, .5}, {E5, 1},   {D5, .5},   {B4, .5},    {E5, 1},  // Em
             {Cs5, 1},  {E5, 1},   {A5, 1.5}, {kRest, .5}},                      // A
            0.9f);
  // Sixteen characters of a quarter beat make one bar, heard eight times. The kick falls on beats
  // 1 and 3 plus a push just before beat 3; the snare answers on 2 and 4.
  AddRhythm(song, Instrument::kKick, 0, "x.....x.x.......", 0.25, 1.f);
  AddRhythm(song, Instrument::kSnare, 0, "....x.......x..o", 0.25, 1.f);
  AddRhythm(song, Instrument::kHat, 0, "x.o.x.o.x.o.x.oo", 0.25, 1.f);
  return song;
}

// 32 beats at 126 bpm last about 15.2 s.
Song LandHuntTheme() {
  Song song{.name = "land", .bpm = 126, .bars = 8};
  song.reverb = {.size = 1.5f, .decaySeconds = 1.2f, .dampingHz = 3500.f, .wet = 0.22f};
  // The last chord is E major; Gs4 - 12 spells its G sharp below middle C, which the enum does not
  // name. That note leads up to A, pulling the end of the loop back to its first chord.
  std::vector<Chord> pads = {{A3, C4, E4}, {A3, C4, E4}, {F3, A3, C4}, {G3, B3, D4},
                             {A3, C4, E4}, {A3, C4, E4}, {F3, A3, C4}, {E3, Gs4 - 12, B3}};
  std::vector<Chord> roots = {{A1, A2}, {A1, A2}, {F2, F2 + 12}, {G2, G3},
                              {A1, A2}, {A1, A2}, {F2, F2 + 12}, {E2, E3}};
  AddChords(song, Instrument::kPad, pads, 4, 0.6f);
  // Sixteen quarter-beat steps make one bar; the pluck's eight below make half a bar, so that
  // figure plays twice per chord.
  AddArpeggio(song, Instrument::kBass, roots, 4, {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 1}, 0.25,
              0.9f);
  AddArpeggio(song, Instrument::kPluck, pads, 4, {0, 2, 1, 2, 3, 2, 1, 2}, 0.25, 0.35f);
  AddPhrase(song, Instrument::kBrass, 0, {{A4, 1.5}, {C5, .5}, {E5, 2},              // Am
                                          {D5, 1},   {C5, 1},  {B4, 2},              // Am
                                          {A4, 1.5}, {F4, .5}, {C5, 2},              // F
                                          {B4, 1},   {D5, 1},  {G4, 2},              // G
                                          {A4, 1.5}, {C5, .5}, {E5, 1.5}, {F5, .5},  // Am
                                          {E5, 1},   {D5, 1},  {C5, 1},   {B4, 1},   // Am
                                          {A4, 1},   {C5, 1},  {F5, 2},              // F
                                          {E5, 1.5}, {D5, .5}, {Gs4, 2}},            // E
            0.85f);
  AddRhythm(song, Instrument::kKick, 0, "x.......x.x.....", 0.25, 1.f);
  // A single hit on beat 3 gives a half-time feel against the busy hat and bass.
  AddRhythm(song, Instrument::kSnare, 0, "........x.......", 0.25, 0.9f);
  // The two tom lines share no step: D3 plays on steps 0, 3 and 6 and A2 answers on 11 and 14, so
  // together they sound like one falling figure.
  AddRhythm(song, Instrument::kTom, D3, "x..x..x.........", 0.25, 0.8f);
  AddRhythm(song, Instrument::kTom, A2, "...........x..x.", 0.25, 0.8f);
  AddRhythm(song, Instrument::kHat, 0, "xoooxoooxoooxooo", 0.25, 0.8f);
  return song;
}

// The slowest loop, about 26.7 s, with the longest and wettest reverb of the four, so notes blur
// into each other.
Song UnderwaterTheme() {
  Song song{.name = "underwater", .bpm = 72, .bars = 8};
  song.reverb = {.size = 2.2f, .decaySeconds = 3.f, .dampingHz = 2500.f, .wet = 0.45f};
  // Only four chords: both lists cycle twice over the 8 bars, while the melody is written out in
  // full and differs the second time.
  std::vector<Chord> pads = {{E3, G3, B3, D4}, {C3, G3, B3, E4}, {A2, E3, A3, C4}, {B2, Fs3, B3, Ds4}};
  std::vector<Chord> roots = {{E2}, {C2}, {A1}, {B1}};
  AddChords(song, Instrument::kPad, pads, 4, 0.9f);
  // Single-note roots use index 0 alone; the rests leave the bass on beats 1 and 3.
  AddArpeggio(song, Instrument::kBass, roots, 4, {0, kRest, 0, kRest}, 1, 0.7f);
  // Indexes 4 to 7 are the four chord notes an octave up. Six half-beat steps last 3 beats, so the
  // figure drifts across the bars and lines up with a bar line again only every third bar; the
  // loop's end cuts the last pass short.
  AddArpeggio(song, Instrument::kBell, pads, 4, {4, 5, 6, 7, 6, 5}, 0.5, 0.35f);
  AddPhrase(song, Instrument::kLead, 0,
            {{B5, 2},
             {Fs5, 1},
             {G5, 1},  // Em
             {E5, 3},
             {kRest, 1},  // C
             {A5, 2},
             {G5, 1},
             {E5, 1},   // Am
             {Fs5, 4},  // B
             {B5, 2},
             {D6, 1},
             {B5, 1},  // Em
             {G5, 3},
             {kRest, 1},  // C
             {A5, 1},
             {G5, 1},
             {E5, 1},
             {D5, 1},   // Am
             {E5, 4}},  // B
            0.45f);
  // Half-beat steps here, so the eight characters fill a whole bar, with hits on the beats only.
  AddRhythm(song, Instrument::kShaker, 0, "o.x.o.x.", 0.5, 0.7f);
  return song;
}

// 32 beats at 100 bpm last 19.2 s. There is no kick, snare or bass instrument: the plucked roots
// carry the low end.
Song TankTheme() {
  Song song{.name = "tank", .bpm = 100, .bars = 8};
  song.reverb = {.size = 0.9f, .decaySeconds = 1.f, .dampingHz = 6000.f, .wet = 0.18f};
  std::vector<Chord> pads = {{F3, A3, C4}, {D3, F3, A3}, {Bb2 + 12, D4, F4}, {C4, E4, G4},
                             {F3, A3, C4}, {D3, F3, A3}, {G3, Bb3, D4},      {C4, E4, G4}};
  // Each pair is a root and the fifth above it, not an octave as in the menu and land themes.
  std::vector<Chord> roots = {{F2, C3}, {D2, A2}, {Bb2, F3}, {C3, G3},
                              {F2, C3}, {D2, A2}, {G2, D3},  {C3, G3}};
  AddChords(song, Instrument::kPad, pads, 4, 0.45f);
  // Root on beat 1, fifth on beat 3, rests between: a light oom-pah.
  AddArpeggio(song, Instrument::kPluck, roots, 4, {0, kRest, 1, kRest}, 1, 1.f);
  AddPhrase(song, Instrument::kMarimba, 0,
            {{A4, .5},  {C5, .5}, {F5, 1},  {E5, .5},  {F5, .5},    {C5, 1},  // F
             {D5, 1},   {F5, .5}, {A5, .5}, {G5, 1},   {F5, 1},               // Dm
             {D5, .5},  {F5, .5}, {Bb5, 1}, {A5, .5},  {G5, .5},    {F5, 1},  // Bb
             {E5, 1},   {G5, 1},  {C5, 2},                                    // C
             {A4, .5},  {C5, .5}, {F5, 1},  {E5, .5},  {F5, .5},    {C5, 1},  // F
             {D5, 1},   {F5, .5}, {A5, .5}, {C6, 1.5}, {kRest, .5},           // Dm
             {Bb5, .5}, {A5, .5}, {G5, 1},  {F5, .5},  {D5, .5},    {G5, 1},  // Gm
             {E5, 1},   {G5, .5}, {E5, .5}, {C5, 2}},                         // C
            1.f);
  // Each sounded step falls on an off-beat, and indexes 3 to 5 are the chord's three notes an
  // octave up, so the bell fills the gaps between the plucks.
  AddArpeggio(song, Instrument::kBell, pads, 4, {kRest, 3, kRest, 4, kRest, 5, kRest, 4}, 0.5, 0.25f);
  AddRhythm(song, Instrument::kShaker, 0, "x.o.x.o.", 0.25, 0.8f);
  // Tuned to C5, far above the land theme's toms, and played softly on beats 2 and 4, it is a
  // light tap where a snare would sit.
  AddRhythm(song, Instrument::kTom, C5, "....x.......x...", 0.25, 0.25f);
  return song;
}

}  // namespace soundgen
