/*
 * Checks the signal building blocks on short synthetic sounds, with bounds worked out from the
 * maths instead of stored recordings. Tone renders a steady waveform, which the oscillator, filter
 * and loop tests then count, filter or fold in place. The remaining tests use seeded noise or
 * hand-written samples, so each run sees the same input.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tools/sound_gen/dsp/filters.h"
#include "tools/sound_gen/dsp/noise.h"
#include "tools/sound_gen/dsp/oscillator.h"
#include "tools/sound_gen/dsp/sound.h"

namespace soundgen {
namespace {

Sound Tone(Waveform waveform, float hz, double seconds) {
  Sound s = MakeSilence(seconds);
  Oscillator osc(waveform, s.sampleRate);
  for (float& x : s.samples) x = osc.Next(hz);
  return s;
}

int RisingZeroCrossings(const Sound& s) {
  int n = 0;
  // A crossing needs a sample below zero followed by one at or above it, so each period counts
  // once. A second of 441 Hz gives about 441, give or take the partial periods at the ends.
  for (size_t i = 1; i < s.samples.size(); ++i) n += s.samples[i - 1] < 0.f && s.samples[i] >= 0.f;
  return n;
}

TEST(Oscillator, EveryWaveformRunsAtTheRequestedFrequency) {
  for (Waveform w : {Waveform::kSine, Waveform::kTriangle, Waveform::kSaw, Waveform::kSquare}) {
    EXPECT_NEAR(RisingZeroCrossings(Tone(w, 441.f, 1.0)), 441, 2) << int(w);
  }
}

TEST(Biquad, LowPassKeepsLowTonesAndRemovesHighOnes) {
  Sound low = Tone(Waveform::kSine, 200.f, 0.5), high = Tone(Waveform::kSine, 12000.f, 0.5);
  ApplyFilter(low, Biquad::LowPass(kFullRate, 1000.f));
  ApplyFilter(high, Biquad::LowPass(kFullRate, 1000.f));
  // A full-scale sine has an RMS of about 0.707, so this bound allows only a slight loss below the
  // cutoff.
  EXPECT_GT(Rms(low), 0.65f);
  EXPECT_LT(Rms(high), 0.01f);
}

TEST(Biquad, BandPassPeaksAtItsCentre) {
  Sound centre = Tone(Waveform::kSine, 2000.f, 0.5), off = Tone(Waveform::kSine, 500.f, 0.5);
  ApplyFilter(centre, Biquad::BandPass(kFullRate, 2000.f, 5.f));
  ApplyFilter(off, Biquad::BandPass(kFullRate, 2000.f, 5.f));
  EXPECT_NEAR(Rms(centre), 0.707f, 0.05f);
  EXPECT_LT(Rms(off), 0.1f);
}

TEST(Noise, TheSameSeedRepeatsTheSequenceAndAnotherSeedDoesNot) {
  Noise a(SeedFor("x")), b(SeedFor("x")), c(SeedFor("y"));
  int differences = 0;
  for (int i = 0; i < 1000; ++i) {
    float va = a.White();
    ASSERT_EQ(va, b.White());
    differences += va != c.White();
    ASSERT_GE(va, -1.f);
    ASSERT_LT(va, 1.f);
  }
  // Two seeds may produce the same value now and then by chance, so a few matches in 1000 are
  // tolerated.
  EXPECT_GT(differences, 990);
}

TEST(FoldIntoLoop, TailsPastTheEndWrapOntoTheStart) {
  Sound s{kFullRate, {1, 2, 3, 4, 10, 20, 30}};
  FoldIntoLoop(s, 4);
  // The three samples past index 3 are added to the first three: 1 + 10, 2 + 20 and 3 + 30, while
  // 4 has nothing to receive.
  EXPECT_EQ(s.samples, (std::vector<float>{11, 22, 33, 4}));
}

TEST(FoldIntoLoop, ADecayingNoteRenderedWithItsWholeTailFoldsIntoAStepFreeLoop) {
  // A note struck every 0.1 s (44.1 periods of 441 Hz), rendered once with its whole decay.
  Sound s = Tone(Waveform::kSine, 441.f, 0.4);
  for (size_t i = 0; i < s.samples.size(); ++i) s.samples[i] *= std::exp(-float(i) / 2000.f);
  // The render is 17640 samples, four loop lengths, so three lengths of tail are added back. By
  // its end the decay is down to exp(-8.82), about 0.00015, so cutting it there leaves no audible
  // step.
  FoldIntoLoop(s, 4410);
  float seam = std::fabs(s.samples.front() - s.samples.back());
  float typical = std::fabs(s.samples[1] - s.samples[0]);
  EXPECT_LE(seam, 1.5f * typical + 1e-4f);
}

TEST(CrossfadeIntoLoop, TheLastSampleRunsOnIntoTheFirst) {
  Noise noise(1);
  Sound s = MakeSilence(1.5);
  OnePole smooth(kFullRate, 200.f);
  for (float& x : s.samples) x = smooth.Process(noise.White());
  std::vector<float> original = s.samples;
  // The render is half a second longer than the loop, which gives the crossfade material from
  // beyond the loop's end.
  size_t loop = s.Frames(1.0);
  CrossfadeIntoLoop(s, loop);
  ASSERT_EQ(s.samples.size(), loop);
  // The first loop sample continues the render exactly where the loop ends.
  EXPECT_FLOAT_EQ(s.samples.front(), original[loop]);
  EXPECT_FLOAT_EQ(s.samples.back(), original[loop - 1]);
}

TEST(TrimSilence, CutsQuietEndsRelativeToThePeakAndKeepsAMargin) {
  Sound s = MakeSilence(1.0);
  s.samples[22050] = 0.5f;
  s.samples[22100] = -0.5f;
  TrimSilence(s, kTailFloor, 0.01);
  // The two peaks are 50 samples apart, so they span 51, and 0.01 s adds 441 on each side: 933 in
  // all.
  EXPECT_EQ(s.samples.size(), 50u + 2 * 441u + 1u);
}

}  // namespace
}  // namespace soundgen
