#pragma once
// Repairs of a readable save that holds values the game cannot work with. Each repair is
// returned as one line for the log ("Money was -50, now 0"):
//  - every number is brought into the range the game works in: money 0 ... INT_MAX; the stage
//    won 0 ... SceneTable::kLastStage; counters and ranks 0 ... kMaxSaveCount, so
//    that adding to them can never overflow; the tank's oxygen 0 ... kTankMaxOxygen and its
//    charge meters 0 ... kTankMeterFull; times (the online-time post, trophy times) not below
//    0; stars 0 ... 3; volumes 0 ... 1;
//  - the tank keeps its first kTankMaxPets pets; a pet id listed twice (or out of range) gives
//    the later pet a new id, and the next pet id (getfishid) lies above every pet's, so ids stay unique;
//  - star counts and trophy entries of stages that do not exist are dropped;
//  - owned weapon ids without a weapon row are dropped (weapon 0, the starter, is always kept),
//    and a repeated owned id keeps its first entry;
//  - a selected weapon without a row becomes weapon 0;
//  - parallel lists (trophy taken, star counts, trophy times) of unequal length are cut to the
//    shorter one, and a stage or trophy id listed twice keeps its first entry, so that
//    SaveData2's dictionaries can be built.

#include <functional>
#include <string>
#include <vector>

#include "data/save/save_data.h"

namespace data {

using WeaponExists = std::function<bool(int weaponId)>;

// The largest counter a save keeps; far above play, and far enough below INT_MAX.
inline constexpr int kMaxSaveCount = 1000000000;

std::vector<std::string> RepairSaveData(SaveData& save, const WeaponExists& weaponExists);

// Whether the weapon table (MyData, loaded on demand) has a row for the id.
bool WeaponRowExists(int weaponId);

}  // namespace data
