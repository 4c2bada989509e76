#pragma once
// File helpers of the cross-promotion record. Writes are atomic (a temporary file renamed over
// the target), so a crash or a full disk leaves the old record or the new one, never a torn one.
// Failures are logged as "crosspromo: <what> (<path>: <why>)" and returned.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/result.h"

namespace crosspromo {

class CrossSaveData;

struct CrossIOHelper {
  static bool IsFileExists(const std::filesystem::path& path);
  static bool IsDirectoryExists(const std::filesystem::path& path);
  // Creates or replaces the file with content.
  static engine::platform::Status CreateFile(const std::filesystem::path& path, std::string_view content);
  // With its parents; an existing directory is success.
  static engine::platform::Status CreateDirectory(const std::filesystem::path& path);
  // The file's text; an error when missing or unreadable.
  static engine::platform::Result<std::string> GetData(const std::filesystem::path& path);
  // Serialises the record and replaces the file's text with it.
  static engine::platform::Status SetData(const std::filesystem::path& path, const CrossSaveData& record);
};

}  // namespace crosspromo
