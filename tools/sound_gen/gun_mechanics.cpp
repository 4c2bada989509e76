/*
 * Builds weapon handling clips by placing clicks, slides and clacks on a timeline. Each public
 * function seeds its own noise generator from a text label, so the same arguments repeat the same
 * clip, then mixes its parts into a buffer that grows as needed. The parts have peak 1, so the
 * mixing gains are their relative levels. One generator runs through the whole sequence, so adding
 * or reordering a step also changes the noise of the steps after it. A common last stage adds a
 * small room, trims, fades and sets the final level.
 */
#include "tools/sound_gen/gun_mechanics.h"

#include <string>

#include "tools/sound_gen/dsp/envelope.h"
#include "tools/sound_gen/dsp/filters.h"
#include "tools/sound_gen/dsp/noise.h"
#include "tools/sound_gen/dsp/space.h"
#include "tools/sound_gen/elements.h"

namespace soundgen {
namespace {

// The tone colour of one gun: its metal parts ring at pitch times the family's base notes.
struct Handling {
  float pitch;
  float pace;  // stretches the timeline: heavier guns move slower
};

Handling HandlingFor(GunFamily family, int model) {
  float v = float((model - 1) % 5) - 2.f;
  float weight = family == GunFamily::kShotgun ? 1.15f : family == GunFamily::kSniper ? 1.1f : 1.f;
  return {1.f + 0.06f * v, weight * (1.f + 0.04f * v)};
}

// Metal sliding on metal: band-passed noise, its band falling as the part travels.
Sound Slide(float seconds, float fromHz, float toHz, Noise& noise) {
  // Attack and decay are fractions of the length, so long and short slides swell in the same way.
  // Passing a toHz above fromHz makes the band rise instead, which the callers use for the return
  // stroke.
  Sound out = NoiseBurst({.seconds = seconds,
                          .attack = seconds * 0.3f,
                          .decay = seconds * 0.5f,
                          .shape = FilterShape::kBandPass,
                          .startHz = fromHz,
                          .endHz = toHz,
                          .q = 2.5f},
                         noise);
  NormalizePeak(out, 1.f);
  return out;
}

// A heavy part seating home: a click with a little body under it.
Sound Clack(float hz, Noise& noise) {
  Sound out = Click(hz, 0.02f, noise);
  // The body keeps a fixed pitch whatever hz is, so only the metallic part follows the gun's
  // tuning.
  MixInto(out, Thump(320.f, 180.f, 0.02f, 0.02f, 0.08f), 0.0, 0.5f);
  NormalizePeak(out, 1.f);
  return out;
}

// The order matters: the reverb lengthens the sound, trimming then decides where it ends, and the
// fade must work on that new end. Normalising last makes the peak 0.85 whatever the mix added up
// to. Trimming also cuts the lead-in before the first part down to the margin.
Sound Finish(Sound sound) {
  Sound room = AddReverb(sound, {.size = 0.4f, .decaySeconds = 0.25f, .dampingHz = 6000.f, .wet = 0.12f});
  TrimSilence(room);
  FadeOut(room, 0.02);
  NormalizePeak(room, 0.85f);
  return room;
}

// Offsets are stretched by pace but start is not, so callers scale start themselves. Slide lengths
// stretch too, which keeps the gaps in proportion: the second slide ends at 0.66 and the clack
// follows at 0.68, both times pace.
void MagazineSwap(Sound& out, Handling h, Noise& noise, float start) {
  auto at = [&](float t) { return start + t * h.pace; };
  MixInto(out, Click(2900.f * h.pitch, 0.01f, noise), at(0.05f), 0.7f);
  MixInto(out, Slide(0.16f * h.pace, 2200.f * h.pitch, 1200.f * h.pitch, noise), at(0.09f), 0.35f);
  MixInto(out, Slide(0.14f * h.pace, 1100.f * h.pitch, 1900.f * h.pitch, noise), at(0.52f), 0.35f);
  MixInto(out, Clack(1700.f * h.pitch, noise), at(0.68f), 0.9f);
}

// Timing here is fixed and ignores pace. The clack lands exactly as the 0.06 s slide ends.
void SlideRelease(Sound& out, Handling h, Noise& noise, float at) {
  MixInto(out, Slide(0.06f, 3000.f * h.pitch, 2000.f * h.pitch, noise), at, 0.3f);
  MixInto(out, Clack(2300.f * h.pitch, noise), at + 0.06f, 1.f);
}

// The slides meet their stops: the first runs from 0.08 to 0.22, where a click falls, and the
// second from 0.38 to 0.5, where the clack falls. Change an offset and a slide length together, or
// the part stops before or after its sound.
void BoltCycle(Sound& out, Handling h, Noise& noise, float start) {
  auto at = [&](float t) { return start + t * h.pace; };
  MixInto(out, Click(3100.f * h.pitch, 0.012f, noise), at(0.0f), 0.6f);
  MixInto(out, Slide(0.14f * h.pace, 2600.f * h.pitch, 1500.f * h.pitch, noise), at(0.08f), 0.45f);
  MixInto(out, Click(2000.f * h.pitch, 0.015f, noise), at(0.22f), 0.8f);
  MixInto(out, Slide(0.12f * h.pace, 1500.f * h.pitch, 2600.f * h.pitch, noise), at(0.38f), 0.45f);
  MixInto(out, Clack(1800.f * h.pitch, noise), at(0.5f), 0.9f);
  MixInto(out, Click(2700.f * h.pitch, 0.012f, noise), at(0.62f), 0.7f);
}

void PumpRack(Sound& out, Handling h, Noise& noise, float start) {
  auto at = [&](float t) { return start + t * h.pace; };
  MixInto(out, Slide(0.11f * h.pace, 1400.f * h.pitch, 800.f * h.pitch, noise), at(0.0f), 0.6f);
  MixInto(out, Clack(1100.f * h.pitch, noise), at(0.11f), 1.f);
  MixInto(out, Slide(0.09f * h.pace, 800.f * h.pitch, 1500.f * h.pitch, noise), at(0.24f), 0.6f);
  MixInto(out, Clack(1350.f * h.pitch, noise), at(0.33f), 1.f);
}

// A shell pushed past the loading gate: a plastic tick then brass sliding into the tube.
void ShellIn(Sound& out, Handling h, Noise& noise, float at) {
  MixInto(out, Click(1250.f * h.pitch, 0.008f, noise), at, 0.7f);
  MixInto(out, Slide(0.07f, 1800.f * h.pitch, 900.f * h.pitch, noise), at + 0.015f, 0.35f);
  MixInto(out, Click(2100.f * h.pitch, 0.01f, noise), at + 0.09f, 0.5f);
}

// The family goes in as its enum number, for example "reload2/3" for shotgun model 3. Reordering
// GunFamily would therefore change the labels and the seeds taken from them.
std::string Label(const char* what, GunFamily family, int model) {
  return std::string(what) + std::to_string(int(family)) + "/" + std::to_string(model);
}

}  // namespace

Sound Reload(GunFamily family, int model) {
  Noise noise(SeedFor(Label("reload", family, model)));
  Handling h = HandlingFor(family, model);
  Sound out = MakeSilence(0.1);
  switch (family) {
    case GunFamily::kShotgun:
      // Only the spacing between shells follows pace. At pace 1.15 they start at 0.05, 0.372 and
      // 0.694 s, and the pump at about 1.09 s.
      for (int shell = 0; shell < 3; ++shell) ShellIn(out, h, noise, 0.05f + shell * 0.28f * h.pace);
      PumpRack(out, h, noise, 0.95f * h.pace);
      break;
    case GunFamily::kSniper:
      MagazineSwap(out, h, noise, 0.f);
      BoltCycle(out, h, noise, 0.95f * h.pace);
      break;
    case GunFamily::kPistol:
    case GunFamily::kSmg:
      MagazineSwap(out, h, noise, 0.f);
      SlideRelease(out, h, noise, 0.92f * h.pace);
      break;
  }
  return Finish(out);
}

Sound Chamber(GunFamily family, int model) {
  Noise noise(SeedFor(Label("chamber", family, model)));
  Handling h = HandlingFor(family, model);
  Sound out = MakeSilence(0.1);
  if (family == GunFamily::kShotgun) {
    PumpRack(out, h, noise, 0.02f);
  } else if (family == GunFamily::kSniper) {
    BoltCycle(out, h, noise, 0.02f);
  } else {
    MixInto(out, Slide(0.1f, 2400.f * h.pitch, 1400.f * h.pitch, noise), 0.02, 0.5f);
    SlideRelease(out, h, noise, 0.16f);
  }
  return Finish(out);
}

// Models differ only through the seed, since the click pitches and timings are fixed.
Sound Aim(int model) {
  Noise noise(SeedFor("aim/" + std::to_string(model)));
  Sound rustle = NoiseBurst({.seconds = 0.35f,
                             .attack = 0.12f,
                             .decay = 0.12f,
                             .shape = FilterShape::kBandPass,
                             .startHz = 700.f,
                             .endHz = 1400.f,
                             .q = 0.8f},
                            noise);
  // Cloth is many small scrapes: chop the hiss into uneven 5 ms grains.
  float grain = 1.f;
  for (size_t i = 0; i < rustle.samples.size(); ++i) {
    // The first sample already draws a grain. Values above 1 may push the peak up, which Finish
    // levels out.
    if (i % 220 == 0) grain = noise.Uniform(0.2f, 1.4f);
    rustle.samples[i] *= grain;
  }
  Sound out = rustle;
  MixInto(out, Click(3600.f, 0.01f, noise), 0.3, 0.35f);
  MixInto(out, Click(2500.f, 0.012f, noise), 0.34, 0.25f);
  return Finish(out);
}

}  // namespace soundgen
