/*
 * Looks up the sound name of a weapon by using its id as the table index, so the entries must stay
 * in the order of the EWeaponName values.
 */
#include "data/weapon_name.h"

#include <array>

namespace data {

std::string WeaponSoundName(int id) {
  static constexpr std::array<const char*, 18> kNames = {
      "SR01",      "SR02",      "SR03",      "SR04",      "SR05",     "ShotGun01",
      "ShotGun02", "ShotGun03", "ShotGun04", "ShotGun05", "Pistol01", "Pistol02",
      "Pistol03",  "Pistol04",  "SMG01",     "SMG02",     "SMG03",    "SMG04"};
  if (id >= 0 && id < static_cast<int>(kNames.size())) return kNames[id];
  return std::to_string(id);
}

}  // namespace data
