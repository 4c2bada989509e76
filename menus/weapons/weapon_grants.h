#pragma once
// What the weapon page and the offers share about owning weapons (SaveData.List_WeaponGot,
// kept in id order) and about the weapon table.

#include <string>
#include <string_view>
#include <vector>

namespace menus {

// Adds the weapon to the owned list unless it is there (logging logLine + id when added),
// and keeps the list in id order. True when it was added.
bool GrantWeapon(int id, std::string_view logLine);

// Makes the weapon the carried one (stage select's SelectWeapon, which also shows it there).
void CarryWeapon(int id);

// The weapon's name in the header-keyed weapon table; "" for an id it lacks.
std::string WeaponName(int id);

// The ids of the weapon table not owned, in table order.
std::vector<int> UnownedWeapons();
// An offer: one of the weapons not owned, drawn uniformly; the top of the table (the largest
// id, MyData.WeaponMaxID) when every weapon is owned.
int PickUnownedWeapon();

// The weapon table's strongest power and largest load: the full length of the rows' bars.
float StrongestPower();
int LargestLoad();

}  // namespace menus
