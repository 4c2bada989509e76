#pragma once
// The weapons' own sounds, filed in core::AudioType under the weapon's name: the shot bare
// ("SR01"), the reload "_换弹", the chamber "_上膛" and the aim "_瞄准".
//
// EWeaponName gives the names of weapon ids 0..9. The other weapons (pistols and SMGs) are
// filed under their table name ("Pistol01"): reading their id as a number instead would pick
// an unrelated sound (id 10 is 木头击中).

#include <optional>
#include <string>
#include <string_view>

#include "core/audio/audio_type.h"

namespace shooting {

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
  ShotGun05 = 9
};

// kind: 1 reload, 2 chamber, 3 aim, any other value the shot (what the animation events pass).
std::string WeaponSoundName(int weaponId, float kind);
// The AudioType of that name; nullopt (logged) when the game has no such sound.
std::optional<core::AudioType> WeaponSound(int weaponId, float kind);
std::optional<core::AudioType> AudioTypeFromName(std::string_view name);

}  // namespace shooting
