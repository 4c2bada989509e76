#pragma once
// The fish tank's rules of real time and of its three charge meters, on the tank's fields of
// the save (nowOxygen, lastchange, lasttimeend, lastendtimedate, oxygen_frequency,
// food1_frequency, food2_frequency). The tank panel runs them every kTickSeconds while the
// menu exists; they hold no state of their own.
//
// Oxygen: one unit is used for every 6 minutes since lastchange, also while the game was
// closed. When it runs out, nowOxygen is 0, lasttimeend is set and lastendtimedate marks the
// moment; from then one pet dies for every 3 hours (SuffocatePets), while pets are in the
// tank. Buying oxygen adds kOxygenPerPurchase, up to kMaxOxygen.
//
// Times are the wall clock (engine/platform/datetime.h, replaceable in tests), kept in the
// save as local round-trip texts and compared as UTC, so a change of time zone or of summer
// time moves nothing. Guards against a clock that is wrong:
//  - a clock set back (now before a saved time) counts as no time passing: the saved time
//    comes back to now, so nothing is used up and nobody dies for the jump;
//  - a clock set far forward uses at most the oxygen there is and kills at most the pets
//    there are, in at most kMaxOxygen + 1 and (pets + 1) steps;
//  - a saved time that does not read is taken as now (logged).
// Oxygen bought while it was out is counted from the purchase, not from the moment it ran
// out (that time would use it up again at once).

#include <functional>
#include <string>

#include "data/save/save_data.h"
#include "engine/platform/datetime.h"

namespace menus::tank {

inline constexpr int kMaxOxygen = data::kTankMaxOxygen;  // 240
inline constexpr int kOxygenPerPurchase = 10;
inline constexpr int kMeterFull = data::kTankMeterFull;  // each charge meter runs 0 ... 400
inline constexpr int kMeterCost = 20;      // one oxygen purchase or one pellet
inline constexpr int kMeterGain = 5;       // per tick
inline constexpr float kTickSeconds = 5;   // real seconds between two ticks of the tank's clock
inline constexpr double kMinutesPerOxygen = 6;
inline constexpr double kHoursPerDeath = 3;

// The wall clock now.
engine::platform::DateTime Now();

// Uses the oxygen due since lastchange (step 1 of a tick); sets lasttimeend when it runs out.
void UseOxygen(data::SaveData& save, engine::platform::DateTime now);
// While oxygen is out and the tank has pets (hasPets), one dies for every 3 hours since
// lastendtimedate: killNextLivePet kills the first live pet in tank order, or answers false
// when every pet is dead already (the count then starts again from now).
void SuffocatePets(data::SaveData& save, engine::platform::DateTime now, bool hasPets,
                   const std::function<bool()>& killNextLivePet);
// Each meter gains kMeterGain, up to kMeterFull (step 4 of a tick).
void RefillMeters(data::SaveData& save);
// Takes kMeterCost from the meter; false (nothing taken) when it holds less.
bool Spend(int& meter);
// The oxygen bought with one kMeterCost of its meter, lasttimeend cleared.
void AddOxygen(data::SaveData& save, engine::platform::DateTime now);
// ":" + nowOxygen + "/240", the tank's oxygen text.
std::string OxygenText(const data::SaveData& save);
// The meter's fill, 0 ... 1.
float MeterFill(int meter);

}  // namespace menus::tank
