/*
 * Runs one archive extraction on a thread that the constructor starts and the destructor joins.
 * Run() reports back through the callback and two atomic flags, which other threads can poll.
 */
#include "crosspromo/zip_manager.h"

#include "engine/core/log.h"
#include "engine/platform/build_settings.h"

namespace crosspromo {

ZipManager::ZipManager(std::string name, std::string path, std::function<void()> callback,
                       engine::zip::ZipLimits limits)
    : archive_(std::move(name)),
      target_(std::move(path)),
      callback_(std::move(callback)),
      limits_(limits),
      thread_([this] { Run(); }) {}

ZipManager::~ZipManager() {
  if (thread_.joinable()) thread_.join();
}

engine::zip::ZipLimits ZipManager::LimitsFromSettings() {
  const auto& settings = engine::platform::BuildSettings::Default();
  engine::zip::ZipLimits limits;
  // The floor of 1 also stops a negative setting from becoming a huge unsigned limit. The
  // megabytes are widened to 64 bits before the shift turns them into bytes: 256 gives 268435456.
  limits.maxEntries =
      static_cast<std::uint64_t>(std::max(1, settings.GetInt("crosspromo.zip_max_entries", 10000)));
  limits.maxTotalBytes =
      static_cast<std::uint64_t>(std::max(1, settings.GetInt("crosspromo.zip_max_megabytes", 256))) << 20;
  limits.maxRatio = static_cast<std::uint64_t>(std::max(1, settings.GetInt("crosspromo.zip_max_ratio", 100)));
  return limits;
}

void ZipManager::Run() {
  engine::zip::ZipExtractResult result = engine::zip::ExtractArchive(archive_, target_, limits_);
  if (result.Ok()) {
    engine::log::Error("解压成功");
    // Runs before either flag is set. The callback must not destroy this object, as the destructor
    // would then join the very thread it runs on.
    callback_();
    completed_ = true;
  } else {
    engine::log::Error("crosspromo: archive refused (" + archive_.string() +
                       (result.entry.empty() ? "" : " " + result.entry) + ": " + result.reason + ")");
  }
  // Set last on both paths, so whoever sees finished_ true also reads the final completed_.
  finished_ = true;
}

}  // namespace crosspromo
