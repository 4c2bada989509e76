#pragma once
// Whole-file reads and crash-safe whole-file writes.
//
// A write goes to a temporary file beside the target, is flushed to the disk, and then renamed
// over the target, so a reader (or the next start after a crash or a full disk) sees either the
// old file or the new one, never a torn mix. New files are readable by the owner only.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/result.h"

namespace engine::platform {

// Replaces the file's content with bytes. On failure the old file is untouched, no temporary
// file is left behind, and the message names the step and the path.
Status WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The whole file; an error when it is missing or unreadable.
Result<std::string> ReadFile(const std::filesystem::path& path);

}  // namespace engine::platform
