#pragma once
// Writes one archive entry below a folder, streaming it through a fixed buffer.

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/zip/zip_archive.h"

namespace engine::zip::detail {

// Creates `entry` (a file or a directory, with its missing parent folders) below `root`.
// A file is never larger than its declared size nor than `budget`, the bytes still allowed;
// `budget` shrinks by what was written. Returns an Ok result or the failure.
ZipExtractResult WriteEntry(::zip* archive, std::uint64_t index, const ZipEntry& entry,
                            const std::filesystem::path& root, std::uint64_t& budget);

}  // namespace engine::zip::detail
