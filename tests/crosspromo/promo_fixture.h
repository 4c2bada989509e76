#pragma once
// A cross-promotion server on 127.0.0.1 (the list and the packages, with faults on demand) and
// runs of the game that hold a CrossDownManager, each in a world of its own like a process.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "crosspromo/cross_down_manager.h"
#include "crosspromo/cross_save_data.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/net/http_pump.h"
#include "engine/net/local_server.h"
#include "engine/platform/build_settings.h"
#include "engine/platform/json.h"
#include "engine/zip/test_archive.h"
#include "support/temp_dir.h"

namespace crosspromo::testing {

// NoLength: answers without a length (chunked). HugeLength: a HEAD that announces 2 GiB.
enum class Fault { None, DropHalfway, Status500, NoLength, IgnoreRange, Stall, HugeLength };

inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A ZIP package holding one file, made with libzip.
inline std::string MakePackage(const std::string& inner, const std::string& content,
                               const std::filesystem::path& scratch) {
  const std::filesystem::path file = scratch / "package.zip";
  EXPECT_TRUE(engine::zip::testing::WriteArchive(file, {engine::zip::testing::File(inner, content)}, true));
  std::string bytes = ReadAll(file);
  std::filesystem::remove(file);
  return bytes;
}

class PromoServer {
 public:
  PromoServer() {
    httplib::Server& s = local_.server();
    s.Get("/adjust/cache_cross_video",
          [this](const httplib::Request& req, httplib::Response& res) { List(req, res); });
    s.Get(R"(/pkg/.+)", [this](const httplib::Request& req, httplib::Response& res) { Package(req, res); });
    EXPECT_TRUE(local_.Start());
  }
  // The server's threads read the packages and the list: they end before those are destroyed
  // (local_, the first member, would otherwise be destroyed last).
  ~PromoServer() { local_.Stop(); }

  std::string Url(const std::string& path) const { return local_.Url(path); }

  // The list's "data" entries.
  void SetList(std::vector<engine::platform::Json> games) {
    std::lock_guard lock(mutex_);
    games_ = std::move(games);
  }
  // Answers the next list requests with this status (or this body, with 200) before the real list.
  void FailListRequests(int count, int status, std::string body = "") {
    std::lock_guard lock(mutex_);
    listFailures_ = count;
    failStatus_ = status;
    failBody_ = std::move(body);
  }
  // etag: sent with every answer, and a range request whose If-Range names another version
  // gets the whole package (200), as a real server does.
  void SetPackage(const std::string& path, std::string bytes, Fault fault = Fault::None,
                  std::string etag = "") {
    std::lock_guard lock(mutex_);
    packages_[path] = {std::move(bytes), fault, std::move(etag)};
  }
  void SetFault(const std::string& path, Fault fault) {
    std::lock_guard lock(mutex_);
    packages_[path].fault = fault;
  }

  // A promoted game whose packages are /pkg/<key>.video.zip and /pkg/<key>.gif.zip.
  engine::platform::Json Game(const std::string& key, const std::string& gameName,
                              const std::string& packageName = "") const {
    engine::platform::Json game = engine::platform::Json::object();
    game["package_name"] = packageName.empty() ? "com.example." + key : packageName;
    game["platform"] = "android";
    game["status"] = 1;
    game["game_name"] = gameName;
    game["desc"] = "Spiel " + key + " für alle";
    game["game_download_url"] = "https://store.example/" + key;
    game["gif_download_url"] = Url("/pkg/" + key + ".gif.zip");
    game["download_url"] = Url("/pkg/" + key + ".video.zip");
    game["adjust_name"] = key;
    return game;
  }

  int ListRequests() const {
    std::lock_guard lock(mutex_);
    return listRequests_;
  }
  std::vector<std::multimap<std::string, std::string>> ListQueries() const {
    std::lock_guard lock(mutex_);
    return listQueries_;
  }
  // GET requests for a package path (HEAD requests not counted).
  int Gets(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = gets_.find(path);
    return it == gets_.end() ? 0 : it->second;
  }
  // The If-Range headers of the GET requests for a path, "" for none.
  std::vector<std::string> IfRanges(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = ifRanges_.find(path);
    return it == ifRanges_.end() ? std::vector<std::string>{} : it->second;
  }
  // The Range headers of the GET requests for a path, "" for none.
  std::vector<std::string> Ranges(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = ranges_.find(path);
    return it == ranges_.end() ? std::vector<std::string>{} : it->second;
  }
  int PackageRequests() const {
    std::lock_guard lock(mutex_);
    return packageRequests_;
  }

  void Stop() { local_.Stop(); }

 private:
  struct Served {
    std::string bytes;
    Fault fault = Fault::None;
    std::string etag;
  };

  // The whole body with status 200, whatever the request's range.
  static void Whole(httplib::Response& res, std::shared_ptr<std::string> bytes) {
    res.status = 200;
    res.set_chunked_content_provider("application/zip", [bytes](size_t, httplib::DataSink& sink) {
      sink.write(bytes->data(), bytes->size());
      sink.done();
      return true;
    });
  }

  void List(const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex_);
    ++listRequests_;
    listQueries_.push_back(req.params);
    if (listFailures_ > 0) {
      --listFailures_;
      res.status = failStatus_;
      res.set_content(failBody_, "text/plain");
      return;
    }
    engine::platform::Json answer = engine::platform::Json::object();
    answer["code"] = 0;
    answer["data"] = engine::platform::Json(games_);
    res.set_content(engine::platform::json::Dump(answer), "application/json");
  }

  void Package(const httplib::Request& req, httplib::Response& res) {
    Served served;
    {
      std::lock_guard lock(mutex_);
      ++packageRequests_;
      auto it = packages_.find(req.path);
      if (it == packages_.end()) {
        res.status = 404;
        return;
      }
      served = it->second;
      if (req.method == "GET") {
        ++gets_[req.path];
        ranges_[req.path].push_back(req.get_header_value("Range"));
        ifRanges_[req.path].push_back(req.get_header_value("If-Range"));
      }
    }
    const bool head = req.method == "HEAD";
    auto bytes = std::make_shared<std::string>(std::move(served.bytes));
    if (!served.etag.empty()) res.set_header("ETag", served.etag);
    switch (served.fault) {
      case Fault::None:
        if (!head && req.has_header("Range") && req.has_header("If-Range") &&
            req.get_header_value("If-Range") != served.etag) {
          Whole(res, bytes);  // the package changed since the partial file was fetched
          return;
        }
        res.set_content(*bytes, "application/zip");
        return;
      case Fault::HugeLength:
        res.set_content_provider(std::size_t{2} << 30, "application/zip",
                                 [](size_t, size_t, httplib::DataSink&) { return false; });
        return;
      case Fault::Status500:
        res.status = 500;
        res.set_content("server error page", "text/plain");
        return;
      case Fault::NoLength:
        res.set_chunked_content_provider("application/zip", [bytes](size_t, httplib::DataSink& sink) {
          sink.write(bytes->data(), bytes->size());
          sink.done();
          return true;
        });
        return;
      case Fault::IgnoreRange:
        if (head || !req.has_header("Range")) {
          res.set_content(*bytes, "application/zip");
          return;
        }
        Whole(res, bytes);  // no Content-Range
        return;
      case Fault::DropHalfway:
      case Fault::Stall:
        if (head) {
          res.set_content(*bytes, "application/zip");
          return;
        }
        res.set_content_provider(
            bytes->size(), "application/zip",
            [this, bytes, fault = served.fault](size_t offset, size_t, httplib::DataSink& sink) {
              const size_t half = bytes->size() / 2;
              if (offset < half) {
                sink.write(bytes->data() + offset, half - offset);
                return true;
              }
              if (fault == Fault::Stall) local_.Pause(std::chrono::seconds(30));
              return false;  // drops the connection
            });
        return;
    }
  }

  engine::net::testing::LocalServer local_;
  mutable std::mutex mutex_;
  std::vector<engine::platform::Json> games_;
  std::map<std::string, Served> packages_;
  int listFailures_ = 0;
  int failStatus_ = 500;
  std::string failBody_;
  int listRequests_ = 0;
  int packageRequests_ = 0;
  std::vector<std::multimap<std::string, std::string>> listQueries_;
  std::map<std::string, int> gets_;
  std::map<std::string, std::vector<std::string>> ranges_;
  std::map<std::string, std::vector<std::string>> ifRanges_;
};

// One run of the game: a world with the HTTP pump and the manager's object, as the first scene has.
class GameRun {
 public:
  GameRun() : world_(std::make_unique<engine::World>()) {
    world_->GetSystem<engine::net::HttpPump>();
    manager_ = world_->CreateObject("CrossPromotionManager")->AddComponent<CrossDownManager>();
  }
  ~GameRun() { End(); }

  CrossDownManager& manager() { return *manager_; }
  engine::World& world() { return *world_; }

  // Runs frames of 0.02 s until the condition holds or `wall` has passed; true when it held.
  bool StepUntil(const std::function<bool()>& condition,
                 std::chrono::seconds wall = std::chrono::seconds(30)) {
    const auto end = std::chrono::steady_clock::now() + wall;
    while (std::chrono::steady_clock::now() < end) {
      world_->Step(0.02f);
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) world_->Step(0.02f);
  }

  // Quits as the app does (the record is written), then forgets the loaded record like a new
  // process would.
  void End() {
    if (!world_) return;
    world_->SendApplicationQuit();
    world_.reset();
    CrossSaveData::ForgetInstance();
  }

 private:
  std::unique_ptr<engine::World> world_;
  CrossDownManager* manager_ = nullptr;
};

class PromoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::SetEchoToStderr(false);
    CrossSaveData::ForgetInstance();
    Settings().Set("crosspromo.url", server_.Url("/"));
    Settings().Set("platform.advertising_id", "ad-1234");
  }
  void TearDown() override {
    Settings().Set("crosspromo.url", "");
    Settings().Set("platform.advertising_id", "");
    CrossSaveData::ForgetInstance();
  }
  static engine::platform::BuildSettings& Settings() { return engine::platform::BuildSettings::Default(); }
  static CrossSaveData& Record() { return CrossSaveData::Instance(); }
  std::filesystem::path Data() const { return dir_.Path(); }

  // Packages for a game key: a video and an animated image, each one file.
  void AddPackages(const std::string& key, Fault videoFault = Fault::None) {
    server_.SetPackage("/pkg/" + key + ".video.zip", MakePackage("clip.mp4", "video of " + key, Data()),
                       videoFault);
    server_.SetPackage("/pkg/" + key + ".gif.zip", MakePackage("anim.gif", "gif of " + key, Data()));
  }
  static bool AllUnpacked(int count) { return Record().ZipGifUnpackNum.load() == count; }

  testing_support::TempPersistentDir dir_;
  PromoServer server_;
  engine::log::Capture log_;
};

}  // namespace crosspromo::testing
