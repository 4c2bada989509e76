#pragma once
// The checks made on a whole archive before extraction writes anything.

#include <string>
#include <string_view>
#include <vector>

#include "engine/zip/zip_archive.h"

namespace engine::zip::detail {

// Why an entry name may not be written below the target folder; "" when it is safe.
std::string UnsafeNameReason(std::string_view name);

// The first refusal among the entries (count, names, kinds, total size, ratio to archiveBytes),
// or an Ok result.
ZipExtractResult CheckEntries(const std::vector<ZipEntry>& entries, const ZipLimits& limits,
                              std::uint64_t archiveBytes);

}  // namespace engine::zip::detail
