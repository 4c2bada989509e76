/*
 * Runs the promoted-games pipeline as routines on the main thread, from the server's list through
 * video packages to animated-image packages. ListRequest hands a parsed list to TakeList, which
 * merges it into the CrossSaveData record, rebuilds the per-run stages and starts the video
 * chains. For each kind, DownloadChain fills stages_ and UnpackWatcher follows behind it, reading
 * those stages; the end of the video watcher starts the same pair for Gif. Worker threads do the
 * transfers and extractions, but stages and counters change on the main thread, once a worker
 * reports that it has finished.
 */
#include "crosspromo/cross_down_manager.h"

#include <algorithm>

#include "crosspromo/cross_io_helper.h"
#include "crosspromo/cross_save_data.h"
#include "crosspromo/cross_save_manager.h"
#include "crosspromo/safe_file_name.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/net/http_client.h"
#include "engine/net/url.h"
#include "engine/platform/app_info.h"
#include "engine/platform/build_settings.h"
#include "engine/platform/json.h"
#include "engine/platform/paths.h"

namespace crosspromo {

using engine::platform::Json;

namespace {

constexpr float kAdvertisingIdRetrySeconds = 2;
constexpr float kStartDelaySeconds = 3;
constexpr float kListRetrySeconds = 5;
constexpr std::int64_t kMaxListAnswerBytes = 1 << 20;
constexpr long kListTimeoutMs = 60000;

// Returns a reference into the shared record, creating an empty list on first use. Appending to
// the list may move its elements, which is why the run keeps positions rather than pointers.
std::vector<CrossPackageNeed>& RecordList() {
  CrossSaveData& record = CrossSaveData::Instance();
  if (!record.packageNeeds) record.packageNeeds.emplace();
  return *record.packageNeeds;
}

}  // namespace

void CrossDownManager::Awake() { instance.Reset(this); }

void CrossDownManager::OnDestroy() {
  StopWorkers();
  // Cleared only while it still refers to this component, so a newer one that has registered
  // itself in Awake keeps its place.
  if (instance.Get() == this) instance.Reset();
}

void CrossDownManager::Start() {
  const auto& settings = engine::platform::BuildSettings::Default();
  if (App_Name.empty()) App_Name = settings.GetString("app.display_name");
  // Megabytes to bytes: 64 gives 67108864. A zero or negative setting becomes 1 MB, and widening
  // before the shift keeps settings of 2048 and above from overflowing an int.
  maxPackageBytes_ = std::int64_t{std::max(1, settings.GetInt("crosspromo.max_package_megabytes", 64))} << 20;
  StartRoutine(AdvertisingIdLoop());
  StartRoutine(Begin());
}

// Leaves every slot empty, which is also the signal on which the waiting chains end instead of
// settling a package.
void CrossDownManager::StopWorkers() {
  // Both downloads are told to stop before either is joined, so their shutdowns overlap instead of
  // adding up.
  for (auto& download : downloads_) {
    if (download) download->isStop = true;
  }
  for (auto& download : downloads_) download.reset();
  for (auto& zip : zips_) zip.reset();
}

// Two lookups: n is a place in the run's list, whose value is a position in the record. With
// packageNeeds {0, 2}, Entry(1) is the record's third game. An n outside the list throws
// std::out_of_range.
CrossPackageNeed& CrossDownManager::Entry(std::size_t n) const { return RecordList().at(packageNeeds.at(n)); }

// ---- advertising id ----

engine::Routine CrossDownManager::AdvertisingIdLoop() {
  for (;;) {
    RequestAdvertisingId();
    // The answer comes in a later frame, so the id is tested after the wait and not straight after
    // the request.
    co_await engine::WaitSeconds{kAdvertisingIdRetrySeconds};
    if (!adid.empty()) co_return;
  }
}

void CrossDownManager::RequestAdvertisingId() {
  // The lambda may hold this because the answer is dropped if the component goes away first. The
  // returned bool is not needed: an unanswered request leaves adid empty and the loop asks again.
  RequestAdvertisingIdentifierAsync(*this,
                                    [this](const AdvertisingIdAnswer& answer) { TakeAdvertisingId(answer); });
}

void CrossDownManager::TakeAdvertisingId(const AdvertisingIdAnswer& answer) {
  // The loop asks every 2 s while there is no id; one line per distinct answer keeps the log readable.
  if (lastAnswer_ != answer) {
    engine::log::Info("advertisingId " + answer.advertisingId + " " +
                      (answer.trackingEnabled ? "True" : "False") + " " + answer.errorMsg);
    lastAnswer_ = answer;
  }
  adid = answer.advertisingId;
}

// ---- list request ----

engine::Routine CrossDownManager::Begin() {
  co_await engine::WaitSeconds{kStartDelaySeconds};
  // Added before the list request starts, so the record's writer exists by the time TakeList
  // changes the record.
  if (!GetComponent<CrossSaveManager>()) GetObject().AddComponent<CrossSaveManager>();
  StartRoutine(ListRequest());
}

// All or nothing: one entry that cannot be read rejects the whole answer, and ListRequest then
// retries. An empty "data" list is valid and gives an empty vector.
engine::platform::Result<std::vector<CrossPackageNeed>> CrossDownManager::ParseListAnswer(
    const std::string& body) {
  using engine::platform::Error;
  auto parsed = engine::platform::json::Parse(body);
  if (!parsed) return Error{parsed.Message()};
  if (!parsed->is_object()) return Error{"the answer is not an object"};
  auto data = parsed->find("data");
  if (data == parsed->end() || !data->is_array()) return Error{"\"data\" is not a list"};
  std::vector<CrossPackageNeed> list;
  for (const Json& entry : *data) {
    auto need = PackageNeedFromJson(entry);
    if (!need) return Error{need.Message()};
    list.push_back(std::move(*need));
  }
  return list;
}

engine::Routine CrossDownManager::ListRequest() {
  const std::string base = engine::platform::BuildSettings::Default().GetString("crosspromo.url");
  if (base.empty()) {
    engine::log::Info("crosspromo: no server address (crosspromo.url), the promoted games are not requested");
    co_return;
  }
  for (;;) {
    // This does not wait for the answer, so the request below goes out with an empty "ifa" while
    // the id is unknown.
    if (adid.empty()) RequestAdvertisingId();
    savepath = engine::platform::paths::DataDir().string();
    engine::net::HttpRequest request;
    request.url = engine::net::QueryBuilder()
                      .Add("ifa", adid)
                      .Add("app_name", App_Name)
                      .Add("os", "android")
                      .AppendTo(base + "adjust/cache_cross_video");
    request.maxResponseBytes = kMaxListAnswerBytes;
    request.totalTimeoutMs = kListTimeoutMs;
    engine::net::HttpHandle handle = engine::net::HttpClient::Instance().Start(std::move(request));
    // The handle lives in the coroutine's frame, so the reference stays valid while the routine is
    // suspended.
    co_await engine::WaitUntil{[&handle] { return handle.IsDone(); }};
    const engine::net::HttpResponse& response = handle.Result();
    // Both are checked, so a 200 whose transfer reported an error is retried rather than parsed.
    if (response.status == 200 && response.transportError.empty()) {
      auto list = ParseListAnswer(response.body);
      if (list) {
        // Ordinary progress is logged at Error level throughout this class, so such a line does
        // not by itself mean a failure.
        engine::log::Error("请求成功");
        CrossSaveData::Instance().ad_cache_start = true;
        (void)CrossIOHelper::CreateDirectory(std::filesystem::path(savepath) / "Video");
        (void)CrossIOHelper::CreateDirectory(std::filesystem::path(savepath) / "Gif");
        engine::log::Error(response.body);
        // Comes after savepath is set and the folders are requested, because the chains started
        // here build their paths from savepath. Returning afterwards ends the retry loop, so the
        // chains start once.
        TakeList(*list);
        co_return;
      }
      engine::log::Error("crosspromo: the list answer is not the expected JSON (" + list.Message() + ")");
    } else if (!response.transportError.empty()) {
      engine::log::Error("crosspromo: list request failed (" + response.transportError + ")");
    }
    engine::log::Error("请求错误,等待之后重新请求");
    co_await engine::WaitSeconds{kListRetrySeconds};
    engine::log::Error("等待结束");
  }
}

void CrossDownManager::TakeList(const std::vector<CrossPackageNeed>& list) {
  // Merging goes by position, not by name: with 3 games recorded and 5 in the answer, only answer
  // entries 3 and 4 are appended. A shorter answer removes nothing.
  std::vector<CrossPackageNeed>& record = RecordList();
  // Games the record already holds are neither replaced nor refreshed: positions are progress.
  for (std::size_t i = record.size(); i < list.size(); ++i) record.push_back(list[i]);
  // With four recorded games and this app at position 1, the run's list becomes {0, 2, 3}. The
  // app's entry stays in the record, so the other positions hold, while stages and counters index
  // the shortened list.
  packageNeeds.clear();
  for (std::size_t i = 0; i < record.size(); ++i) packageNeeds.push_back(i);
  auto own = std::find_if(packageNeeds.begin(), packageNeeds.end(), [&](std::size_t i) {
    return record[i].package_name == engine::platform::app::Identifier();
  });
  if (own != packageNeeds.end()) packageNeeds.erase(own);
  for (std::size_t i : packageNeeds) {
    std::string& name = record[i].game_name;
    // The name becomes part of the package's path. The change is made in the record itself, so
    // later runs derive the same path.
    if (name.find(':') != std::string::npos) {
      engine::log::Error("wwwwwwwwwww");
      std::replace(name.begin(), name.end(), ':', '-');
      engine::log::Error(name + "    ===");
    }
    engine::log::Error(name);
  }
  // The stages of both kinds are set before any chain starts, since the chains index them without
  // checking.
  StartStages(kVideo);
  StartStages(kGif);
  StartChains(kVideo);
}

// ---- progress ----

std::atomic<int>& CrossDownManager::Downloaded(Kind kind) const {
  CrossSaveData& record = CrossSaveData::Instance();
  return kind == kVideo ? record.DownLoadVideo : record.DownLoadGif;
}

std::atomic<int>& CrossDownManager::Unpacked(Kind kind) const {
  CrossSaveData& record = CrossSaveData::Instance();
  return kind == kVideo ? record.ZipVideoUnpackNum : record.ZipGifUnpackNum;
}

std::string CrossDownManager::PackagePath(Kind kind, std::size_t n) const {
  return savepath + (kind == kVideo ? "/Video/" : "/Gif/") + SafeFileName(Entry(n).game_name);
}

// Rebuilds the run's state from the saved counters. With 5 games, 3 downloaded and 1 unpacked, the
// stages are Unpacked, Downloaded, Downloaded, Waiting, Waiting; downloads go on at 3 and
// unpacking at 1.
void CrossDownManager::StartStages(Kind kind) {
  const int count = static_cast<int>(packageNeeds.size());
  const int downloaded = std::clamp(Downloaded(kind).load(), 0, count);
  // Bounded by the corrected download count, since a package cannot be unpacked without having
  // been downloaded. Saved counts of 7 and 6 for a list of 5 both become 5.
  const int unpacked = std::clamp(Unpacked(kind).load(), 0, downloaded);
  if (downloaded != Downloaded(kind).load() || unpacked != Unpacked(kind).load())
    engine::log::Error(std::string("crosspromo: the record's ") +
                       (kind == kVideo ? "video" : "animated-image") + " counts do not fit the list of " +
                       std::to_string(count) + ", now " + std::to_string(downloaded) + " downloaded and " +
                       std::to_string(unpacked) + " unpacked");
  stages_[kind].assign(static_cast<std::size_t>(count), Stage::Waiting);
  for (int i = 0; i < downloaded; ++i) stages_[kind][i] = i < unpacked ? Stage::Unpacked : Stage::Downloaded;
  nextDownload_[kind] = downloaded;
  nextUnpack_[kind] = unpacked;
  UpdateRecord(kind);
}

// Recomputes both counters from the stages instead of incrementing them, so they can also fall.
// Unpacked, Downloaded, PassedOver, Downloaded gives 2 downloaded and 1 unpacked: the last package
// is not counted because of the gap before it.
void CrossDownManager::UpdateRecord(Kind kind) {
  const std::vector<Stage>& stages = stages_[kind];
  auto leading = [&](auto counts) {
    return static_cast<int>(std::find_if_not(stages.begin(), stages.end(), counts) - stages.begin());
  };
  Downloaded(kind) = leading([](Stage s) { return s == Stage::Downloaded || s == Stage::Unpacked; });
  Unpacked(kind) = leading([](Stage s) { return s == Stage::Unpacked; });
}

// ---- downloads ----

engine::Routine CrossDownManager::DownloadChain(Kind kind) {
  const int count = static_cast<int>(packageNeeds.size());
  for (;;) {
    const int n = nextDownload_[kind];
    // True only on the first pass, when the record already had every package downloaded or the
    // list is empty; a chain that did any work returns at the bottom of the loop.
    if (n >= count) {
      engine::log::Error(kind == kVideo ? "全部下载完毕" : "全部Gif下载完毕");
      if (kind == kVideo && Downloaded(kVideo).load() == count) CrossSaveData::Instance().ad_cache_end = true;
      co_return;
    }
    const std::string& url = kind == kVideo ? Entry(n).download_url : Entry(n).gif_download_url;
    engine::log::Error(url);
    engine::log::Error((kind == kVideo ? "开始下载 " : "开始下载Gif ") + std::to_string(n));
    std::unique_ptr<CrossDownload>& slot = downloads_[kind];
    slot.reset();
    ++workersStarted_;
    // The callback runs on the worker thread, so it only logs; the stage is set by SettleDownload
    // after the wait.
    slot = std::make_unique<CrossDownload>(
        url, PackagePath(kind, n) + ".zip", true,
        [n] { engine::log::Error("下载完成 " + std::to_string(n)); }, maxPackageBytes_);
    // The slot is emptied when the workers are stopped at quit.
    co_await engine::WaitUntil{[&slot] { return !slot || slot->Finished(); }};
    if (!slot) co_return;
    SettleDownload(kind, n, *slot);
    // The last package's end ends the chain; only a later run that finds all done says so.
    if (nextDownload_[kind] == count) co_return;
  }
}

// Moves the chain on whatever the outcome. Leaving Waiting is what releases the UnpackWatcher for
// package n, which skips it if it was passed over.
void CrossDownManager::SettleDownload(Kind kind, int n, const CrossDownload& download) {
  if (download.Completed()) {
    stages_[kind][n] = Stage::Downloaded;
  } else {
    stages_[kind][n] = Stage::PassedOver;
    engine::log::Error("crosspromo: package " + std::to_string(n) + " passed over for this run (" +
                       (download.Result() == CrossDownload::Outcome::Refused ? "refused" : "not downloaded") +
                       "), a later run tries it again");
  }
  ++nextDownload_[kind];
  UpdateRecord(kind);
}

// ---- unpacking ----

engine::Routine CrossDownManager::UnpackWatcher(Kind kind) {
  const int num = static_cast<int>(packageNeeds.size());
  while (nextUnpack_[kind] < num) {
    const int n = nextUnpack_[kind];
    co_await engine::WaitUntil{[this, kind, n] { return stages_[kind][n] != Stage::Waiting; }};
    if (stages_[kind][n] == Stage::Downloaded) {
      engine::log::Error((kind == kVideo ? "开始解压视频 " : "开始解压Gif ") + std::to_string(n));
      const std::string target = PackagePath(kind, static_cast<std::size_t>(n));
      // An existing folder counts as a finished unpack and its contents are not examined, so
      // nothing else may create a folder at this path.
      if (CrossIOHelper::IsDirectoryExists(target)) {
        CompleteUnpack(kind, n);
      } else {
        std::unique_ptr<ZipManager>& slot = zips_[kind];
        slot.reset();
        ++workersStarted_;
        slot = std::make_unique<ZipManager>(
            target + ".zip", target, [] {}, ZipManager::LimitsFromSettings());
        co_await engine::WaitUntil{[&slot] { return !slot || slot->Finished(); }};
        // Ending here also keeps the Gif chains from starting after the workers were stopped.
        if (!slot) co_return;
        slot->Completed() ? CompleteUnpack(kind, n) : RefuseArchive(kind, n);
      }
    }
    if (++nextUnpack_[kind] < num) engine::log::Error(kind == kVideo ? "继续解压video" : "继续解压Gif");
  }
  // By now each video has left Waiting, so no video download overlaps the Gif ones. An empty list
  // gets here at once.
  if (kind == kGif) co_return;
  co_await engine::NextFrame{};
  engine::log::Error("视频解压数量已最大 可以开始处理Gif了");
  StartChains(kGif);
}

void CrossDownManager::StartChains(Kind kind) {
  StartRoutine(DownloadChain(kind));
  StartRoutine(UnpackWatcher(kind));
}

void CrossDownManager::CompleteUnpack(Kind kind, int n) {
  engine::log::Error((kind == kVideo ? "视频解压完成 " : "Gif解压完成 ") + std::to_string(n));
  stages_[kind][n] = Stage::Unpacked;
  UpdateRecord(kind);
}

// The version file goes with the archive. If the full-length archive stayed, the next run would
// take it as complete and refuse it again. Removal errors are ignored.
void CrossDownManager::RefuseArchive(Kind kind, int n) {
  const std::filesystem::path archive = PackagePath(kind, static_cast<std::size_t>(n)) + ".zip";
  std::error_code ignored;
  std::filesystem::remove(archive, ignored);
  std::filesystem::remove(CrossDownload::VersionFile(archive), ignored);
  engine::log::Error("crosspromo: archive " + std::to_string(n) + " deleted, a later run fetches it whole (" +
                     archive.string() + ")");
  stages_[kind][n] = Stage::PassedOver;
  // Lowers the download counter too: with three packages downloaded and number 1 refused, it drops
  // from 3 to 1, so the next run starts there. nextDownload_ is left alone, so this run does not
  // retry.
  UpdateRecord(kind);
}

ENGINE_REGISTER_COMPONENT(CrossDownManager);

}  // namespace crosspromo
