#pragma once
// GameDefines: the resource-path prefixes the loaders use and where the save lives.
// Header-only, like MonoSingleton, for the data module's save code.

#include <filesystem>
#include <string_view>

#include "engine/platform/paths.h"

namespace core {

struct GameDefines {
  static constexpr std::string_view PREFAB_DIRECTORY_UI = "Prefabs/UI/";        // + UIPanelType name
  static constexpr std::string_view PREFAB_DIRECTORY_SOUND = "Prefabs/Sound/";  // sound players
  static constexpr std::string_view AUDIO_DIRECTORY = "Audio/";                 // + AudioType name

  // The persistent data directory + "/Data". Read from the data directory on every call, so a
  // test (or the "--data-dir" option) that moves the data directory moves the save with it.
  static std::filesystem::path SAVEDATA_DIRECTORY() { return engine::platform::paths::DataDir() / "Data"; }
  // SAVEDATA_DIRECTORY + "/Save".
  static std::filesystem::path SAVEDATA_FILENAME() { return SAVEDATA_DIRECTORY() / "Save"; }
};

}  // namespace core
