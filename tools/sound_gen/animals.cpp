/*
 * Synthesises the calls, steps, blows and deaths of land animals, along with bird calls and a bat
 * passing by. AnimalClip looks up a species row, seeds a noise source from its name and the
 * sound's label, and layers voices, thumps, clicks and noise bursts into one clip. CallShape gives
 * the species' basic voice, which the hit, attack and death builders bend to their purpose. One
 * Noise object runs through each clip, so adding or reordering the calls that use it changes what
 * the later layers receive. Finish ends every clip.
 */
#include "tools/sound_gen/animals.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sound_gen/creature_voice.h"
#include "tools/sound_gen/dsp/filters.h"
#include "tools/sound_gen/dsp/noise.h"
#include "tools/sound_gen/dsp/space.h"
#include "tools/sound_gen/elements.h"

namespace soundgen {
namespace {

// Chooses the base voice in CallShape; species that share a call differ by their pitch and throat
// factors.
enum class Call { kBleat, kBark, kBugle, kBellow, kGrunt, kHowl, kGrowl, kScream, kSqueak };

// The thumps use the square root of size, which keeps the range moderate: from rabbit to bison
// size grows almost nine times, but the pitch of a step falls only about three times.
struct Species {
  std::string name;
  float size;  // 0.25 (rabbit) .. 2.2 (bison): weight of steps and falls
  bool hooves;
  bool predator;
  Call call;
  float pitch;   // scales the call's pitch
  float throat;  // scales the formants: a longer throat resonates lower
};

// The first row is what Find falls back on, and the row order is the order AnimalSpecies reports.
// A name is also part of its clips' seeds, so renaming a species changes its noise.
const std::vector<Species>& Table() {
  static const std::vector<Species> table = {
      {"deer", 1.0f, true, false, Call::kBleat, 1.f, 1.f},
      {"roe_deer", 0.7f, true, false, Call::kBark, 1.15f, 1.15f},
      {"elk", 1.8f, true, false, Call::kBugle, 1.f, 0.85f},
      {"moose", 2.0f, true, false, Call::kBellow, 0.9f, 0.75f},
      {"boar", 1.1f, true, false, Call::kGrunt, 1.f, 1.f},
      {"wolf", 1.0f, false, true, Call::kHowl, 1.f, 1.f},
      {"fox", 0.5f, false, true, Call::kScream, 1.f, 1.2f},
      {"rabbit", 0.25f, false, false, Call::kSqueak, 1.f, 1.f},
      {"bear", 2.0f, false, true, Call::kGrowl, 0.75f, 0.7f},
      {"bison", 2.2f, true, false, Call::kBellow, 0.75f, 0.65f},
      {"goat", 0.8f, true, false, Call::kBleat, 1.35f, 1.2f},
      {"lynx", 0.7f, false, true, Call::kGrowl, 1.5f, 1.3f},
      {"mountain_lion", 1.2f, false, true, Call::kScream, 0.8f, 0.95f},
      {"hare", 0.3f, false, false, Call::kSqueak, 0.85f, 0.9f},
  };
  return table;
}

// An unknown name gives the deer instead of failing. The reference stays valid because the table
// is static and never changes.
const Species& Find(const std::string& name) {
  const auto& table = Table();
  auto it = std::find_if(table.begin(), table.end(), [&](const Species& s) { return s.name == name; });
  return it == table.end() ? table.front() : *it;
}

// The pitch factor scales the three Hz points and the throat factor the formants, while times stay
// as written. For the moose, a bellow starts at 95 * 0.9 = 85.5 Hz with its first formant at 420 *
// 0.75 = 315. Fields left out keep VoiceShape's defaults.
VoiceShape CallShape(const Species& sp) {
  float p = sp.pitch, f = sp.throat;
  switch (sp.call) {
    case Call::kBleat:
      return {.seconds = 0.8f,
              .startHz = 380 * p,
              .peakHz = 430 * p,
              .endHz = 300 * p,
              .peakAt = 0.25f,
              .formant1 = 650 * f,
              .formant2 = 1800 * f,
              .formant3 = 2700 * f,
              .formantEnd = 0.85f,
              .roughness = 0.1f,
              .breath = 0.15f,
              .vibratoHz = 7.f,
              .vibratoDepth = 0.05f};
    case Call::kBark:
      return {.seconds = 0.35f,
              .startHz = 500 * p,
              .peakHz = 560 * p,
              .endHz = 350 * p,
              .peakAt = 0.15f,
              .formant1 = 800 * f,
              .formant2 = 1500 * f,
              .formant3 = 2800 * f,
              .formantEnd = 0.8f,
              .roughness = 0.4f,
              .breath = 0.35f,
              .attack = 0.01f,
              .release = 0.1f};
    // The widest sweep of the calls: the peak is more than six times the starting pitch, where the
    // others stay below twice.
    case Call::kBugle:
      return {.seconds = 2.0f,
              .startHz = 220 * p,
              .peakHz = 1400 * p,
              .endHz = 380 * p,
              .peakAt = 0.45f,
              .formant1 = 900 * f,
              .formant2 = 1600 * f,
              .formant3 = 3000 * f,
              .roughness = 0.05f,
              .breath = 0.3f,
              .vibratoHz = 5.f,
              .vibratoDepth = 0.01f,
              .attack = 0.2f,
              .release = 0.4f};
    case Call::kBellow:
      return {.seconds = 1.5f,
              .startHz = 95 * p,
              .peakHz = 120 * p,
              .endHz = 75 * p,
              .peakAt = 0.3f,
              .formant1 = 420 * f,
              .formant2 = 950 * f,
              .formant3 = 2300 * f,
              .formantEnd = 0.85f,
              .roughness = 0.35f,
              .breath = 0.2f,
              .attack = 0.15f,
              .release = 0.35f};
    case Call::kGrunt:
      return {.seconds = 0.22f,
              .startHz = 120 * p,
              .peakHz = 135 * p,
              .endHz = 95 * p,
              .peakAt = 0.2f,
              .formant1 = 320 * f,
              .formant2 = 1000 * f,
              .formant3 = 2300 * f,
              .roughness = 0.7f,
              .breath = 0.45f,
              .attack = 0.015f,
              .release = 0.08f};
    case Call::kHowl:
      return {.seconds = 2.4f,
              .startHz = 330 * p,
              .peakHz = 560 * p,
              .endHz = 300 * p,
              .peakAt = 0.3f,
              .formant1 = 380 * f,
              .formant2 = 850 * f,
              .formant3 = 2500 * f,
              .breath = 0.08f,
              .vibratoHz = 4.5f,
              .vibratoDepth = 0.012f,
              .attack = 0.3f,
              .release = 0.6f};
    // Serves two very different animals: the bear's factor of 0.75 starts it near 56 Hz, the
    // lynx's 1.5 at 112.5 Hz.
    case Call::kGrowl:
      return {.seconds = 1.4f,
              .startHz = 75 * p,
              .peakHz = 95 * p,
              .endHz = 70 * p,
              .peakAt = 0.4f,
              .formant1 = 480 * f,
              .formant2 = 1100 * f,
              .formant3 = 2500 * f,
              .roughness = 0.85f,
              .breath = 0.4f,
              .attack = 0.15f,
              .release = 0.3f};
    case Call::kScream:
      return {.seconds = 0.9f,
              .startHz = 650 * p,
              .peakHz = 900 * p,
              .endHz = 480 * p,
              .peakAt = 0.2f,
              .formant1 = 1000 * f,
              .formant2 = 2000 * f,
              .formant3 = 3200 * f,
              .formantEnd = 0.85f,
              .roughness = 0.4f,
              .breath = 0.35f,
              .attack = 0.03f,
              .release = 0.3f};
    case Call::kSqueak:
      return {.seconds = 0.3f,
              .startHz = 1500 * p,
              .peakHz = 2000 * p,
              .endHz = 1200 * p,
              .peakAt = 0.3f,
              .formant1 = 2000 * f,
              .formant2 = 3500 * f,
              .formant3 = 5000 * f,
              .breath = 0.3f,
              .attack = 0.01f,
              .release = 0.1f};
  }
  // Reached only by a value outside the enum, since each call returns above.
  return {};
}

// The order matters. Reverb adds a tail, trimming then finds the real end, and the fade must work
// on that end. Normalising last gives every clip the same 0.9 peak, so levels set earlier only
// balance the layers within a clip and don't make one animal louder than another.
Sound Finish(Sound sound) {
  Sound out = AddReverb(sound, {.size = 1.5f, .decaySeconds = 0.8f, .dampingHz = 3500.f, .wet = 0.15f});
  TrimSilence(out);
  FadeOut(out, 0.03);
  NormalizePeak(out, 0.9f);
  return out;
}

Sound Roar(const Species& sp, Noise& noise) {
  VoiceShape shape = CallShape(sp);
  Sound call = Vocalise(shape, noise);
  if (sp.call != Call::kGrunt && sp.call != Call::kBark) return call;
  // Boars and roe deer call in bursts.
  Sound out = call;
  // A boar's 0.22 s grunt repeats at 0.34 s and 0.68 s, at levels 0.85 and 0.7. The starting pitch
  // drops 5 percent each time, 120 to 114 to 108.3 Hz, while peak and end pitch stay.
  for (int k = 1; k < 3; ++k) {
    shape.startHz *= 0.95f;
    MixInto(out, Vocalise(shape, noise), k * (shape.seconds + 0.12f), 1.f - 0.15f * k);
  }
  return out;
}

// One foot landing: a thump for the weight, a click for a hoof and a burst for the ground. Heavier
// animals thump lower and longer: the rabbit starts at 280 Hz, the bison near 94 Hz.
Sound Footfall(const Species& sp, Noise& noise) {
  float s = sp.size;
  Sound out = Thump(140.f / std::sqrt(s), 60.f / std::sqrt(s), 0.03f, 0.03f * std::sqrt(s), 0.2f, kHalfRate);
  // Applied before the other layers are mixed in, so it scales the thump alone. The level is 0.475
  // for a rabbit and reaches its cap of 1 at size 2.
  Scale(out, std::min(1.f, 0.4f + 0.3f * s));
  if (sp.hooves) MixInto(out, Click(1100.f / std::sqrt(s), 0.01f, noise, kHalfRate), 0.0, 0.5f);
  // Earth and grass giving under the foot.
  Sound dirt = NoiseBurst({.seconds = 0.15f,
                           .attack = 0.003f,
                           .decay = 0.035f,
                           .shape = sp.hooves ? FilterShape::kLowPass : FilterShape::kBandPass,
                           .startHz = 2500.f,
                           .endHz = 1200.f,
                           .q = 1.f,
                           .sampleRate = kHalfRate},
                          noise);
  MixInto(out, dirt, 0.002, 0.35f);
  return out;
}

Sound Step(const Species& sp, Noise& noise) {
  Sound out = Footfall(sp, noise);
  // A light animal patters; a heavy one plants its feet.
  double gap = sp.size < 0.5f ? 0.09 : 0.2 + 0.1 * sp.size;
  // The second foot lands after 0.09 s for a hare, 0.3 s for a deer and 0.4 s for a moose. A fox,
  // at exactly 0.5, counts as heavy and gets 0.25 s.
  MixInto(out, Footfall(sp, noise), gap, 0.8f);
  return out;
}

// The dull impact under Hit's yelp. Here s is already the square root of size, so dividing by it
// lowers the pitch and multiplying by it lengthens the decay.
Sound BodyBlow(const Species& sp, Noise& noise) {
  float s = std::sqrt(sp.size);
  Sound out = Thump(170.f / s, 65.f / s, 0.04f, 0.07f * s, 0.3f, kHalfRate);
  MixInto(out,
          NoiseBurst({.seconds = 0.08f,
                      .attack = 0.001f,
                      .decay = 0.015f,
                      .startHz = 3000.f,
                      .endHz = 1500.f,
                      .sampleRate = kHalfRate},
                     noise),
          0.0, 0.6f);
  return out;
}

Sound Hit(const Species& sp, Noise& noise) {
  Sound out = BodyBlow(sp, noise);
  VoiceShape yelp = CallShape(sp);
  // Long calls are cut to a yelp, so a 2.4 s howl becomes 0.35 s, while a 0.22 s grunt keeps its
  // length. Attack and release are replaced below because a howl's 0.3 and 0.6 s would not fit.
  yelp.seconds = std::min(yelp.seconds, 0.35f);
  // The peak rises more than the ends, which sharpens the cry: a wolf's 330, 560 and 300 Hz become
  // 429, 784 and 330.
  yelp.startHz *= 1.3f, yelp.peakHz *= 1.4f, yelp.endHz *= 1.1f;
  yelp.attack = 0.01f;
  yelp.release = 0.12f;
  yelp.roughness = std::min(1.f, yelp.roughness + 0.2f);
  // The cry follows the blow by 40 ms, so the impact is heard first.
  MixInto(out, Vocalise(yelp, noise), 0.04, 0.8f);
  return out;
}

// Predators snarl and snap; all other species take the charge below, including rabbits and hares,
// whose footfalls have no hoof click.
Sound Attack(const Species& sp, Noise& noise) {
  if (sp.predator) {
    VoiceShape snarl = CallShape(sp);
    snarl.seconds = 0.6f;
    snarl.startHz *= 1.1f, snarl.peakHz *= 1.3f;
    snarl.roughness = 1.f;
    snarl.breath = 0.5f;
    snarl.attack = 0.03f;
    Sound out = Vocalise(snarl, noise);
    // The jaws snapping shut.
    MixInto(out, Click(1400.f, 0.015f, noise, kHalfRate), 0.5, 0.9f);
    // Starts together with the click so that both are heard as one snap, just before the 0.6 s
    // snarl is over.
    MixInto(out, Thump(200.f, 90.f, 0.02f, 0.03f, 0.12f, kHalfRate), 0.5, 0.6f);
    return out;
  }
  // Prey charges: a snort, hooves drumming, a short bellow.
  Sound out = NoiseBurst({.seconds = 0.25f,
                          .attack = 0.02f,
                          .decay = 0.07f,
                          .shape = FilterShape::kBandPass,
                          .startHz = 900.f * sp.throat,
                          .endHz = 600.f * sp.throat,
                          .q = 2.f,
                          .sampleRate = kHalfRate},
                         noise);
  // Brings the snort to a known level first, so the gains of the footfalls and the cry have a
  // fixed balance against it.
  NormalizePeak(out, 0.8f);
  // Footfalls land at 0.2, 0.33, 0.46 and 0.59 s; the cry at 0.55 s comes in just before the last.
  for (int k = 0; k < 4; ++k) MixInto(out, Footfall(sp, noise), 0.2 + 0.13 * k, 0.6f);
  VoiceShape cry = CallShape(sp);
  cry.seconds = std::min(cry.seconds, 0.5f);
  cry.release = 0.15f;
  MixInto(out, Vocalise(cry, noise), 0.55, 0.8f);
  return out;
}

Sound Death(const Species& sp, Noise& noise) {
  VoiceShape dying = CallShape(sp);
  // Even the shortest call lasts 0.96 s here: a boar's 0.22 s is raised to 0.8 and then stretched
  // by 1.2. A wolf's howl grows to 2.88 s.
  dying.seconds = std::max(dying.seconds, 0.8f) * 1.2f;
  dying.peakAt = 0.1f;
  // The voice ends an octave below its start, 380 to 190 Hz for a deer, in place of the call's own
  // ending.
  dying.endHz = dying.startHz * 0.5f;
  dying.formantEnd = 0.8f;
  // Half of the stretched length, so this must follow the change to seconds.
  dying.release = dying.seconds * 0.5f;
  dying.breath = std::min(1.f, dying.breath + 0.2f);
  Sound out = Vocalise(dying, noise);
  // The body going down.
  float s = std::sqrt(sp.size);
  // The fall and the noise of the ground share one start, 70 percent into the cry: about 0.67 s
  // for a deer and 2 s for a wolf. Changing one offset alone would pull them apart.
  MixInto(out, Thump(100.f / s, 40.f / s, 0.06f, 0.12f * s, 0.5f, kHalfRate), dying.seconds * 0.7, 0.9f);
  MixInto(out,
          NoiseBurst({.seconds = 0.3f,
                      .attack = 0.005f,
                      .decay = 0.07f,
                      .startHz = 1800.f,
                      .endHz = 600.f,
                      .sampleRate = kHalfRate},
                     noise),
          dying.seconds * 0.7, 0.4f);
  return out;
}

// Five short rising chirps, 0.1 s apart. Each draws its own starting pitch and glides to 1.6 times
// it, for example from 3000 to 4800 Hz.
Sound Chirps(Noise& noise) {
  Sound out = MakeSilence(0.05, kHalfRate);
  for (int k = 0; k < 5; ++k) {
    float from = noise.Uniform(2800.f, 3400.f);
    MixInto(out, Sweep(Waveform::kSine, from, from * 1.6f, 0.06f, 0.005f, 0.03f, kHalfRate), 0.1 * k, 1.f);
  }
  return out;
}

// Needs no noise source, so the result is the same each time. The level pulses 28 times a second,
// about 20 pulses in 0.7 s, while the pitch sinks from 3000 to 2650 Hz.
Sound Trill() {
  Sound out = MakeSilence(0.7, kHalfRate);
  Oscillator tone(Waveform::kSine, kHalfRate);
  for (size_t i = 0; i < out.samples.size(); ++i) {
    float t = float(i) / kHalfRate;
    float am = 0.5f + 0.5f * std::sin(2.f * std::numbers::pi_v<float> * 28.f * t);
    // The last factor fades in over 30 ms and out over 100 ms. Its 0.7 must match the length of
    // the silence above: a longer buffer would make the level negative past that point.
    out.samples[i] = am * tone.Next(3000.f - 500.f * t) * std::min({t / 0.03f, (0.7f - t) / 0.1f, 1.f});
  }
  return out;
}

// One higher note, then two equal lower ones, the last of them quieter. The start times leave
// about 0.1 s of rest after each 0.3 or 0.45 s note.
Sound DoveCall() {
  Sound out = Sweep(Waveform::kSine, 720.f, 690.f, 0.3f, 0.05f, 0.2f, kHalfRate);
  MixInto(out, Sweep(Waveform::kSine, 590.f, 540.f, 0.45f, 0.06f, 0.25f, kHalfRate), 0.4);
  MixInto(out, Sweep(Waveform::kSine, 590.f, 540.f, 0.45f, 0.06f, 0.25f, kHalfRate), 0.95, 0.8f);
  return out;
}

// Each repeat is 0.1 weaker than the one before, so count must stay at 10 or below for every burst
// to be heard. The gap runs from the end of one burst to the start of the next.
Sound VoicedBursts(VoiceShape shape, int count, double gap, Noise& noise) {
  Sound out = MakeSilence(0.05, kHalfRate);
  for (int k = 0; k < count; ++k)
    MixInto(out, Vocalise(shape, noise), k * (shape.seconds + gap), 1.f - 0.1f * k);
  return out;
}

Sound Warble(Noise& noise) {
  Sound out = MakeSilence(0.9, kHalfRate);
  Oscillator tone(Waveform::kSine, kHalfRate);
  float drift = 0.f;
  for (size_t i = 0; i < out.samples.size(); ++i) {
    float t = float(i) / kHalfRate;
    // Small random steps add up, so the pitch wanders slowly instead of jumping with each sample;
    // the sine below adds a regular swing of 700 Hz, 11 times a second.
    drift += 0.002f * noise.White();
    float hz = 3200.f * (1.f + drift) + 700.f * std::sin(2.f * std::numbers::pi_v<float> * 11.f * t);
    // As in Trill, the 0.9 must match the buffer's length or the closing fade would miss its end.
    out.samples[i] = tone.Next(hz) * std::min({t / 0.03f, (0.9f - t) / 0.15f, 1.f});
  }
  return out;
}

}  // namespace

// Built once from the table, so a species added there appears here without a second list to
// maintain.
const std::vector<std::string>& AnimalSpecies() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Species& s : Table()) out.push_back(s.name);
    return out;
  }();
  return names;
}

// The label goes into the seed in AnimalClip, so changing one changes the noise of that sound for
// all species.
const char* AnimalSoundLabel(AnimalSound sound) {
  switch (sound) {
    case AnimalSound::kRoar:
      return "roar";
    case AnimalSound::kStep:
      return "step";
    case AnimalSound::kHit:
      return "hit";
    case AnimalSound::kAttack:
      return "attack";
    case AnimalSound::kDeath:
      return "death";
  }
  return "roar";
}

// The seed uses the name of the row found, not the name asked for, so an unknown species gives
// exactly the deer's clip, seeded from "animal/deer/roar" for a roar.
Sound AnimalClip(const std::string& species, AnimalSound sound) {
  const Species& sp = Find(species);
  Noise noise(SeedFor("animal/" + sp.name + "/" + AnimalSoundLabel(sound)));
  switch (sound) {
    case AnimalSound::kRoar:
      return Finish(Roar(sp, noise));
    case AnimalSound::kStep:
      return Finish(Step(sp, noise));
    case AnimalSound::kHit:
      return Finish(Hit(sp, noise));
    case AnimalSound::kAttack:
      return Finish(Attack(sp, noise));
    case AnimalSound::kDeath:
      return Finish(Death(sp, noise));
  }
  return Finish(Roar(sp, noise));
}

// Calls are numbered from 1 and the kinds repeat after kBirdCallCount. The seed takes n itself, so
// a later number of the same kind gets other noise, except for Trill and DoveCall, which use none.
Sound BirdCall(int n) {
  Noise noise(SeedFor("bird/" + std::to_string(n)));
  switch ((n - 1) % kBirdCallCount) {
    case 0:
      return Finish(Chirps(noise));
    case 1:
      return Finish(Trill());
    case 2:
      return Finish(DoveCall());
    case 3:
      return Finish(VoicedBursts({.seconds = 0.32f,
                                  .startHz = 480.f,
                                  .peakHz = 520.f,
                                  .endHz = 420.f,
                                  .formant1 = 1200.f,
                                  .formant2 = 1800.f,
                                  .formant3 = 2800.f,
                                  .roughness = 0.7f,
                                  .breath = 0.35f,
                                  .attack = 0.02f,
                                  .release = 0.1f},
                                 2, 0.15, noise));
    case 4:
      return Finish(Warble(noise));
    default:
      // Three bursts begin at 0, 0.24 and 0.48 s, at levels 1, 0.9 and 0.8.
      return Finish(VoicedBursts({.seconds = 0.16f,
                                  .startHz = 260.f,
                                  .peakHz = 280.f,
                                  .endHz = 220.f,
                                  .formant1 = 1000.f,
                                  .formant2 = 2000.f,
                                  .formant3 = 3000.f,
                                  .roughness = 0.5f,
                                  .breath = 0.25f,
                                  .attack = 0.01f,
                                  .release = 0.05f},
                                 3, 0.08, noise));
  }
}

// Eleven wing beats swell and fade, with seven falling squeaks on top. The level is 0.14 at the
// first beat and 1 at the sixth.
Sound BatFlutter() {
  Noise noise(SeedFor("bat"));
  Sound out = MakeSilence(1.2, kHalfRate);
  for (int k = 0; k < 11; ++k) {
    Sound flap = NoiseBurst({.seconds = 0.06f,
                             .attack = 0.01f,
                             .decay = 0.015f,
                             .startHz = 1400.f,
                             .endHz = 500.f,
                             .sampleRate = kHalfRate},
                            noise);
    float level = std::sin(std::numbers::pi_v<float> * (k + 0.5f) / 11.f);  // passing by: near, then away
    // Up to 10 ms of random delay keeps the beats from sounding mechanical.
    MixInto(out, flap, 0.1 * k + noise.Uniform(0.f, 0.01f), level);
  }
  // Done before the squeaks are added, so their 0.6 is measured against wing beats peaking at 0.7.
  NormalizePeak(out, 0.7f);
  for (int k = 0; k < 7; ++k) {
    float from = noise.Uniform(8000.f, 9500.f);
    MixInto(out, Sweep(Waveform::kSine, from, from * 0.7f, 0.035f, 0.003f, 0.015f, kHalfRate),
            0.15 + 0.12 * k + noise.Uniform(0.f, 0.04f), 0.6f);
  }
  return Finish(out);
}

}  // namespace soundgen
