/*
 * Converts between weapon types and their table names through one shared array.
 */
#include "data/weapon_type.h"

#include <array>
#include <utility>

namespace data {

namespace {

// Entries stand in enum order: WeaponTypeName indexes by the enum's value, while
// WeaponTypeFromName compares texts.
constexpr std::array<std::pair<WeaponType, std::string_view>, 4> kNames{{
    {WeaponType::Pistol, "Pistol"},
    {WeaponType::ShotGun, "ShotGun"},
    {WeaponType::SMG, "SMG"},
    {WeaponType::SR, "SR"},
}};

}  // namespace

std::optional<WeaponType> WeaponTypeFromName(std::string_view name) {
  for (const auto& [type, text] : kNames) {
    if (text == name) return type;
  }
  return std::nullopt;
}

std::string_view WeaponTypeName(WeaponType type) { return kNames[static_cast<int>(type)].second; }

}  // namespace data
