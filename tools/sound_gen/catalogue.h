#pragma once
// Every clip the generator writes: its name (the path under the audio folder, without ".wav")
// and the recipe that makes it. First the game's sound types, by their names, in their order
// (0 "水果破碎" ... 105 "危险"), then the animal sets under "Animals/".

#include <functional>
#include <string>
#include <vector>

#include "tools/sound_gen/dsp/sound.h"
#include "tools/sound_gen/voice.h"

namespace soundgen {

struct ClipRecipe {
  std::string name;  // UTF-8, e.g. "手枪开火", "SR01_换弹", "Animals/deer_roar"
  std::function<Sound()> make;
};

// The names of the game's sound types (core::AudioType) in enumeration order, 106 of them.
const std::vector<std::string>& AudioTypeNames();

// The full catalogue; spoken clips use speaker (its scratch folder must exist when they are made).
std::vector<ClipRecipe> Catalogue(const Speaker& speaker);

}  // namespace soundgen
