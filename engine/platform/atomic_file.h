#pragma once
// Whole-file reads and crash-safe whole-file writes.
//
// Reads are for files the game keeps or is handed (saves, settings, records): only a regular
// file is read, never a pipe, device or folder (a FIFO would block the start for ever), and never
// more than a cap, so a huge or endless file cannot stall the start or fill the memory.
//
// A write goes to a temporary file beside the target, is flushed to the disk, and then renamed
// over the target, so a reader (or the next start after a crash or a full disk) sees either the
// old file or the new one, never a torn mix. New files are readable by the owner only.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/result.h"

namespace engine::platform {

// Replaces the file's content with bytes. On failure the old file is untouched, no temporary
// file is left behind, and the message names the step and the path.
Status WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The largest file ReadFile takes unless told otherwise.
inline constexpr std::size_t kDefaultMaxReadBytes = std::size_t{16} << 20;

// The whole file; an error when it is missing or unreadable, is not a regular file ("not a
// regular file") or holds more than maxBytes ("larger than N bytes").
Result<std::string> ReadFile(const std::filesystem::path& path, std::size_t maxBytes = kDefaultMaxReadBytes);

}  // namespace engine::platform
