/*
 * Synthesises the short one-shot sounds of menus and rewards from sweeps, clicks, thumps, rings
 * and instrument notes. A builder makes a base layer, mixes more layers into it at offsets in
 * seconds, and hands the sum to Finish, which adds the room and sets the level; RankTick alone
 * does its own finishing. Random values come from a local Noise seeded with the sound's own name,
 * so builders share no state, but inside one builder an added or moved draw alters the layers
 * drawn after it. StarChime and Coins also serve as finished layers inside other sounds.
 */
#include "tools/sound_gen/interface_sounds.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "tools/sound_gen/dsp/filters.h"
#include "tools/sound_gen/dsp/noise.h"
#include "tools/sound_gen/dsp/oscillator.h"
#include "tools/sound_gen/dsp/resonator.h"
#include "tools/sound_gen/dsp/space.h"
#include "tools/sound_gen/elements.h"
#include "tools/sound_gen/music/instruments.h"

namespace soundgen {
namespace {

enum : int { G3 = 55, E4 = 64, G4 = 67, C5 = 72, E5 = 76, G5 = 79, C6 = 84, E6 = 88, G6 = 91 };
enum : int { Gb3 = 54, F3 = 53, Ab4 = 68, Bb4 = 70 };

// The order matters: reverb changes both length and peak, trimming then finds the real end, the
// fade acts on that end and not on silence about to be cut, and normalising comes last so the peak
// is 0.85 whatever the layers add up to. Gains in the builders therefore set balance, not
// loudness.
Sound Finish(Sound sound, ReverbSettings room) {
  Sound out = AddReverb(sound, room);
  TrimSilence(out);
  FadeOut(out, 0.03);
  NormalizePeak(out, 0.85f);
  return out;
}

constexpr ReverbSettings kSmallRoom{.size = 0.5f, .decaySeconds = 0.3f, .dampingHz = 6000.f, .wet = 0.1f};
constexpr ReverbSettings kHall{.size = 1.3f, .decaySeconds = 1.2f, .dampingHz = 5000.f, .wet = 0.25f};

struct TimedNote {
  int midi;
  float at;    // s
  float held;  // s
};

// Notes with the same start time sound as a chord. The 0.1 s of silence is only a seed: notes
// start well after it, so this relies on MixInto lengthening the buffer.
Sound Line(Instrument instrument, std::initializer_list<TimedNote> notes, float velocity, Noise& noise) {
  Sound out = MakeSilence(0.1);
  for (TimedNote n : notes) MixInto(out, PlayNote(instrument, n.midi, n.held, velocity, noise), n.at);
  return out;
}

// A coin: a small thick disc, its modes high and close to the ratios of a free plate.
Sound Clink(float hz) {
  return Ring({{hz, 0.25f, 1.f}, {hz * 2.32f, 0.15f, 0.6f}, {hz * 4.25f, 0.08f, 0.3f}}, 0.6);
}

}  // namespace

Sound ButtonClick() {
  Noise noise(SeedFor("ui/button"));
  Sound out = Sweep(Waveform::kSine, 1400.f, 700.f, 0.06f, 0.001f, 0.015f);
  MixInto(out, Click(3200.f, 0.004f, noise), 0.0, 0.3f);
  return Finish(out, kSmallRoom);
}

Sound SwitchClick() {
  Noise noise(SeedFor("ui/switch"));
  Sound out = Click(2600.f, 0.01f, noise);
  MixInto(out, Click(1900.f, 0.012f, noise), 0.045, 0.8f);
  MixInto(out, Sweep(Waveform::kTriangle, 600.f, 900.f, 0.08f, 0.005f, 0.03f), 0.0, 0.25f);
  return Finish(out, kSmallRoom);
}

Sound StarChime() {
  Noise noise(SeedFor("ui/star"));
  // The held times are 0 because the bell ignores them and rings for its own fixed time.
  Sound out = Line(Instrument::kBell,
                   {{C6, 0.f, 0.f}, {E6, 0.08f, 0.f}, {G6, 0.16f, 0.f}, {C6 + 12, 0.24f, 0.f}}, 0.8f, noise);
  // Sparkle: tiny high pings scattered after the arpeggio.
  for (int k = 0; k < 10; ++k) {
    // Starts run from 0.25 s to 0.79 s (0.25 + 0.06 * 9), the first just after the top note at
    // 0.24 s.
    MixInto(out, Clink(noise.Uniform(5000.f, 9000.f)), 0.25f + 0.06f * k, 0.12f);
  }
  return Finish(out, kHall);
}

Sound Coins() {
  Noise noise(SeedFor("ui/coins"));
  Sound out = MakeSilence(0.1);
  float t = 0.f;
  for (int k = 0; k < 7; ++k) {
    MixInto(out, Clink(noise.Uniform(2300.f, 3600.f)), t, noise.Uniform(0.6f, 1.f));
    // Advancing after the mix puts the first coin at 0; six random gaps follow before the seventh,
    // so the last one starts between 0.24 s and 0.66 s.
    t += noise.Uniform(0.04f, 0.11f);
  }
  return Finish(out, kSmallRoom);
}

Sound TrophyFanfare() {
  Noise noise(SeedFor("ui/trophy"));
  Sound out = Line(Instrument::kBrass,
                   {{G4, 0.f, 0.12f},
                    {C5, 0.15f, 0.12f},
                    {E5, 0.3f, 0.12f},
                    {G5, 0.45f, 0.9f},
                    {E5, 0.45f, 0.9f},
                    {C5, 0.45f, 0.9f}},
                   0.8f, noise);
  // The chime arrives already normalised to 0.85, so a gain of 0.4 adds it at a peak of about
  // 0.34, starting with the held chord.
  MixInto(out, StarChime(), 0.45, 0.4f);
  MixInto(out, PlayNote(Instrument::kKick, 0, 0.2f, 0.6f, noise), 0.45);
  return Finish(out, kHall);
}

Sound VictoryStinger() {
  Noise noise(SeedFor("ui/victory"));
  Sound out = Line(Instrument::kBrass,
                   {{C5, 0.f, 0.14f},
                    {C5, 0.18f, 0.14f},
                    {C5, 0.36f, 0.14f},
                    {C5, 0.54f, 0.5f},
                    {Ab4, 1.08f, 0.35f},
                    {Bb4, 1.44f, 0.35f},
                    {C5, 1.8f, 0.2f},
                    {Bb4, 2.04f, 0.2f},
                    {E5, 2.28f, 1.1f},
                    {C5, 2.28f, 1.1f},
                    {G4, 2.28f, 1.1f}},
                   0.8f, noise);
  // The toms double the downbeats of the longer brass notes and the final chord. G3 tunes them:
  // the pitch falls from about 314 Hz to 196 Hz.
  for (float at : {0.f, 0.54f, 1.08f, 1.44f, 2.28f})
    MixInto(out, PlayNote(Instrument::kTom, G3, 0.2f, 0.5f, noise), at);
  MixInto(out, StarChime(), 2.28, 0.3f);
  return Finish(out, kHall);
}

Sound DefeatStinger() {
  Noise noise(SeedFor("ui/defeat"));
  // "Wah, wah, wah, waaah": a falling line, the last note sagging and wobbling.
  Sound out = Line(Instrument::kBrass, {{G4, 0.f, 0.35f}, {Gb3 + 12, 0.45f, 0.35f}, {F3 + 12, 0.9f, 0.35f}},
                   0.7f, noise);
  // The last note is built by hand because PlayNote cannot bend a pitch downwards. It continues
  // the semitone descent 67, 66, 65 with E4 = 64.
  Sound last = MakeSilence(1.3);
  Oscillator saw(Waveform::kSaw, kFullRate);
  Biquad tone = Biquad::LowPass(kFullRate, 900.f, 1.5f);
  float hz = MidiToHz(float(E4));
  for (size_t i = 0; i < last.samples.size(); ++i) {
    float t = float(i) / kFullRate;
    // The 6 Hz wobble reaches its full 2% depth only after 0.4 s, so the note starts steady.
    float wobble = 1.f + 0.02f * std::sin(2.f * 3.14159265f * 6.f * t) * std::min(t / 0.4f, 1.f);
    // At the end of the 1.3 s the factor is about 0.92, nearly one and a half semitones flat.
    float sag = 1.f - 0.06f * t;
    // A 40 ms attack multiplied by an exponential decay; about 16% of the level is left at 1.3 s,
    // so the fade below is needed to avoid a cut-off click.
    float level = std::min(t / 0.04f, 1.f) * std::exp(-t / 0.7f);
    last.samples[i] = 0.7f * level * tone.Process(saw.Next(hz * sag * wobble));
  }
  FadeOut(last, 0.1);
  // 1.35 s keeps the 0.45 s spacing of the three notes before it.
  MixInto(out, last, 1.35, 0.35f);
  return Finish(out, kHall);
}

// Skips Finish because a reverb tail would smear ticks that follow each other quickly; the buffer
// stays at 0.18 s and gets its own short fade and a peak of 0.8.
Sound RankTick() {
  Noise noise(SeedFor("ui/rank"));
  Sound out = Ring({{2093.f, 0.05f, 1.f}, {4186.f, 0.03f, 0.4f}, {3136.f, 0.04f, 0.5f}}, 0.18);
  MixInto(out, Click(5000.f, 0.003f, noise), 0.0, 0.2f);
  FadeOut(out, 0.02);
  NormalizePeak(out, 0.8f);
  return out;
}

Sound CashRegister() {
  Noise noise(SeedFor("ui/register"));
  // The key and the drawer: a clunk and a rolling slide.
  Sound out = Click(900.f, 0.03f, noise);
  MixInto(out, Thump(180.f, 90.f, 0.03f, 0.05f, 0.2f), 0.0, 0.6f);
  MixInto(out,
          NoiseBurst({.seconds = 0.25f,
                      .attack = 0.05f,
                      .decay = 0.08f,
                      .shape = FilterShape::kBandPass,
                      .startHz = 700.f,
                      .endHz = 400.f,
                      .q = 1.5f},
                     noise),
          0.08, 0.5f);
  MixInto(out, Click(1300.f, 0.02f, noise), 0.3, 0.7f);
  // "Ka-ching": the bell, struck twice.
  Sound bell = Ring({{2637.f, 0.6f, 1.f}, {5274.f * 1.02f, 0.3f, 0.4f}, {7100.f, 0.15f, 0.2f}}, 1.2);
  // One rendered bell is mixed in twice, 80 ms apart and louder the second time, so the first
  // strike is still ringing under the second.
  MixInto(out, bell, 0.12, 0.5f);
  MixInto(out, bell, 0.2, 0.7f);
  MixInto(out, Coins(), 0.35, 0.3f);
  return Finish(out, kSmallRoom);
}

Sound DangerAlarm() {
  Sound out = MakeSilence(2.0);
  Oscillator square(Waveform::kSquare, kFullRate);
  Biquad tone = Biquad::LowPass(kFullRate, 3000.f);
  for (size_t i = 0; i < out.samples.size(); ++i) {
    float t = float(i) / kFullRate;
    // Each half-second cycle holds two beeps, 880 Hz and then 660 Hz, so the two seconds contain
    // eight.
    float phase = std::fmod(t, 0.5f);
    float hz = phase < 0.25f ? 880.f : 660.f;
    // Each beep starts and stops softly so the alternation pulses instead of clicking.
    float beep = std::fmod(phase, 0.25f);
    // A trapezoid: up over 10 ms, flat, down from 0.22 s to 0.23 s. After that the value goes
    // negative (-1 at 0.24 s) and is clamped to 0 below, which leaves 20 ms of silence in which
    // the pitch changes unheard.
    float gate = std::min({beep / 0.01f, (0.23f - beep) / 0.01f, 1.f});
    // The oscillator and filter run through the silent stretches too, so their state stays
    // continuous from beep to beep.
    out.samples[i] = std::max(gate, 0.f) * tone.Process(square.Next(hz));
  }
  return Finish(out, kSmallRoom);
}

Sound AmmoPickup() {
  Noise noise(SeedFor("ui/ammo"));
  Sound out = MakeSilence(0.1);
  for (int k = 0; k < 4; ++k) MixInto(out, Clink(noise.Uniform(2800.f, 3800.f)), 0.035f * k, 0.5f);
  MixInto(out, Click(2200.f, 0.015f, noise), 0.17, 0.8f);
  Sound blip = Sweep(Waveform::kTriangle, 700.f, 1800.f, 0.25f, 0.01f, 0.1f);
  MixInto(out, blip, 0.2, 0.5f);
  return Finish(out, kSmallRoom);
}

Sound PrizeWheel() {
  Noise noise(SeedFor("ui/wheel"));
  // The wheel slows evenly from v to 0 over kSpin seconds and passes a peg every kPeg degrees.
  constexpr float kSpin = 3.3f, kTurn = 1600.f, kPeg = 360.f / 7.f;
  // With even slowing the average speed is half of v, so covering kTurn degrees in kSpin seconds
  // needs v = 2 * 1600 / 3.3, about 970 degrees per second.
  float v = 2.f * kTurn / kSpin;
  // The extra 0.3 s is room for the last click; Finish trims what stays silent.
  Sound out = MakeSilence(kSpin + 0.3f);
  // 1600 / 51.4 gives 31 pegs. The first is passed at about 0.05 s, the thirtieth at 2.68 s and
  // the last at 3.10 s, so the gaps grow from about 0.05 s to over 0.4 s. Keeping angle below
  // kTurn keeps the root real; the max guards against rounding.
  for (float angle = kPeg; angle < kTurn; angle += kPeg) {
    // angle = v t - v t^2 / (2 kSpin), solved for t.
    float t = kSpin * (1.f - std::sqrt(std::max(0.f, 1.f - 2.f * angle / (v * kSpin))));
    MixInto(out, Click(2400.f + noise.Uniform(-100.f, 100.f), 0.012f, noise), t, 0.8f);
    MixInto(out, Thump(500.f, 300.f, 0.01f, 0.01f, 0.04f), t, 0.2f);
  }
  return Finish(out, kSmallRoom);
}

}  // namespace soundgen
