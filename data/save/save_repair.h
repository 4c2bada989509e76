#pragma once
// Repairs of a readable save that holds values the game cannot work with. Each repair is
// returned as one line for the log ("Money was -50, now 0"):
//  - negative money becomes 0;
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

std::vector<std::string> RepairSaveData(SaveData& save, const WeaponExists& weaponExists);

// Whether the weapon table (MyData, loaded on demand) has a row for the id.
bool WeaponRowExists(int weaponId);

}  // namespace data
