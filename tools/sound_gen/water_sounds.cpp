/*
 * Builds the water effects by layering noise bursts, thumps and bubbles at start times given in
 * seconds. Splash, Crunch and Gulp are the shared building blocks, and the one-shot effects end in
 * Finish, which adds the space and sets the level. Where randomness is used, a Noise seeded from a
 * fixed string is passed by reference through the layers, so adding or removing a draw alters what
 * comes after it. The ambience goes its own way: it runs at the half rate and must keep its two
 * ends matching.
 */
#include "tools/sound_gen/water_sounds.h"

#include <cmath>
#include <numbers>

#include "tools/sound_gen/dsp/envelope.h"
#include "tools/sound_gen/dsp/filters.h"
#include "tools/sound_gen/dsp/noise.h"
#include "tools/sound_gen/dsp/space.h"
#include "tools/sound_gen/elements.h"

namespace soundgen {
namespace {

constexpr ReverbSettings kUnderwater{.size = 1.4f, .decaySeconds = 0.9f, .dampingHz = 1500.f, .wet = 0.3f};
constexpr ReverbSettings kSurface{.size = 0.8f, .decaySeconds = 0.6f, .dampingHz = 5000.f, .wet = 0.15f};

// The reverb comes first so that its tail is trimmed and faded along with the sound. The level is
// set last, since both the reverb and the fade can change the peak.
Sound Finish(Sound sound, ReverbSettings space, float peak = 0.85f) {
  Sound out = AddReverb(sound, space);
  TrimSilence(out);
  FadeOut(out, 0.04);
  NormalizePeak(out, peak);
  return out;
}

// Water thrown up by a blow: the slap, the body of water, the drops raining back.
Sound Splash(float size, Noise& noise) {
  // A larger size makes the splash longer, lower and richer in drops; size must be above zero
  // because it divides the frequencies. At 0.5 the burst lasts 0.2 s and falls to 1800 Hz, with 10
  // drops; at 1 it lasts 0.4 s and falls to 900 Hz, with 20.
  Sound out = NoiseBurst({.seconds = 0.4f * size,
                          .attack = 0.002f,
                          .decay = 0.07f * size,
                          .startHz = 4500.f,
                          .endHz = 900.f / size},
                         noise);
  MixInto(out, Thump(220.f / size, 90.f / size, 0.04f, 0.05f * size, 0.25f * size), 0.0, 0.5f);
  // Levelled before the drops go in, so that their gains of 0.08 to 0.3 are measured against a
  // known peak of 1.
  NormalizePeak(out, 1.f);
  for (int k = 0; k < int(20 * size); ++k) {
    // Pitch falls with the square root of size, more gently than the burst and the thump, which
    // divide by size itself.
    float hz = noise.Uniform(700.f, 2600.f) / std::sqrt(size);
    MixInto(out, Bubble(hz, 0.025f + 8.f / hz), 0.05f + noise.Uniform(0.f, 0.5f * size),
            noise.Uniform(0.08f, 0.3f));
  }
  return out;
}

// A jaw closing on something brittle: a crackle of short band-passed bursts.
Sound Crunch(float seconds, float hz, Noise& noise) {
  Sound out = MakeSilence(seconds);
  for (int k = 0; k < 12; ++k) {
    Sound bit = NoiseBurst({.seconds = 0.03f,
                            .attack = 0.0005f,
                            .decay = 0.006f,
                            .shape = FilterShape::kBandPass,
                            .startHz = hz * noise.Uniform(0.6f, 1.6f),
                            .endHz = hz,
                            .q = 2.f},
                           noise);
    NormalizePeak(bit, 1.f);
    // Starts stay within the first 80 % of the length, so the 0.03 s bursts end inside the buffer
    // when seconds is 0.15 or more: for 0.18 s the latest ends at about 0.174 s.
    MixInto(out, bit, noise.Uniform(0.f, seconds * 0.8f), noise.Uniform(0.3f, 1.f));
  }
  return out;
}

Sound Gulp(float hz) {
  Sound out = Bubble(hz, 0.09f);
  // The thump starts an octave below the bubble and drops further: for 420 Hz it goes from 210 to
  // 126 Hz.
  MixInto(out, Thump(hz * 0.5f, hz * 0.3f, 0.05f, 0.04f, 0.12f), 0.0, 0.5f);
  return out;
}

}  // namespace

Sound UnderwaterBreathing() {
  Noise noise(SeedFor("water/breathing"));
  Sound inhale = NoiseBurst({.seconds = 1.6f,
                             .attack = 0.5f,
                             .decay = 0.6f,
                             .shape = FilterShape::kBandPass,
                             .startHz = 2200.f,
                             .endHz = 3000.f,
                             .q = 1.5f},
                            noise);
  // The swell is laid over the burst by sample time, so the 1.6 here must match the burst's
  // length, and the burst must be at kFullRate.
  for (size_t i = 0; i < inhale.samples.size(); ++i)
    inhale.samples[i] *= SwellEnvelope(float(i) / kFullRate, 1.6f);
  NormalizePeak(inhale, 0.6f);
  Sound out = inhale;
  Sound rumble =
      NoiseBurst({.seconds = 1.5f, .attack = 0.1f, .decay = 0.5f, .startHz = 400.f, .endHz = 200.f}, noise);
  NormalizePeak(rumble, 0.6f);
  // The exhale begins 0.3 s after the 1.6 s inhale has ended; rumble and bubbles share this start
  // and must be moved together.
  MixInto(out, rumble, 1.9);
  MixInto(out, BubbleStream(60, 1.4f, 150.f, 700.f, noise), 1.9, 0.6f);
  return Finish(out, kUnderwater);
}

Sound UnderwaterAmbience(double seconds) {
  Noise noise(SeedFor("water/ambience"));
  constexpr double kOverlap = 1.0;
  // Deep and muffled: the half rate loses nothing here.
  constexpr int kRate = kHalfRate;
  // The extra second is the material for the crossfade that hides the seam.
  Sound bed = MakeSilence(seconds + kOverlap, kRate);
  Biquad deep = Biquad::LowPass(kRate, 120.f, 0.9f);
  Biquad current = Biquad::BandPass(kRate, 300.f, 0.8f);
  // Slow swells whose periods divide the loop, so they line up across the seam.
  double w1 = 2.0 * std::numbers::pi * 2.0 / seconds, w2 = 2.0 * std::numbers::pi * 3.0 / seconds;
  // For a 12 s loop the swell repeats every 6 s and the drift every 4 s. The swell moves the deep
  // part between 0.4 and 1, while the drift lets the current fade out fully. Both filters remember
  // earlier samples, so each must be fed every sample in order.
  for (size_t i = 0; i < bed.samples.size(); ++i) {
    double t = double(i) / kRate;
    float swell = float(0.7 + 0.3 * std::sin(w1 * t)), drift = float(0.5 + 0.5 * std::sin(w2 * t + 1.0));
    float white = noise.White();
    bed.samples[i] = 3.f * swell * deep.Process(white) + 0.25f * drift * current.Process(white);
  }
  // This has to come before the fold below, which takes its loop length from bed.
  CrossfadeIntoLoop(bed, bed.Frames(seconds));
  // Distant bubbles as events, folded so the ones near the end finish at the start.
  Sound events = MakeSilence(seconds, kRate);
  for (int k = 0; k < 6; ++k) {
    MixInto(events, BubbleStream(10, 0.8f, 120.f, 400.f, noise, kRate), noise.Uniform(0.f, float(seconds)),
            0.2f);
  }
  // The reverb is added before folding, so that echoes running past the end are carried round to
  // the start as well.
  Sound wet = AddReverb(events, kUnderwater);
  FoldIntoLoop(wet, bed.samples.size());
  MixInto(bed, wet, 0.0);
  // Finish is not used here: trimming or fading the ends would break the loop.
  NormalizePeak(bed, 0.7f);
  return bed;
}

Sound Bubbles() {
  Noise noise(SeedFor("water/bubbles"));
  Sound out = BubbleStream(45, 1.3f, 300.f, 1400.f, noise);
  Sound gurgle =
      NoiseBurst({.seconds = 1.2f, .attack = 0.1f, .decay = 0.4f, .startHz = 500.f, .endHz = 300.f}, noise);
  // Kept at a low peak so that the gurgle lies beneath the bubbles.
  NormalizePeak(gurgle, 0.2f);
  MixInto(out, gurgle, 0.0);
  return Finish(out, kUnderwater);
}

Sound TurningBubbles() {
  Noise noise(SeedFor("water/turning"));
  Sound whoosh = NoiseBurst({.seconds = 0.7f,
                             .attack = 0.25f,
                             .decay = 0.2f,
                             .shape = FilterShape::kBandPass,
                             .startHz = 250.f,
                             .endHz = 900.f,
                             .q = 1.2f},
                            noise);
  NormalizePeak(whoosh, 0.8f);
  MixInto(whoosh, BubbleStream(18, 0.6f, 400.f, 1200.f, noise), 0.1, 0.5f);
  return Finish(whoosh, kUnderwater);
}

Sound FishDeathStruggle() {
  Noise noise(SeedFor("water/struggle"));
  Sound out = MakeSilence(0.1);
  // The gaps widen by 22 % each time, so the splashes start at 0, 0.11, 0.244 and 0.408 s and so
  // on. Their gains fall alongside: 1, 0.8, 0.67, 0.57, down to 0.36 for the last.
  float t = 0.f, gap = 0.11f;
  for (int k = 0; k < 8; ++k) {
    MixInto(out, Splash(0.5f + noise.Uniform(0.f, 0.2f), noise), t, 1.f / (1.f + 0.25f * k));
    t += gap;
    gap *= 1.22f;
  }
  return Finish(out, kSurface);
}

Sound ScatterFishFood() {
  Noise noise(SeedFor("water/food"));
  // The pellets rattling out of the tin first, then landing.
  Sound out = NoiseBurst({.seconds = 0.2f,
                          .attack = 0.02f,
                          .decay = 0.06f,
                          .shape = FilterShape::kHighPass,
                          .startHz = 4000.f,
                          .endHz = 4000.f},
                         noise);
  Scale(out, 0.3f);
  for (int k = 0; k < 26; ++k) {
    float hz = noise.Uniform(1500.f, 3800.f);
    // Landings are spread from 0.15 to 0.7 s, so the earliest overlap the end of the 0.2 s rattle.
    MixInto(out, Bubble(hz, 0.02f + 4.f / hz), 0.15f + noise.Uniform(0.f, 0.55f), noise.Uniform(0.2f, 0.6f));
  }
  return Finish(out, kSurface);
}

Sound FishEating() {
  Sound out = Gulp(420.f);
  // The second gulp is higher and softer, which keeps the pair from sounding like one sample
  // played twice.
  MixInto(out, Gulp(520.f), 0.13, 0.8f);
  return Finish(out, kUnderwater);
}

Sound Chomp() {
  Noise noise(SeedFor("water/chomp"));
  Sound out = Thump(200.f, 80.f, 0.03f, 0.04f, 0.15f);
  MixInto(out, Crunch(0.18f, 1800.f, noise), 0.01, 0.7f);
  // Placed after the crunch, which runs from 0.01 to 0.19 s, so that the swallow is heard on its
  // own.
  MixInto(out, Gulp(300.f), 0.22, 0.6f);
  return Finish(out, kUnderwater);
}

Sound FishSplash() {
  Noise noise(SeedFor("water/splash"));
  Sound out = Splash(1.f, noise);
  // The fall back into the water: a smaller splash at half gain, 0.45 s after the first.
  MixInto(out, Splash(0.6f, noise), 0.45, 0.5f);
  return Finish(out, kSurface);
}

Sound SharkBite() {
  Noise noise(SeedFor("water/shark"));
  Sound out = Thump(110.f, 40.f, 0.05f, 0.12f, 0.5f);
  MixInto(out, Crunch(0.3f, 1200.f, noise), 0.02, 0.9f);
  MixInto(out, Thump(140.f, 60.f, 0.03f, 0.06f, 0.3f), 0.28, 0.6f);
  MixInto(out, BubbleStream(30, 0.8f, 150.f, 600.f, noise), 0.1, 0.4f);
  // Peaks at 0.9, a little above the 0.85 that the other effects get by default.
  return Finish(out, kUnderwater, 0.9f);
}

}  // namespace soundgen
