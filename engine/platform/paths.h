#pragma once
// Where the game keeps its files on this machine.
//
// The persistent data directory holds the save, the stored settings, the user's settings file
// and downloaded content: $XDG_DATA_HOME/ridgeline-hunter, else ~/.local/share/ridgeline-hunter,
// unless the app sets another (its "--data-dir" option). Thread-safe: workers may ask for it.
// The game writes nowhere else but the cache and runtime directories below: never beside the
// executable, never into the content.

#include <filesystem>

#include "engine/platform/result.h"

namespace engine::platform::paths {

// Created (with its parents) on first use; a failure to create it is logged, and the path is
// returned all the same so the failing file operation reports itself.
std::filesystem::path DataDir();
// careful: call before anything has stored files, or they stay in the old directory.
void SetDataDir(std::filesystem::path dir);

// For what the game can make again (navigation meshes of scenes the content has none baked
// for): $XDG_CACHE_HOME/ridgeline-hunter, else ~/.cache/ridgeline-hunter. Not created here:
// writers make the subfolder they need.
std::filesystem::path CacheDir();
// Back to the default from the environment (for tests).
void ResetDataDir();

// For short-lived files only this user may reach (sockets): "ridgeline-hunter" in
// $XDG_RUNTIME_DIR, else "ridgeline-hunter-<uid>" in the system's temporary directory. Made
// with mode 0700 when missing; refused when it is not a folder of this user's that nobody else
// may enter (a name in /tmp that another user made first must not receive our links).
Result<std::filesystem::path> RuntimeDir();

}  // namespace engine::platform::paths
