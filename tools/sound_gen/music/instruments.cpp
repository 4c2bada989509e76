/*
 * Renders single notes for the songs and stingers. PlayNote turns the MIDI number into a frequency
 * and dispatches to one function per instrument, with the drums sharing one. Lead, bass, pad and
 * brass pass a per-sample lambda to Sustained, which owns the buffer and the loop, while the pluck
 * runs its own delay line and the bell, marimba and drums are assembled from ready-made rings,
 * clicks, thumps and noise bursts. Oscillators and filters live for one note only; the caller's
 * Noise is the one state carried from note to note, and only the pluck, marimba and drums receive
 * it.
 */
#include "tools/sound_gen/music/instruments.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "tools/sound_gen/dsp/envelope.h"
#include "tools/sound_gen/dsp/filters.h"
#include "tools/sound_gen/dsp/oscillator.h"
#include "tools/sound_gen/dsp/resonator.h"
#include "tools/sound_gen/elements.h"

namespace soundgen {
namespace {

// A sustained note from an oscillator mix under an envelope, with a delayed vibrato.
template <typename Voice>
Sound Sustained(float seconds, int rate, Voice voice) {
  // voice is called exactly once per sample with rising t. The lambdas depend on this, as their
  // oscillators and filters step forward on each call.
  Sound out = MakeSilence(seconds, rate);
  for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = voice(float(i) / rate);
  // The fade is limited to the sound's own length, so a note shorter than 10 ms does not ask for a
  // longer fade than it has.
  FadeOut(out, std::min(0.01, out.Seconds()));
  return out;
}

// Returns a factor to multiply the frequency by. The sine starts from phase 0 at the delay, so the
// pitch does not jump there; depth 0.004 on 440 Hz swings it by about 1.8 Hz either way.
float Vibrato(float t, float delay, float depth) {
  if (t < delay) return 1.f;
  return 1.f + depth * std::sin(2.f * std::numbers::pi_v<float> * 5.2f * (t - delay));
}

Sound Lead(float hz, float held, float vel, int rate) {
  Adsr env{0.012f, 0.12f, 0.7f, 0.15f};
  Oscillator square(Waveform::kSquare, rate), saw(Waveform::kSaw, rate);
  // The cutoff follows the pitch so notes keep a similar colour, up to the 5000 Hz cap, which
  // takes over above about 833 Hz.
  Biquad tone = Biquad::LowPass(rate, std::min(hz * 6.f, 5000.f), 0.9f);
  return Sustained(env.Length(held), rate, [&](float t) {
    float f = hz * Vibrato(t, 0.18f, 0.004f);
    // The saw runs 0.3% sharp of the square, so the two drift in phase (about 1.3 Hz at A4) and
    // the tone stays alive.
    return vel * env.At(t, held) * tone.Process(0.5f * square.Next(f) + 0.5f * saw.Next(f * 1.003f));
  });
}

// A burst of noise circulates in a delay line one period long; averaging neighbouring samples on
// each pass wears away the high partials first.
Sound Pluck(float hz, float held, float vel, Noise& noise, int rate) {
  // The period is a whole number of samples: 440 Hz at a 44100 Hz rate gives 100.2, rounded to
  // 100. Rounding shifts short periods, hence high notes, the most. The minimum of 2 keeps the
  // modulo valid and gives the average two different samples.
  size_t period = std::max<size_t>(2, size_t(std::lround(rate / hz)));
  std::vector<float> line(period);
  for (float& x : line) x = noise.White();
  float seconds = std::max(held, 0.2f) + 0.6f;
  Sound out = MakeSilence(seconds, rate);
  // The averaging loss makes low strings ring long and high ones short, like a real string.
  float loss = 0.996f;
  for (size_t i = 0; i < out.samples.size(); ++i) {
    size_t k = i % period;
    float next = line[(k + 1) % period];
    out.samples[i] = line[k];
    // Written back only after the old value went to the output, so the first period heard is the
    // raw noise.
    line[k] = loss * 0.5f * (line[k] + next);
  }
  for (size_t i = 0; i < out.samples.size(); ++i) {
    float t = float(i) / rate;
    // Past held the string is damped with an 80 ms time constant; the 0.6 s added to the length
    // lets this fall to about 0.05% for notes held 0.2 s or longer.
    out.samples[i] *= vel * (t < held ? 1.f : std::exp(-(t - held) / 0.08f));
  }
  FadeOut(out, 0.01);
  return out;
}

Sound Bass(float hz, float held, float vel, int rate) {
  Adsr env{0.005f, 0.15f, 0.6f, 0.08f};
  Oscillator saw(Waveform::kSaw, rate), sub(Waveform::kSine, rate);
  Biquad tone = Biquad::LowPass(rate, 650.f, 1.2f);
  return Sustained(env.Length(held), rate, [&](float t) {
    // The sine bypasses the filter, so the fundamental stays firm whatever the low-pass does to
    // the saw.
    return vel * env.At(t, held) * (0.6f * tone.Process(saw.Next(hz)) + 0.6f * sub.Next(hz));
  });
}

Sound Pad(float hz, float held, float vel, int rate) {
  Adsr env{0.4f, 0.6f, 0.8f, 0.9f};
  // Different starting phases keep the three saws from beginning in step, which would give a sharp
  // edge at the onset.
  Oscillator a(Waveform::kSaw, rate, 0.f), b(Waveform::kSaw, rate, 0.33f), c(Waveform::kSaw, rate, 0.67f);
  Biquad tone = Biquad::LowPass(rate, std::min(hz * 4.f, 2000.f), 0.7f);
  return Sustained(env.Length(held), rate, [&](float t) {
    // Detuning by 0.4% each way puts 220 Hz beside about 219.1 and 220.9, which beat slowly
    // against each other. Dividing by 3 below keeps the level of one saw.
    float mix = a.Next(hz * 0.996f) + b.Next(hz) + c.Next(hz * 1.004f);
    return vel * env.At(t, held) * tone.Process(mix / 3.f);
  });
}

Sound Brass(float hz, float held, float vel, int rate) {
  Adsr env{0.04f, 0.15f, 0.8f, 0.18f};
  Oscillator saw(Waveform::kSaw, rate);
  Biquad tone;
  return Sustained(env.Length(held), rate, [&](float t) {
    float level = env.At(t, held);
    // Blowing harder opens the bell: brightness follows loudness.
    tone.SetLowPass(rate, hz * (1.5f + 5.f * level), 0.8f);
    return vel * level * tone.Process(saw.Next(hz * Vibrato(t, 0.25f, 0.005f)));
  });
}

Sound Bell(float hz, float vel, int rate) {
  // The upper partials sit at the inharmonic ratios of a free bar and die sooner than the
  // fundamental, so the strike is bright and the tail pure.
  Sound out = Ring({{hz, 0.9f, 1.f}, {hz * 2.76f, 0.35f, 0.35f}, {hz * 5.40f, 0.15f, 0.15f}}, 2.0, rate);
  Scale(out, vel);
  FadeOut(out, 0.05);
  return out;
}

Sound Marimba(float hz, float vel, Noise& noise, int rate) {
  Sound out = Ring({{hz, 0.35f, 1.f}, {hz * 3.93f, 0.08f, 0.3f}, {hz * 9.2f, 0.025f, 0.1f}}, 1.0, rate);
  // The mallet: a very short click whose pitch follows the note.
  MixInto(out, Click(hz * 6.f, 0.003f, noise, rate), 0.0, 0.05f);
  Scale(out, vel);
  FadeOut(out, 0.05);
  return out;
}

Sound Drum(Instrument drum, float hz, float vel, Noise& noise, int rate) {
  Sound out;
  switch (drum) {
    case Instrument::kKick:
      out = Thump(160.f, 48.f, 0.05f, 0.14f, 0.45f, rate);
      MixInto(out, Click(2500.f, 0.002f, noise, rate), 0.0, 0.15f);
      break;
    case Instrument::kSnare:
      out = NoiseBurst({.seconds = 0.3f,
                        .attack = 0.001f,
                        .decay = 0.07f,
                        .shape = FilterShape::kHighPass,
                        .startHz = 1500.f,
                        .endHz = 1500.f,
                        .sampleRate = rate},
                       noise);
      MixInto(out, Thump(230.f, 180.f, 0.02f, 0.05f, 0.2f, rate), 0.0, 0.6f);
      break;
    case Instrument::kHat:
      out = NoiseBurst({.seconds = 0.08f,
                        .attack = 0.0005f,
                        .decay = 0.018f,
                        .shape = FilterShape::kHighPass,
                        .startHz = 7500.f,
                        .endHz = 7500.f,
                        .sampleRate = rate},
                       noise);
      break;
    case Instrument::kShaker:
      out = NoiseBurst({.seconds = 0.1f,
                        .attack = 0.012f,
                        .decay = 0.03f,
                        .shape = FilterShape::kBandPass,
                        .startHz = 6000.f,
                        .endHz = 5000.f,
                        .q = 1.2f,
                        .sampleRate = rate},
                       noise);
      break;
    // Catches every instrument without a case of its own, here and in PlayNote, so a new enum
    // value without a case plays as a tom.
    default:  // the tom
      // The pitch drops from 1.6 times the note to the note itself, as a struck skin does.
      out = Thump(hz * 1.6f, hz, 0.05f, 0.18f, 0.6f, rate);
      MixInto(out,
              NoiseBurst({.seconds = 0.1f,
                          .attack = 0.001f,
                          .decay = 0.02f,
                          .startHz = 2500.f,
                          .endHz = 800.f,
                          .sampleRate = rate},
                         noise),
              0.0, 0.3f);
      break;
  }
  Scale(out, vel);
  return out;
}

}  // namespace

// A4 is note 69 at 440 Hz and 12 semitones double the frequency, so 57 gives 220 Hz.
float MidiToHz(float midi) { return 440.f * std::pow(2.f, (midi - 69.f) / 12.f); }

// Bell, marimba and drums do not take heldSeconds; their length is fixed.
Sound PlayNote(Instrument instrument, int midi, float heldSeconds, float velocity, Noise& noise,
               int sampleRate) {
  float hz = MidiToHz(float(midi));
  switch (instrument) {
    case Instrument::kLead:
      return Lead(hz, heldSeconds, velocity, sampleRate);
    case Instrument::kPluck:
      return Pluck(hz, heldSeconds, velocity, noise, sampleRate);
    case Instrument::kBass:
      return Bass(hz, heldSeconds, velocity, sampleRate);
    case Instrument::kPad:
      return Pad(hz, heldSeconds, velocity, sampleRate);
    case Instrument::kBell:
      return Bell(hz, velocity, sampleRate);
    case Instrument::kMarimba:
      return Marimba(hz, velocity, noise, sampleRate);
    case Instrument::kBrass:
      return Brass(hz, heldSeconds, velocity, sampleRate);
    default:
      return Drum(instrument, hz, velocity, noise, sampleRate);
  }
}

}  // namespace soundgen
