/*
 * Wraps the file operations that the progress record needs. A record passes from SetData() through
 * JSON text to CreateFile(), which logs a failed write before handing the status back; reading
 * returns the raw text and leaves parsing to the caller.
 */
#include "crosspromo/cross_io_helper.h"

#include <system_error>

#include "crosspromo/cross_save_data.h"
#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/json.h"

namespace crosspromo {

using engine::platform::Error;
using engine::platform::Status;

bool CrossIOHelper::IsFileExists(const std::filesystem::path& path) {
  // The error_code form keeps a failed lookup from throwing. Such a failure reads as false, so
  // false can also mean that the path could not be examined.
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

bool CrossIOHelper::IsDirectoryExists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

Status CrossIOHelper::CreateFile(const std::filesystem::path& path, std::string_view content) {
  Status written = engine::platform::WriteFileAtomically(path, content);
  if (!written) engine::log::Error("crosspromo: cannot write file (" + written.Message() + ")");
  return written;
}

Status CrossIOHelper::CreateDirectory(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  // An error alone does not decide: if the directory is there all the same, for instance made by
  // another process in the meantime, the call counts as success.
  if (error && !IsDirectoryExists(path)) {
    engine::log::Error("crosspromo: cannot create directory (" + path.string() + ": " + error.message() +
                       ")");
    return Error{"cannot create directory (" + path.string() + ": " + error.message() + ")"};
  }
  return engine::platform::Success();
}

engine::platform::Result<std::string> CrossIOHelper::GetData(const std::filesystem::path& path) {
  return engine::platform::ReadFile(path);
}

Status CrossIOHelper::SetData(const std::filesystem::path& path, const CrossSaveData& record) {
  return CreateFile(path, engine::platform::json::Dump(record.ToJson()));
}

}  // namespace crosspromo
