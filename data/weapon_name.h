#pragma once
// EWeaponName: a weapon id read as the name under which its sounds are filed ("SR01",
// "SR01_换弹", ...). Ids 10-17 name the pistols and submachine guns, so every weapon of the
// table plays its own sounds; without them those ids would read as their decimal digits and
// pick whatever sound has that number (id 13 would play the menu music).

#include <string>

namespace data {

enum class EWeaponName {
  SR01 = 0,
  SR02 = 1,
  SR03 = 2,
  SR04 = 3,
  SR05 = 4,
  ShotGun01 = 5,
  ShotGun02 = 6,
  ShotGun03 = 7,
  ShotGun04 = 8,
  ShotGun05 = 9,
  Pistol01 = 10,
  Pistol02 = 11,
  Pistol03 = 12,
  Pistol04 = 13,
  SMG01 = 14,
  SMG02 = 15,
  SMG03 = 16,
  SMG04 = 17,
};

// The name of the id; an id no value names reads as its decimal digits, as an enum printed
// by the usual engine does.
std::string WeaponSoundName(int id);

}  // namespace data
