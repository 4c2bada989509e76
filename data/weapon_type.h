#pragma once
// WeaponType: how a weapon fires. Tables name the values by their exact, case-sensitive names.

#include <optional>
#include <string_view>

namespace data {

enum class WeaponType { Pistol = 0, ShotGun = 1, SMG = 2, SR = 3 };

// The value named "Pistol", "ShotGun", "SMG" or "SR"; nullopt for any other text.
std::optional<WeaponType> WeaponTypeFromName(std::string_view name);
std::string_view WeaponTypeName(WeaponType type);

}  // namespace data
