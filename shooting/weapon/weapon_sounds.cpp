#include "shooting/weapon/weapon_sounds.h"

#include <array>

#include "data/my_data.h"
#include "engine/core/log.h"

namespace shooting {
namespace {

constexpr std::array<std::string_view, 10> kNames{
    "SR01", "SR02", "SR03", "SR04", "SR05", "ShotGun01", "ShotGun02", "ShotGun03", "ShotGun04", "ShotGun05"};

std::string BaseName(int weaponId) {
  if (weaponId >= 0 && weaponId < static_cast<int>(kNames.size())) return std::string(kNames[weaponId]);
  if (const data::MyWeaponData* row = data::MyData::GetMyWeaponDataByID(weaponId)) return row->name;
  return std::to_string(weaponId);
}

std::string_view Suffix(float kind) {
  if (kind == 1) return "_换弹";
  if (kind == 2) return "_上膛";
  if (kind == 3) return "_瞄准";
  return "";
}

}  // namespace

std::string WeaponSoundName(int weaponId, float kind) {
  return BaseName(weaponId) + std::string(Suffix(kind));
}

std::optional<core::AudioType> AudioTypeFromName(std::string_view name) {
  for (int i = 0; i < core::kAudioTypeCount; ++i)
    if (core::AudioTypeName(static_cast<core::AudioType>(i)) == name) return static_cast<core::AudioType>(i);
  return std::nullopt;
}

std::optional<core::AudioType> WeaponSound(int weaponId, float kind) {
  const std::string name = WeaponSoundName(weaponId, kind);
  std::optional<core::AudioType> type = AudioTypeFromName(name);
  if (!type) engine::log::Warning("weapon: no such sound (" + name + ")");
  return type;
}

}  // namespace shooting
