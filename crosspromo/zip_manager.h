#pragma once
// ZipManager: unpacks one ZIP archive on a worker thread of its own.
//
// The archive is checked entry by entry before anything is written and unpacked into a
// temporary folder beside the target that is renamed onto it only when every entry was written
// (engine/zip/zip_archive.h), so a refused or interrupted archive never leaves a target folder
// that a later run would take as unpacked. On success it writes "解压成功" and runs the callback
// on the worker thread; a refusal or failure is logged in one line and runs no callback.
//
// Destroying the object waits for the worker (an extraction cannot be cut short).

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "engine/zip/zip_archive.h"

namespace crosspromo {

class ZipManager {
 public:
  // Starts the worker at once. [in] name: the archive; path: the folder to make.
  ZipManager(std::string name, std::string path, std::function<void()> callback,
             engine::zip::ZipLimits limits = {});
  ~ZipManager();
  ZipManager(const ZipManager&) = delete;
  ZipManager& operator=(const ZipManager&) = delete;

  bool Finished() const { return finished_.load(); }
  bool Completed() const { return completed_.load(); }

  // The entry limits from the settings "crosspromo.zip_max_entries" (10000),
  // "crosspromo.zip_max_megabytes" (256, unpacked) and "crosspromo.zip_max_ratio" (100, unpacked
  // over packed; video and images hardly compress), far above real packages. Main thread.
  static engine::zip::ZipLimits LimitsFromSettings();

 private:
  void Run();

  std::filesystem::path archive_;
  std::filesystem::path target_;
  std::function<void()> callback_;
  engine::zip::ZipLimits limits_;
  std::atomic<bool> finished_{false};
  std::atomic<bool> completed_{false};
  std::thread thread_;  // last: starts once every member above is ready
};

}  // namespace crosspromo
