#pragma once
// The sounds of menus and rewards: clicks, chimes, coins, fanfares, stingers and the alarm.
// Short and clean; tuned to sit together (the chimes and fanfares are in C major).

#include "tools/sound_gen/dsp/sound.h"

namespace soundgen {

Sound ButtonClick();     // a short soft pop, under 0.1 s
Sound SwitchClick();     // a toggle flicked: two close clicks
Sound StarChime();       // a rising sparkle of bells
Sound Coins();           // a handful of coins clinking
Sound TrophyFanfare();   // a short brass fanfare
Sound VictoryStinger();  // the stage won: a bright rising fanfare
Sound DefeatStinger();   // the stage lost: a falling, sagging trombone line
Sound RankTick();        // one step of the rank climb; played many times a second, so very short
Sound CashRegister();    // a purchase: drawer clunk and the "ka-ching" bell
Sound DangerAlarm();     // a two-tone warning, about two seconds
Sound AmmoPickup();      // cartridges clinking and a rising blip
Sound PrizeWheel();      // the wheel's ratchet ticking, slowing evenly to a stop over ~3.3 s

}  // namespace soundgen
