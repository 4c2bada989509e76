#pragma once
// The weapons of "Datas/WeaponData", read by position (the header line is skipped).
//
// Columns: 0 id, 1 name, 2 bulletCount, 3 power, 4 money, 5 Type, 6 influenceLength,
// 7 prefab_name; further columns are ignored. The header-keyed reader reads the same text and
// stores Power as an integer, so the content writes power as a whole number.

#include <string>
#include <string_view>
#include <vector>

namespace data {

inline constexpr std::string_view kWeaponTable = "Datas/WeaponData";

struct MyWeaponData {
  int id = 0;  // key; the saved selected weapon and owned list hold these
  std::string name;
  int bulletCount = 0;        // rounds in a full load
  float power = 0;            // damage of a shot (the bullet truncates it to an integer)
  int money = 0;              // price
  std::string Type;           // a WeaponType name: "Pistol", "ShotGun", "SMG" or "SR"
  float influenceLength = 0;  // scene units around an impact within which animals react
  std::string prefab_name;    // "Prefabs/Weapons/" + prefab_name
};

// Throws TableError for a missing field or a number that does not parse, for a bulletCount of
// 0 or less (the weapon would lose every stage), and for a table without weapons.
std::vector<MyWeaponData> ParseWeaponTable(std::string_view text);

}  // namespace data
