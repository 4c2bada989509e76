/*
 * Renders the sound of something striking a surface, with the material described as data. A short
 * noise strike excites the surface's resonant modes, and the dry strike, a low thump, falling
 * debris and a ricochet whine are layered on top where the recipe asks for them. The result then
 * goes through a small room, a trim, a fade and a final level. Noise is seeded from the surface's
 * label, so a surface sounds the same on each run.
 */
#include "tools/sound_gen/impacts.h"

#include <string>
#include <vector>

#include "tools/sound_gen/dsp/noise.h"
#include "tools/sound_gen/dsp/resonator.h"
#include "tools/sound_gen/dsp/space.h"
#include "tools/sound_gen/elements.h"

namespace soundgen {
namespace {

// RecipeFor fills this by position, so the field order is part of the contract: swapping two float
// fields would still compile but change the sounds. Zero in thumpHz or debris switches that layer
// off.
struct SurfaceRecipe {
  const char* label;
  std::vector<Mode> modes;
  float strikeDecay;  // s: harder surfaces give a shorter, brighter strike
  float strikeHz;     // low-pass of the strike noise
  float thumpHz;      // low body of the blow, 0 for none
  float ringSeconds;  // tail left for the modes
  int debris;         // small bits falling after the hit
  float debrisHz;
  bool ricochet;
};

SurfaceRecipe RecipeFor(Surface surface) {
  switch (surface) {
    case Surface::kIron:
      return {"iron",
              {{520, 0.35f, 1.f},
               {1347, 0.25f, 0.7f},
               {2480, 0.18f, 0.5f},
               {3710, 0.12f, 0.35f},
               {5100, 0.08f, 0.2f}},
              0.004f,
              7000.f,
              140.f,
              0.9f,
              0,
              0.f,
              false};
    // The modes ring up to 0.9 s against 0.35 s for iron, and there is no thump, so the plate
    // sings where the block thuds.
    case Surface::kIronPlate:
      return {"ironplate",
              {{340, 0.9f, 1.f},
               {872, 0.7f, 0.8f},
               {1583, 0.5f, 0.6f},
               {2391, 0.35f, 0.5f},
               {3412, 0.25f, 0.35f},
               {4630, 0.15f, 0.25f}},
              0.002f,
              12000.f,
              0.f,
              1.6f,
              0,
              0.f,
              false};
    // The pair at 212 and 219 Hz beats 7 times a second, and the one at 731 and 744 Hz 13 times.
    case Surface::kSheetMetal:
      // Near-unison pairs beat against each other: the wobble of a thin sheet.
      return {"sheet",
              {{212, 0.3f, 0.8f},
               {219, 0.3f, 0.8f},
               {473, 0.25f, 1.f},
               {731, 0.22f, 0.7f},
               {744, 0.22f, 0.6f},
               {1133, 0.18f, 0.6f},
               {1622, 0.14f, 0.5f},
               {2214, 0.12f, 0.4f},
               {2952, 0.1f, 0.35f},
               {3807, 0.08f, 0.3f}},
              0.003f,
              9000.f,
              0.f,
              0.9f,
              3,
              2500.f,
              false};
    // The modes stand near 1 : 2.76 : 5.4, the ratios of a freely vibrating bar. This is the one
    // surface with a ricochet.
    case Surface::kPole:
      return {"pole", {{905, 0.9f, 1.f}, {2494, 0.45f, 0.6f}, {4887, 0.22f, 0.35f}},
              0.002f, 10000.f,
              0.f,    1.4f,
              0,      0.f,
              true};
    case Surface::kWood:
      return {"wood", {{190, 0.05f, 1.f}, {462, 0.035f, 0.8f}, {823, 0.025f, 0.5f}, {1310, 0.015f, 0.3f}},
              0.006f, 3500.f,
              110.f,  0.3f,
              5,      3000.f,
              false};
    case Surface::kPlank:
      return {"plank", {{142, 0.09f, 1.f}, {331, 0.06f, 0.8f}, {612, 0.035f, 0.5f}, {985, 0.02f, 0.3f}},
              0.008f,  2500.f,
              90.f,    0.45f,
              3,       1800.f,
              false};
    case Surface::kLog:
      return {"log",  {{238, 0.07f, 1.f}, {577, 0.045f, 0.6f}, {1052, 0.025f, 0.3f}},
              0.007f, 2800.f,
              120.f,  0.35f,
              0,      0.f,
              false};
    // The modes die within about 10 ms, so the 26 pieces of debris carry most of the clip's
    // length.
    case Surface::kConcrete:
      return {
          "concrete", {{1450, 0.012f, 0.6f}, {2300, 0.008f, 0.4f}}, 0.012f, 6000.f, 95.f, 0.1f, 26, 3500.f,
          false};
  }
  // Serves values outside the enumerators. The recursion ends at once because kWood has its own
  // case.
  return RecipeFor(Surface::kWood);
}

// Fragments landing: short high clicks growing sparser and quieter.
void AddDebris(Sound& out, int count, float hz, Noise& noise) {
  float t = 0.03f;
  for (int k = 0; k < count; ++k) {
    // The gap widens with k: 5 to 40 ms for the first piece, 4.75 times that for the 26th, whose
    // level has dropped from 0.5 to about 0.08. Pieces may land after the end of out, which then
    // grows.
    t += noise.Uniform(0.005f, 0.04f) * (1.f + 0.15f * k);
    float level = 0.5f / (1.f + 0.2f * k);
    MixInto(out, Click(hz * noise.Uniform(0.7f, 1.4f), 0.004f, noise), t, level);
  }
}

}  // namespace

Sound Impact(Surface surface) {
  SurfaceRecipe r = RecipeFor(surface);
  Noise noise(SeedFor(std::string("impact/") + r.label));
  Sound strike = NoiseBurst({.seconds = 0.03f,
                             .attack = 0.0002f,
                             .decay = r.strikeDecay,
                             .startHz = r.strikeHz,
                             .endHz = r.strikeHz * 0.5f},
                            noise);
  Sound out = Resonate(strike, r.modes, r.ringSeconds);
  // Levelling the ringing before adding the other layers keeps their balance independent of how
  // many modes a surface has and how loud they are.
  NormalizePeak(out, 1.f);
  MixInto(out, strike, 0.0, 0.7f);
  // The thump falls from 1.8 times its pitch within 30 ms; iron goes from 252 to 140 Hz.
  if (r.thumpHz > 0.f) MixInto(out, Thump(r.thumpHz * 1.8f, r.thumpHz, 0.03f, 0.04f, 0.2f), 0.0, 0.6f);
  // Debris joins after the resonator, so the fragments do not ring the surface's modes.
  if (r.debris > 0) AddDebris(out, r.debris, r.debrisHz, noise);
  if (r.ricochet) {
    MixInto(out, Sweep(Waveform::kSine, 3400.f, 1500.f, 0.45f, 0.02f, 0.15f), 0.02, 0.3f);
  }
  Sound room = AddReverb(out, {.size = 0.6f, .decaySeconds = 0.4f, .dampingHz = 5000.f, .wet = 0.12f});
  // Trim before fading, since the fade must act on the final end of the clip, and normalise last
  // so the peak is 0.9.
  TrimSilence(room);
  FadeOut(room, 0.03);
  NormalizePeak(room, 0.9f);
  return room;
}

}  // namespace soundgen
