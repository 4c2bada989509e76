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
//   server answers 200 with the expected JSON (at most 1 MiB, within 60 s).
//   Then videos are downloaded one after another, each finished one unpacked behind them; when
//   every video is dealt with the animated images follow the same way.
// One bad package never blocks the others: a package that fails to download (its partial file
// stays for the next run to resume), is refused (over the size cap, empty) or whose archive is
// refused (damaged, over the unpacked caps: the archive is deleted) is passed over for this run
// and the next is taken; a later run tries it again, fetching a refused one whole. The record's
// counters stay what they were: the number of leading packages downloaded and unpacked, so a
// passed-over package keeps them below it and a later run starts there (packages after it that
// were done meanwhile are found complete by their length, or unpacked by their folder).
// Counters beyond the list's length (a damaged record) are brought back to it, with a line.
// Downloads (CrossDownload) and extractions (ZipManager) each run on a worker thread; one
// download and one extraction may run at once. Their outcomes are taken on the main thread when
// the worker has finished, so every worker has an owner that stops and joins it when the game
// quits or the component goes away.
//
// The server's address is the setting "crosspromo.url" (ending in "/"); empty, nothing is
// requested and the log says so once. App_Name defaults to the setting "app.display_name". A
// package may be at most "crosspromo.max_package_megabytes" (64) large.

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

  // Where a package of the run's list stands in this run.
  enum class Stage : unsigned char {
    Waiting,     // not yet downloaded in this run
    Downloaded,  // its archive is complete
    PassedOver,  // failed or refused: a later run tries it again
    Unpacked,
  };

  engine::Routine DownloadChain(Kind kind);
  engine::Routine UnpackWatcher(Kind kind);
  void SettleDownload(Kind kind, int n, const CrossDownload& download);
  void CompleteUnpack(Kind kind, int n);
  void RefuseArchive(Kind kind, int n);
  // The stages of a kind from the record's counters, which are first bounded by the list.
  void StartStages(Kind kind);
  // The record's counters: the leading packages downloaded, and unpacked.
  void UpdateRecord(Kind kind);

  std::atomic<int>& Downloaded(Kind kind) const;
  std::atomic<int>& Unpacked(Kind kind) const;
  std::string PackagePath(Kind kind, std::size_t n) const;  // without ".zip"

  std::optional<AdvertisingIdAnswer> lastAnswer_;  // logged once per distinct answer
  int workersStarted_ = 0;
  std::int64_t maxPackageBytes_ = CrossDownload::kDefaultMaxBytes;
  std::array<std::vector<Stage>, 2> stages_;
  std::array<int, 2> nextDownload_{};  // the download chain's place in the run's list
  std::array<int, 2> nextUnpack_{};    // the unpack watcher's
  // Last: destroyed first, so workers are joined before the fields their callbacks touch.
  std::array<std::unique_ptr<CrossDownload>, 2> downloads_;
  std::array<std::unique_ptr<ZipManager>, 2> zips_;
};

}  // namespace crosspromo
