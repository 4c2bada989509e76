#pragma once
// Bullets and blows striking things. Every surface is a resonant body (its ringing modes) hit
// by a sharp strike; metals ring long at inharmonic ratios, wood dies quickly and knocks,
// concrete hardly rings at all but sheds grit.

#include "tools/sound_gen/dsp/sound.h"

namespace soundgen {

enum class Surface {
  kIron,        // a solid iron object: a heavy, dull clank
  kIronPlate,   // a thick iron plate: a bright clang that rings on
  kSheetMetal,  // thin metal: a tinny, rattling crash
  kPole,        // a metal pole: a high ping, and the bullet whining away
  kWood,        // a wooden object: a dry knock with splinters
  kPlank,       // a board: hollower and lower, it rattles
  kLog,         // a blow on solid wood: a round knock
  kConcrete,    // a chip of concrete flying: a dry crack and falling grit
};

Sound Impact(Surface surface);

}  // namespace soundgen
