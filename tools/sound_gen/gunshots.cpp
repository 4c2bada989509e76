/*
 * Turns a table of per-gun numbers into a finished shot. The family selects a recipe function, the
 * model number varies its values, and one renderer layers the sources, saturates them, adds the
 * space and sets the final level. The noise generator is seeded from a label holding family and
 * model, so each gun renders the same way every time. The underwater shot bypasses the recipes and
 * builds its own chain from the same elements.
 */
#include "tools/sound_gen/gunshots.h"

#include <string>

#include "tools/sound_gen/dsp/filters.h"
#include "tools/sound_gen/dsp/noise.h"
#include "tools/sound_gen/dsp/space.h"
#include "tools/sound_gen/elements.h"

namespace soundgen {
namespace {

// The numbers Render needs for one gun. The crack has a fixed length of 50 ms, so seconds sets
// only the length of the blast and the thump.
struct ShotRecipe {
  float crackHz;     // high-pass corner of the crack
  float crackDecay;  // s
  float crackGain;
  float blastDecay;  // s
  float blastStartHz, blastEndHz;
  float thumpStartHz, thumpEndHz;
  float thumpDecay;  // s
  float thumpGain;
  float actionHz;  // click of the action cycling, 0 for none
  float actionAt;  // s after the shot
  float seconds;   // dry length
  float drive;     // saturation
  ReverbSettings reverb;
  EchoSettings echo;  // count 0: none
};

// v cycles through 0 to 3, so model 5 has the values of model 1. Higher v means a deeper, longer
// shot: the thump starts at 190 Hz for model 1 and at 136 Hz for model 4.
ShotRecipe PistolRecipe(int m) {
  float v = float((m - 1) % 4);
  return {.crackHz = 2400.f + 400.f * v,
          .crackDecay = 0.004f,
          .crackGain = 0.8f,
          .blastDecay = 0.028f + 0.007f * v,
          .blastStartHz = 9000.f,
          .blastEndHz = 1400.f + 200.f * v,
          .thumpStartHz = 190.f - 18.f * v,
          .thumpEndHz = 95.f - 8.f * v,
          .thumpDecay = 0.045f + 0.01f * v,
          .thumpGain = 0.6f,
          .actionHz = 3300.f - 250.f * v,
          .actionAt = 0.045f + 0.01f * v,
          .seconds = 0.45f,
          .drive = 2.0f,
          .reverb = {.size = 0.8f, .decaySeconds = 0.7f, .dampingHz = 4000.f, .wet = 0.22f},
          .echo = {.count = 0}};
}

// Decays are roughly half the pistol's and the dry part is 0.22 s. Here the blast closes lower as
// v grows, from 2600 Hz down to 1850 Hz.
ShotRecipe SmgRecipe(int m) {
  float v = float((m - 1) % 4);
  return {.crackHz = 3500.f + 300.f * v,
          .crackDecay = 0.003f,
          .crackGain = 0.7f,
          .blastDecay = 0.016f + 0.004f * v,
          .blastStartHz = 11000.f,
          .blastEndHz = 2600.f - 250.f * v,
          .thumpStartHz = 240.f - 20.f * v,
          .thumpEndHz = 140.f - 12.f * v,
          .thumpDecay = 0.022f + 0.004f * v,
          .thumpGain = 0.5f,
          .actionHz = 4200.f - 300.f * v,
          .actionAt = 0.03f + 0.004f * v,
          .seconds = 0.22f,
          .drive = 2.5f,
          .reverb = {.size = 0.5f, .decaySeconds = 0.3f, .dampingHz = 5000.f, .wet = 0.15f},
          .echo = {.count = 0}};
}

// Pitch is centred on the third model and spans 0.82 to 1.18, so the thump ends near 34 Hz for
// model 1 and near 50 Hz for model 5. The decays grow with v separately, so later models are
// higher but longer.
ShotRecipe ShotgunRecipe(int m) {
  float v = float((m - 1) % 5);
  float pitch = 1.f + 0.09f * (v - 2.f);
  return {.crackHz = 1400.f * pitch,
          .crackDecay = 0.006f,
          .crackGain = 0.45f,
          .blastDecay = 0.09f + 0.02f * v,
          .blastStartHz = 5500.f * pitch,
          .blastEndHz = 550.f * pitch,
          .thumpStartHz = 120.f * pitch,
          .thumpEndHz = 42.f * pitch,
          .thumpDecay = 0.16f + 0.025f * v,
          .thumpGain = 1.1f,
          .actionHz = 0.f,
          .actionAt = 0.f,
          .seconds = 1.0f,
          .drive = 3.f,
          .reverb = {.size = 1.4f, .decaySeconds = 1.1f + 0.1f * v, .dampingHz = 3000.f, .wet = 0.3f},
          .echo = {.delaySeconds = 0.32f + 0.03f * v, .gain = 0.22f, .count = 1, .lowpassHz = 1200.f}};
}

// Later models have more widely spaced and duller echoes: the delay goes from 0.38 s to 0.66 s and
// the low-pass from 1700 Hz to 1300 Hz over the five variants.
ShotRecipe SniperRecipe(int m) {
  float v = float((m - 1) % 5);
  return {.crackHz = 2200.f + 350.f * v,
          .crackDecay = 0.007f + 0.001f * v,
          .crackGain = 1.2f,
          .blastDecay = 0.06f + 0.012f * v,
          .blastStartHz = 12000.f,
          .blastEndHz = 1100.f + 120.f * v,
          .thumpStartHz = 100.f - 6.f * v,
          .thumpEndHz = 52.f - 3.f * v,
          .thumpDecay = 0.11f + 0.02f * v,
          .thumpGain = 0.8f,
          .actionHz = 0.f,
          .actionAt = 0.f,
          .seconds = 0.7f,
          .drive = 2.5f,
          .reverb = {.size = 2.f, .decaySeconds = 1.6f + 0.2f * v, .dampingHz = 2500.f, .wet = 0.3f},
          .echo = {
              .delaySeconds = 0.38f + 0.07f * v, .gain = 0.42f, .count = 3, .lowpassHz = 1700.f - 100.f * v}};
}

ShotRecipe RecipeFor(GunFamily family, int model) {
  switch (family) {
    case GunFamily::kPistol:
      return PistolRecipe(model);
    case GunFamily::kSmg:
      return SmgRecipe(model);
    case GunFamily::kShotgun:
      return ShotgunRecipe(model);
    case GunFamily::kSniper:
      return SniperRecipe(model);
  }
  // Reached only when family holds a value outside the enumerators.
  return PistolRecipe(model);
}

Sound Render(const ShotRecipe& r, Noise& noise) {
  Sound shot = NoiseBurst({.seconds = 0.05f,
                           .attack = 0.0003f,
                           .decay = r.crackDecay,
                           .shape = FilterShape::kHighPass,
                           .startHz = r.crackHz,
                           .endHz = r.crackHz},
                          noise);
  Scale(shot, r.crackGain);
  // No shape is given, so the default low-pass applies, closing from blastStartHz to blastEndHz.
  // The blast enters 0.5 ms after the crack, and mixing it in extends the 50 ms buffer.
  MixInto(shot,
          NoiseBurst({.seconds = r.seconds,
                      .attack = 0.0008f,
                      .decay = r.blastDecay,
                      .startHz = r.blastStartHz,
                      .endHz = r.blastEndHz},
                     noise),
          0.0005);
  MixInto(shot, Thump(r.thumpStartHz, r.thumpEndHz, 0.06f, r.thumpDecay, r.seconds), 0.0, r.thumpGain);
  if (r.actionHz > 0.f) MixInto(shot, Click(r.actionHz, 0.012f, noise), r.actionAt, 0.18f);
  NormalizePeak(shot, 1.f);
  // Saturation depends on the input level, so the peak is set to 1 first to make drive mean the
  // same for each recipe. The space comes afterwards so that its tail is not squashed along with
  // the shot.
  Saturate(shot, r.drive);
  Sound out = AddReverb(shot, r.reverb);
  // The echoes repeat the reverberated shot, so each one brings its own tail.
  if (r.echo.count > 0) out = AddEchoes(out, r.echo);
  TrimSilence(out);
  FadeOut(out, 0.05);
  NormalizePeak(out, 0.95f);
  return out;
}

// These names become part of the seed label, as in "shot/sniper3", so changing one changes the
// noise of that whole family.
const char* FamilyLabel(GunFamily family) {
  switch (family) {
    case GunFamily::kPistol:
      return "pistol";
    case GunFamily::kSmg:
      return "smg";
    case GunFamily::kShotgun:
      return "shotgun";
    case GunFamily::kSniper:
      return "sniper";
  }
  return "gun";
}

}  // namespace

// Recipes repeat after four or five models but the label does not, so pistol 5 shares the numbers
// of pistol 1 with a different label for its noise.
Sound Gunshot(GunFamily family, int model) {
  Noise noise(SeedFor(std::string("shot/") + FamilyLabel(family) + std::to_string(model)));
  return Render(RecipeFor(family, model), noise);
}

Sound PistolFire() {
  Noise noise(SeedFor("shot/pistol-generic"));
  // This is a copy of the second pistol's recipe, so the two changes below leave that gun as it
  // is.
  ShotRecipe recipe = PistolRecipe(2);
  recipe.thumpGain = 0.7f;
  recipe.reverb.decaySeconds = 0.9f;
  return Render(recipe, noise);
}

Sound UnderwaterShot() {
  Noise noise(SeedFor("shot/underwater"));
  Sound out = Thump(140.f, 45.f, 0.08f, 0.12f, 0.7f);
  Sound blast = NoiseBurst(
      {.seconds = 0.5f, .attack = 0.002f, .decay = 0.08f, .startHz = 900.f, .endHz = 200.f}, noise);
  MixInto(out, blast, 0.0, 0.8f);
  NormalizePeak(out, 1.f);
  // The thud was normalised just before, so 0.25 is measured against a peak of 1. The stream runs
  // until 0.95 s, past the 0.7 s thud, and lengthens the clip.
  MixInto(out, BubbleStream(28, 0.9f, 250.f, 900.f, noise), 0.05, 0.25f);
  Sound wet = AddReverb(out, {.size = 1.2f, .decaySeconds = 0.8f, .dampingHz = 900.f, .wet = 0.35f});
  // Filtering after the reverb dulls the tail as well. Bubbles rise to at most 900 * 2.5 = 2250
  // Hz, which stays under this corner.
  ApplyFilter(wet, Biquad::LowPass(wet.sampleRate, 2500.f));
  TrimSilence(wet);
  FadeOut(wet, 0.05);
  NormalizePeak(wet, 0.9f);
  return wet;
}

}  // namespace soundgen
