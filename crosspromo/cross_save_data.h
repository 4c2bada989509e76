#pragma once
// CrossSaveData: the persistent cross-promotion record, one per run (CrossGameDefines has its
// file). It lists every promoted game received so far and counts what is downloaded and
// unpacked, so a run continues where the previous ones stopped.
//
// File form: one JSON object with the members below in this order, packageNeeds null in a new
// record. Reading on first use: a missing or empty file gives a new record; a file that is not
// such an object, or anything else in its place, is set aside as "CrossSave.damaged-<time>"
// (engine/platform/leftover_files.h; logged) and a new record is written in its place. A count above INT_MAX
// is read as INT_MAX (the manager bounds the counts by its list).
//
// Threads: the counters and flags are atomics, read and written from any thread (the manager
// writes them on the main thread). packageNeeds belongs to the main thread.

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "crosspromo/cross_package_need.h"
#include "engine/platform/json.h"
#include "engine/platform/result.h"

namespace crosspromo {

class CrossSaveData {
 public:
  // Loaded on first use from CrossGameDefines::SAVEDATA_FILENAME(). Any thread; the workers'
  // completions reach the record through it.
  static CrossSaveData& Instance();
  // Drops the loaded record, so the next use reads the file again (a new run, in tests).
  // careful: only while no worker runs.
  static void ForgetInstance();

  // Every promoted game received so far, in the order first received; null in a new record.
  std::optional<std::vector<CrossPackageNeed>> packageNeeds;
  std::atomic<int> DownLoadVideo{0};           // video packages fully downloaded (entries 0 ... n-1)
  std::atomic<int> DownLoadGif{0};             // animated-image packages fully downloaded
  std::atomic<int> ZipVideoUnpackNum{0};       // video packages unpacked
  std::atomic<int> ZipGifUnpackNum{0};         // animated-image packages unpacked
  std::atomic<bool> NeedOpenOtherGame{false};  // kept; nothing sets it
  std::atomic<bool> ad_cache_start{false};     // the server's list arrived once
  std::atomic<bool> ad_cache_end{false};       // a run found every video downloaded

  engine::platform::Json ToJson() const;
  // An error names the member that was wrong.
  static engine::platform::Result<std::unique_ptr<CrossSaveData>> FromJson(
      const engine::platform::Json& json);
};

}  // namespace crosspromo
