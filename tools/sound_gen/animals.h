#pragma once
// The animals' sounds: for every species a call (roar), a footstep, a pain cry when hit, an
// attack and a death; plus bird calls. Species differ in size (pitch, formants, weight of the
// steps), feet (hooves or paws) and kind of call: predators growl, deer bleat or bellow, boars
// grunt, wolves howl, rabbits squeak.

#include <string>
#include <vector>

#include "tools/sound_gen/dsp/sound.h"

namespace soundgen {

enum class AnimalSound { kRoar, kStep, kHit, kAttack, kDeath };

// The species with sound sets, by their file-name stems ("deer", "mountain_lion", ...).
const std::vector<std::string>& AnimalSpecies();
// The file-name suffix of a sound ("roar", "step", ...).
const char* AnimalSoundLabel(AnimalSound sound);

// species: one of AnimalSpecies(); any other name is voiced as a deer.
Sound AnimalClip(const std::string& species, AnimalSound sound);

inline constexpr int kBirdCallCount = 6;
// n in 1..kBirdCallCount: chirps, a trill, a dove's two notes, a crow's caw, a warble, a quack.
Sound BirdCall(int n);

// A bat flitting past: leathery wing beats and shrill squeaks.
Sound BatFlutter();

}  // namespace soundgen
