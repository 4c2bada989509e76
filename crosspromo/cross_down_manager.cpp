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

std::vector<CrossPackageNeed>& RecordList() {
  CrossSaveData& record = CrossSaveData::Instance();
  if (!record.packageNeeds) record.packageNeeds.emplace();
  return *record.packageNeeds;
}

}  // namespace

void CrossDownManager::Awake() { instance.Reset(this); }

void CrossDownManager::OnDestroy() {
  StopWorkers();
  if (instance.Get() == this) instance.Reset();
}

void CrossDownManager::Start() {
  if (App_Name.empty()) App_Name = engine::platform::BuildSettings::Default().GetString("app.display_name");
  StartRoutine(AdvertisingIdLoop());
  StartRoutine(Begin());
}

void CrossDownManager::StopWorkers() {
  for (auto& download : downloads_) {
    if (download) download->isStop = true;
  }
  for (auto& download : downloads_) download.reset();
  for (auto& zip : zips_) zip.reset();
}

CrossPackageNeed& CrossDownManager::Entry(std::size_t n) const { return RecordList().at(packageNeeds.at(n)); }

// ---- advertising id ----

engine::Routine CrossDownManager::AdvertisingIdLoop() {
  for (;;) {
    RequestAdvertisingId();
    co_await engine::WaitSeconds{kAdvertisingIdRetrySeconds};
    if (!adid.empty()) co_return;
  }
}

void CrossDownManager::RequestAdvertisingId() {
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
  if (!GetComponent<CrossSaveManager>()) GetObject().AddComponent<CrossSaveManager>();
  StartRoutine(ListRequest());
}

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
    if (adid.empty()) RequestAdvertisingId();
    savepath = engine::platform::paths::DataDir().string();
    engine::net::HttpRequest request;
    request.url = engine::net::QueryBuilder()
                      .Add("ifa", adid)
                      .Add("app_name", App_Name)
                      .Add("os", "android")
                      .AppendTo(base + "adjust/cache_cross_video");
    request.maxResponseBytes = kMaxListAnswerBytes;
    engine::net::HttpHandle handle = engine::net::HttpClient::Instance().Start(std::move(request));
    co_await engine::WaitUntil{[&handle] { return handle.IsDone(); }};
    const engine::net::HttpResponse& response = handle.Result();
    if (response.status == 200 && response.transportError.empty()) {
      auto list = ParseListAnswer(response.body);
      if (list) {
        engine::log::Error("请求成功");
        CrossSaveData::Instance().ad_cache_start = true;
        (void)CrossIOHelper::CreateDirectory(std::filesystem::path(savepath) / "Video");
        (void)CrossIOHelper::CreateDirectory(std::filesystem::path(savepath) / "Gif");
        engine::log::Error(response.body);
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
  std::vector<CrossPackageNeed>& record = RecordList();
  // Games the record already holds are neither replaced nor refreshed: positions are progress.
  for (std::size_t i = record.size(); i < list.size(); ++i) record.push_back(list[i]);
  packageNeeds.clear();
  for (std::size_t i = 0; i < record.size(); ++i) packageNeeds.push_back(i);
  auto own = std::find_if(packageNeeds.begin(), packageNeeds.end(), [&](std::size_t i) {
    return record[i].package_name == engine::platform::app::Identifier();
  });
  if (own != packageNeeds.end()) packageNeeds.erase(own);
  for (std::size_t i : packageNeeds) {
    std::string& name = record[i].game_name;
    if (name.find(':') != std::string::npos) {
      engine::log::Error("wwwwwwwwwww");
      std::replace(name.begin(), name.end(), ':', '-');
      engine::log::Error(name + "    ===");
    }
    engine::log::Error(name);
  }
  StartChains(kVideo);
}

void CrossDownManager::StartChains(Kind kind) {
  StartRoutine(DownloadChain(kind));
  StartRoutine(UnpackWatcher(kind));
  StartRoutine(UnpackFollowUp(kind));
}

// ---- downloads ----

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

engine::Routine CrossDownManager::DownloadChain(Kind kind) {
  std::atomic<int>& downloaded = Downloaded(kind);
  for (;;) {
    const int n = downloaded.load();
    const int count = static_cast<int>(packageNeeds.size());
    if (n >= count) {
      engine::log::Error(kind == kVideo ? "全部下载完毕" : "全部Gif下载完毕");
      if (kind == kVideo) CrossSaveData::Instance().ad_cache_end = true;
      co_return;
    }
    const std::string& url = kind == kVideo ? Entry(n).download_url : Entry(n).gif_download_url;
    engine::log::Error(url);
    engine::log::Error((kind == kVideo ? "开始下载 " : "开始下载Gif ") + std::to_string(n));
    std::unique_ptr<CrossDownload>& slot = downloads_[kind];
    slot.reset();
    ++workersStarted_;
    slot = std::make_unique<CrossDownload>(url, PackagePath(kind, n) + ".zip", true, [&downloaded] {
      engine::log::Error("下载完成 " + std::to_string(downloaded.load()));
      ++downloaded;
    });
    // The slot is emptied when the workers are stopped at quit.
    co_await engine::WaitUntil{[&slot] { return !slot || slot->Finished(); }};
    // A failed download stops the chain for this run; the next run resumes the partial file.
    if (!slot || !slot->Completed() || downloaded.load() == count) co_return;
  }
}

// ---- unpacking ----

engine::Routine CrossDownManager::UnpackWatcher(Kind kind) {
  std::atomic<int>& unpacked = Unpacked(kind);
  std::atomic<int>& downloaded = Downloaded(kind);
  UnpackFlag(kind) = false;
  const int num = static_cast<int>(packageNeeds.size());
  if (unpacked.load() == num) {
    if (kind == kGif) co_return;
    co_await engine::NextFrame{};
    engine::log::Error("视频解压数量已最大 可以开始处理Gif了");
    StartChains(kGif);
    co_return;
  }
  co_await engine::WaitUntil{[&] { return unpacked.load() < downloaded.load() && unpacked.load() < num; }};
  const int n = unpacked.load();
  engine::log::Error((kind == kVideo ? "开始解压视频 " : "开始解压Gif ") + std::to_string(n));
  const std::string target = PackagePath(kind, static_cast<std::size_t>(n));
  if (CrossIOHelper::IsDirectoryExists(target)) {
    CompleteUnpack(kind);
    co_return;
  }
  std::unique_ptr<ZipManager>& slot = zips_[kind];
  slot.reset();
  ++workersStarted_;
  slot = std::make_unique<ZipManager>(
      target + ".zip", target, [this, kind] { CompleteUnpack(kind); }, ZipManager::LimitsFromSettings());
}

void CrossDownManager::CompleteUnpack(Kind kind) {
  std::atomic<int>& unpacked = Unpacked(kind);
  engine::log::Error((kind == kVideo ? "视频解压完成 " : "Gif解压完成 ") + std::to_string(unpacked.load()));
  ++unpacked;
  UnpackFlag(kind) = true;
}

engine::Routine CrossDownManager::UnpackFollowUp(Kind kind) {
  co_await engine::WaitUntil{[this, kind] { return UnpackFlag(kind).load(); }};
  const int unpacked = Unpacked(kind).load();
  const int count = static_cast<int>(packageNeeds.size());
  const bool allDone = unpacked == Downloaded(kind).load() && unpacked == count;
  if (allDone) {
    if (kind == kVideo) StartRoutine(UnpackWatcher(kVideo));  // passes on to the animated images
    co_return;
  }
  engine::log::Error(kind == kVideo ? "继续解压video" : "继续解压Gif");
  StartRoutine(UnpackWatcher(kind));
  StartRoutine(UnpackFollowUp(kind));
}

ENGINE_REGISTER_COMPONENT(CrossDownManager);

}  // namespace crosspromo
