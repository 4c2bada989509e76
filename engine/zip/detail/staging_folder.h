#pragma once
// The hidden folder beside a target into which an archive is unpacked before it is renamed
// onto the target.

#include <filesystem>
#include <optional>
#include <string>

namespace engine::zip::detail {

// Removes what an earlier, interrupted extraction into `target` left beside it.
void RemoveStaleStaging(const std::filesystem::path& target);

// Creates a new empty staging folder beside `target` (creating the target's parent folders);
// nullopt with `error` filled when that fails.
std::optional<std::filesystem::path> MakeStagingFolder(const std::filesystem::path& target,
                                                       std::string& error);

}  // namespace engine::zip::detail
