#pragma once
// The shop's daily gift: one a calendar day, by the player's local clock.
//
// The gift counts as taken today while the day it was last taken (SaveData.gotDailyFreeGift,
// the save's date-time text) is today or later. Comparing whole dates, rather than the year
// and the day of the year each on its own, keeps a clock set back across New Year from
// handing out the gift again (taken on 2 January, the clock back to 31 December: a year later
// but an earlier day), and gives it on the first day of a new year as on any other new day.
// A text that is no date-time counts as never taken (and is logged).

#include <string_view>

#include "engine/platform/datetime.h"

namespace menus::daily_gift {

// Whether the gift last taken at lastTaken (the save's text) counts as taken on now's day.
bool TakenToday(std::string_view lastTaken, const engine::platform::DateTime& now);

}  // namespace menus::daily_gift
