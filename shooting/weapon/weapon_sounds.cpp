/*
 * Builds a sound name from the weapon's name and a suffix, then finds the AudioType with exactly
 * that name.
 */
#include "shooting/weapon/weapon_sounds.h"

#include "data/weapon_name.h"
#include "engine/core/log.h"

namespace shooting {
namespace {

// The kinds are small whole numbers, which float holds exactly, so == is reliable.
std::string_view Suffix(float kind) {
  if (kind == 1) return "_换弹";
  if (kind == 2) return "_上膛";
  if (kind == 3) return "_瞄准";
  return "";
}

}  // namespace

std::string WeaponSoundName(int weaponId, float kind) {
  return data::WeaponSoundName(weaponId) + std::string(Suffix(kind));
}

std::optional<core::AudioType> AudioTypeFromName(std::string_view name) {
  // Linear scan; the first matching enumerator wins.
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
