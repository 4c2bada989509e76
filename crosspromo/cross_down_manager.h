#pragma once
// CrossDownManager: fetches the list of promoted games from the cross-promotion server and
// downloads and unpacks, for each, a video package and an animated-image package into the data
// directory ("Video/<name>.zip" unpacked into "Video/<name>", the same under "Gif/"), so that a
// promotion screen can show them later without waiting for the network. Progress is kept in
// CrossSaveData, so each run continues what the previous ones left, resuming partial files.
//
// One component in the first scene. The sequence runs as timed routines on the main thread:
//   Start: the advertising-id loop (asks again every 2 s while the id is empty), and after 3 s
//   the record writer (CrossSaveManager) and the list request, retried every 5 s until the
//   server answers 200 with the expected JSON (at most 1 MiB).
//   Then videos are downloaded one after another, each finished one unpacked behind them; when
//   every video is unpacked the animated images follow the same way.
// Downloads (CrossDownload) and extractions (ZipManager) each run on a worker thread; one
// download and one extraction may run at once. The next download is started from the main
// thread when the previous worker has completed, so every worker has an owner that stops and
// joins it when the game quits or the component goes away.
//
// The server's address is the setting "crosspromo.url" (ending in "/"); empty, nothing is
// requested and the log says so once. App_Name defaults to the setting "app.display_name".

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "crosspromo/advertising_id.h"
#include "crosspromo/cross_download.h"
#include "crosspromo/cross_package_need.h"
#include "crosspromo/zip_manager.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/platform/result.h"

namespace crosspromo {

class CrossSaveData;

class CrossDownManager : public engine::Behaviour {
 public:
  static inline engine::Ref<CrossDownManager> instance;

  std::string App_Name;  // set-up: this app's name towards the server
  std::string adid;      // the advertising identifier, empty until known
  std::string savepath;  // the persistent data directory
  // The run's promoted games: positions in the record's packageNeeds, in list order, without
  // this app's own entry. Positions, so that a change made here (the ":" rename) is the record's.
  std::vector<std::size_t> packageNeeds;
  // An extraction completed since the flag was last cleared: isUnpack for videos, isGifUnpack
  // for animated images. Two flags, so a video follow-up left waiting (when a run finds every
  // video unpacked) cannot take an image's completion for its own and start the images twice.
  std::atomic<bool> isUnpack{false};
  std::atomic<bool> isGifUnpack{false};

  static void Describe(engine::FieldList<CrossDownManager>& f) {
    f.Field("App_Name", &CrossDownManager::App_Name);
  }

  void Awake() override;
  void Start() override;
  void OnApplicationQuit() override { StopWorkers(); }
  void OnDestroy() override;

  // Entry n of the run's list.
  CrossPackageNeed& Entry(std::size_t n) const;
  // Workers started by this component (downloads and extractions).
  int workersStarted() const { return workersStarted_; }
  // Stops every download and waits for every worker to end.
  void StopWorkers();

  // The server's list answer: an object whose "data" is a list of promoted games.
  static engine::platform::Result<std::vector<CrossPackageNeed>> ParseListAnswer(const std::string& body);

 private:
  enum Kind { kVideo = 0, kGif = 1 };

  engine::Routine AdvertisingIdLoop();
  void RequestAdvertisingId();
  void TakeAdvertisingId(const AdvertisingIdAnswer& answer);
  engine::Routine Begin();
  engine::Routine ListRequest();
  void TakeList(const std::vector<CrossPackageNeed>& list);
  void StartChains(Kind kind);

  engine::Routine DownloadChain(Kind kind);
  engine::Routine UnpackWatcher(Kind kind);
  engine::Routine UnpackFollowUp(Kind kind);
  void CompleteUnpack(Kind kind);

  std::atomic<int>& Downloaded(Kind kind) const;
  std::atomic<int>& Unpacked(Kind kind) const;
  std::atomic<bool>& UnpackFlag(Kind kind) { return kind == kVideo ? isUnpack : isGifUnpack; }
  std::string PackagePath(Kind kind, std::size_t n) const;  // without ".zip"

  std::optional<AdvertisingIdAnswer> lastAnswer_;  // logged once per distinct answer
  int workersStarted_ = 0;
  // Last: destroyed first, so workers are joined before the fields their callbacks touch.
  std::array<std::unique_ptr<CrossDownload>, 2> downloads_;
  std::array<std::unique_ptr<ZipManager>, 2> zips_;
};

}  // namespace crosspromo
