/*
 * Layers short synthetic sounds into clips of things breaking. A public function seeds its own
 * Noise from a fixed text, builds the first break, then mixes fragments into the same Sound at
 * random times, and MixInto lengthens that Sound where a fragment runs past its end. Finish comes
 * last in all three. Random draws share one sequence per clip, so adding or moving a draw changes
 * everything drawn after it.
 */
#include "tools/sound_gen/breakage.h"

#include <string>
#include <vector>

#include "tools/sound_gen/dsp/filters.h"
#include "tools/sound_gen/dsp/noise.h"
#include "tools/sound_gen/dsp/resonator.h"
#include "tools/sound_gen/dsp/space.h"
#include "tools/sound_gen/elements.h"
#include "tools/sound_gen/impacts.h"

namespace soundgen {
namespace {

// The order matters: the reverb tail must exist before the ends are trimmed, the fade removes the
// step left by the trim, and the peak is set last because the steps before it change the level.
// Gains in the callers therefore only balance layers against each other.
Sound Finish(Sound sound, float roomWet) {
  Sound room = AddReverb(sound, {.size = 0.7f, .decaySeconds = 0.5f, .dampingHz = 5000.f, .wet = roomWet});
  TrimSilence(room);
  FadeOut(room, 0.03);
  NormalizePeak(room, 0.9f);
  return room;
}

// One glass shard: two or three high modes at random ratios, ringing briefly.
Sound Shard(Noise& noise, float scale) {
  std::vector<Mode> modes;
  float base = noise.Uniform(2500.f, 7000.f) * scale;
  for (int m = 0; m < 3; ++m) {
    // The ratio ranges are 1 to 1.6, 2 to 3 and 3 to 4.4 times base. Ring leaves out a mode too
    // high for the sample rate, so a shard can have fewer than three.
    modes.push_back(
        {base * noise.Uniform(1.f + m, 1.6f + 1.4f * m), noise.Uniform(0.03f, 0.12f), 1.f / (1 + m)});
  }
  return Ring(modes, 0.35);
}

}  // namespace

Sound FruitSmash() {
  Noise noise(SeedFor("break/fruit"));
  Sound out = Thump(160.f, 70.f, 0.05f, 0.05f, 0.25f);
  for (int k = 0; k < 4; ++k) {
    float from = noise.Uniform(900.f, 1600.f);
    Sound squelch = NoiseBurst({.seconds = 0.18f,
                                .attack = 0.004f,
                                .decay = 0.04f,
                                .shape = FilterShape::kBandPass,
                                .startHz = from,
                                .endHz = from * 0.35f,
                                .q = 3.f},
                               noise);
    // With each burst at peak 1, the mix gain alone sets its level: 0.8, 0.57, 0.44, then 0.36.
    NormalizePeak(squelch, 1.f);
    MixInto(out, squelch, 0.012 * k + noise.Uniform(0.f, 0.01f), 0.8f / (1 + k * 0.4f));
  }
  // Juice droplets landing around.
  for (int k = 0; k < 14; ++k) {
    float hz = noise.Uniform(900.f, 2400.f);
    MixInto(out, Bubble(hz, 0.03f), 0.06f + noise.Uniform(0.f, 0.35f) * (k / 14.f + 0.2f),
            noise.Uniform(0.1f, 0.3f));
  }
  return Finish(out, 0.1f);
}

Sound BoxBreak() {
  Noise noise(SeedFor("break/box"));
  Sound out = Impact(Surface::kPlank);
  // The splintering crack: a crackle of sharp wood clicks.
  for (int k = 0; k < 18; ++k) {
    MixInto(out, Click(noise.Uniform(1200.f, 3500.f), 0.006f, noise), noise.Uniform(0.f, 0.09f), 0.4f);
  }
  // Slats falling and bouncing.
  Sound knock = Impact(Surface::kWood);
  for (int k = 0; k < 6; ++k) {
    float at = 0.12f + 0.09f * k + noise.Uniform(0.f, 0.05f);
    // ApplyFilter works in place, so each slat filters its own copy of the knock.
    Sound piece = knock;
    ApplyFilter(piece, Biquad::HighPass(piece.sampleRate, noise.Uniform(150.f, 500.f)));
    MixInto(out, piece, at, 0.5f / (1 + 0.35f * k));
  }
  return Finish(out, 0.15f);
}

Sound GlassShatter(int variant) {
  Noise noise(SeedFor("break/glass" + std::to_string(variant)));
  float scale = variant == 0 ? 1.f : 0.85f;
  Sound out = NoiseBurst({.seconds = 0.25f,
                          .attack = 0.0005f,
                          .decay = 0.045f,
                          .shape = FilterShape::kHighPass,
                          .startHz = 3000.f * scale,
                          .endHz = 5000.f},
                         noise);
  std::vector<Mode> crash;
  for (int m = 0; m < 12; ++m)
    crash.push_back({noise.Uniform(1800.f, 9500.f) * scale, noise.Uniform(0.05f, 0.3f), 0.4f});
  Sound ring = Ring(crash, 0.8);
  NormalizePeak(ring, 0.7f);
  MixInto(out, ring, 0.0);
  int shards = variant == 0 ? 40 : 55;
  for (int k = 0; k < shards; ++k) {
    // Most shards land early; a few stragglers come late.
    float u = noise.Uniform(0.f, 1.f);
    // Squaring u crowds the shards toward the start: u = 0.5 lands at 0.315 s, so about half fall
    // before that.
    float at = 0.04f + 1.1f * u * u;
    MixInto(out, Shard(noise, scale), at, noise.Uniform(0.08f, 0.3f) * (1.2f - u));
  }
  return Finish(out, 0.18f);
}

}  // namespace soundgen
