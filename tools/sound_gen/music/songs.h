#pragma once
// The four music loops of the game, each in its own mood, each a seamless loop of 15 to 27 s.

#include "tools/sound_gen/music/sequencer.h"

namespace soundgen {

Song MenuTheme();        // main menu: bright and adventurous, D major, 112 bpm
Song LandHuntTheme();    // land stages: tense and driving, A minor with toms, 126 bpm
Song UnderwaterTheme();  // underwater stages: slow, dreamy pads and bells, E minor, 72 bpm;
                         // muffled, so it renders well at the half rate
Song TankTheme();        // the fish tank: cute marimba and pizzicato, F major, 100 bpm

}  // namespace soundgen
