#pragma once
// The handling sounds of a weapon: reloading (magazine out and in, or shells fed one by one),
// chambering a round (a rifle's bolt, a shotgun's pump) and raising it to aim. Each family has
// its own sequence of clicks and slides; the model shifts pitch and timing a little, so two
// guns of a family are told apart.

#include "tools/sound_gen/dsp/sound.h"
#include "tools/sound_gen/gunshots.h"

namespace soundgen {

// Magazine out, magazine in, catch released (pistols, SMGs, rifles); shells pushed into the
// tube then a pump (shotguns). About 1 to 1.6 seconds.
Sound Reload(GunFamily family, int model);

// A bolt cycled (up, back, forward, down) for rifles; the pump racked back and forth for
// shotguns; the slide pulled and let go for pistols and SMGs. Under a second.
Sound Chamber(GunFamily family, int model);

// Cloth rustle and the scope's mount tapping as the gun comes up to the eye.
Sound Aim(int model);

}  // namespace soundgen
