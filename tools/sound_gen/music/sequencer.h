#pragma once
// A tiny sequencer: a song is a tempo, a length in bars and a list of timed notes; rendering it
// gives a loop of exactly that length whose seam cannot be heard (notes ringing past the end
// wrap onto the start, as they would when the loop repeats). Helpers build the note list from
// compact patterns.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/sound_gen/dsp/space.h"
#include "tools/sound_gen/music/instruments.h"

namespace soundgen {

struct NoteEvent {
  double beat;   // start, in beats from the loop's start
  double beats;  // held length
  int midi;
  float velocity;
  Instrument instrument;
};

struct Song {
  std::string name{};  // seeds the song's noise
  double bpm = 120;
  int bars = 8;
  int beatsPerBar = 4;
  std::vector<NoteEvent> notes{};
  ReverbSettings reverb{};

  double SecondsPerBeat() const { return 60.0 / bpm; }
  double Beats() const { return double(bars) * beatsPerBar; }
};

inline constexpr int kRest = -1;
using Chord = std::vector<int>;

// One hit per step of pattern, repeated over the whole song: 'x' accented, 'o' soft, any other
// character a rest. stepBeats: the length of one character (0.25 = sixteenths).
void AddRhythm(Song& song, Instrument instrument, int midi, std::string_view pattern, double stepBeats,
               float velocity);
// A melodic phrase from startBeat: (midi, beats) pairs played back to back; kRest is silence.
void AddPhrase(Song& song, Instrument instrument, double startBeat,
               std::initializer_list<std::pair<int, double>> phrase, float velocity);
// One chord per beatsPerChord, cycling through chords until the song ends, all notes together.
void AddChords(Song& song, Instrument instrument, const std::vector<Chord>& chords, double beatsPerChord,
               float velocity);
// Broken chords: each step plays the note order[k % size] of the current chord (indexes past
// the chord's size climb an octave; a negative index, such as kRest, is a rest).
void AddArpeggio(Song& song, Instrument instrument, const std::vector<Chord>& chords, double beatsPerChord,
                 const std::vector<int>& order, double stepBeats, float velocity);

// Renders the song as a seamless loop at sampleRate, peak-normalised to 0.85.
Sound RenderLoop(const Song& song, int sampleRate = kFullRate);

}  // namespace soundgen
