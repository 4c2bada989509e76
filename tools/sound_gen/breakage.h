#pragma once
// Things coming apart: fruit bursting, a crate splintering, glass shattering. Each is an
// initial break followed by a scatter of fragments whose number and loudness fall off.

#include "tools/sound_gen/dsp/sound.h"

namespace soundgen {

// A wet burst of pulp and juice splattering.
Sound FruitSmash();
// A wooden box cracking apart and its slats clattering down.
Sound BoxBreak();
// Glass shattering: a bright crash, then shards tinkling. variant picks another pane (another
// seed and size), so two glass clips of the game differ.
Sound GlassShatter(int variant);

}  // namespace soundgen
