#pragma once
// Water: bubbles, breathing through a regulator, splashes, fish feeding and thrashing, and the
// underwater ambience loop.

#include "tools/sound_gen/dsp/sound.h"

namespace soundgen {

Sound UnderwaterBreathing();  // a regulator's hiss breathed in, then a burst of exhaled bubbles
// A seamless loop of deep rumble, slow currents and distant bubbles, seconds long. The game
// plays it at three times its speed, so it is made deep and slow: it comes out as a light hum.
Sound UnderwaterAmbience(double seconds);
Sound Bubbles();            // a cloud of bubbles rising
Sound TurningBubbles();     // a swirl of water and bubbles as the swimmer turns
Sound FishDeathStruggle();  // a caught fish thrashing, its splashes slowing
Sound ScatterFishFood();    // a pinch of pellets pattering onto the water
Sound FishEating();         // a small fish nibbling: two quick gulps
Sound Chomp();              // a fish eaten in one bite: crunch and gulp
Sound FishSplash();         // a fish breaking the surface and falling back
Sound SharkBite();          // a heavy bite: jaws slamming, crunch, water churning

}  // namespace soundgen
