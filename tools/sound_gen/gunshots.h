#pragma once
// Gunshots, one recipe per weapon family with per-model variation, so every gun of the game has
// its own voice: pistols sharp, SMGs short and snappy, shotguns boomy, sniper rifles big cracks
// with echo tails off the far slopes.
//
// A shot is layered from a supersonic crack (high-passed noise, a few ms), the muzzle blast
// (noise through a closing low-pass), a low body thump (a falling sine), the action's click, and
// the space around the shooter (reverb, and discrete echoes for rifles).

#include "tools/sound_gen/dsp/sound.h"

namespace soundgen {

enum class GunFamily { kPistol, kSmg, kShotgun, kSniper };

// model: 1-based model number within the family (Pistol01 = 1); any model is valid, higher
// numbers continue the variation pattern.
Sound Gunshot(GunFamily family, int model);

// The generic handgun shot of the ground stages.
Sound PistolFire();

// A shot heard under water: a dull, low thud with the trailing gas escaping as bubbles.
Sound UnderwaterShot();

}  // namespace soundgen
