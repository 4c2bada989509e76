#pragma once
// Files the game could not use, kept rather than lost, and the clean-up that stops them piling up.
//
// SetAside moves a file the game cannot read out of the way, under "<file>.damaged-<UTC time>"
// (with "-2", "-3" ... when that name is taken), so its content can still be looked at and the
// game goes on without overwriting it. PruneLeftovers, run at start-up while no writer is busy,
// keeps the newest three of each kind of leftover in a folder and removes the older ones:
//   ".<name>.tmp-XXXXXX"  a crash-safe write (atomic_file.h) killed before its rename;
//   "<name>.damaged-*"    a file set aside.

#include <cstddef>
#include <filesystem>

#include "engine/platform/result.h"

namespace engine::platform {

inline constexpr std::size_t kLeftoversKept = 3;

// The new path, or why the file could not be moved (it then stays where it was).
Result<std::filesystem::path> SetAside(const std::filesystem::path& file);

// In dir (not below it): per file name, the newest `keep` temporary files and the newest `keep`
// set-aside files stay, the rest are removed. Returns the number removed; failures are logged.
std::size_t PruneLeftovers(const std::filesystem::path& dir, std::size_t keep = kLeftoversKept);

}  // namespace engine::platform
