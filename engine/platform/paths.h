#pragma once
// Where the game keeps its files on this machine.
//
// The persistent data directory holds the save, the stored settings, the user's settings file
// and downloaded content: $XDG_DATA_HOME/ridgeline-hunter, else ~/.local/share/ridgeline-hunter,
// unless the app sets another (its "--data-dir" option). Thread-safe: workers may ask for it.

#include <filesystem>

namespace engine::platform::paths {

// Created (with its parents) on first use; a failure to create it is logged, and the path is
// returned all the same so the failing file operation reports itself.
std::filesystem::path DataDir();
// careful: call before anything has stored files, or they stay in the old directory.
void SetDataDir(std::filesystem::path dir);
// Back to the default from the environment (for tests).
void ResetDataDir();

// For short-lived files: $XDG_RUNTIME_DIR, else the system's temporary directory.
std::filesystem::path RuntimeDir();

}  // namespace engine::platform::paths
