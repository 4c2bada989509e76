/*
 * Derives the file path from the directory path on each call, so the two move together when the
 * data directory changes.
 */
#include "crosspromo/cross_game_defines.h"

#include "engine/platform/paths.h"

namespace crosspromo {

std::filesystem::path CrossGameDefines::SAVEDATA_DIRECTORY() {
  return engine::platform::paths::DataDir() / "CrossData";
}

std::filesystem::path CrossGameDefines::SAVEDATA_FILENAME() { return SAVEDATA_DIRECTORY() / "CrossSave"; }

}  // namespace crosspromo
