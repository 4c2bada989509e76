#pragma once
// The weapons' own sounds, filed in core::AudioType under the weapon's name
// (data::WeaponSoundName): the shot bare ("SR01"), the reload "_换弹", the chamber "_上膛"
// and the aim "_瞄准".

#include <optional>
#include <string>
#include <string_view>

#include "core/audio/audio_type.h"

namespace shooting {

// kind: 1 reload, 2 chamber, 3 aim, any other value the shot (what the animation events pass).
std::string WeaponSoundName(int weaponId, float kind);
// The AudioType of that name; nullopt (logged) when the game has no such sound.
std::optional<core::AudioType> WeaponSound(int weaponId, float kind);
std::optional<core::AudioType> AudioTypeFromName(std::string_view name);

}  // namespace shooting
