// The event log client against a local analytics server: the start-up event, the online-time
// log and its 10-minute post, and the gameplay calls reaching the tracking layer.
#include "eventlog/log_server_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <mutex>
#include <thread>

#include "core/game_manager.h"
#include "data/save/save_data.h"
#include "data/save/save_manager.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/net/http_pump.h"
#include "engine/net/local_server.h"
#include "engine/platform/app_info.h"
#include "engine/platform/build_settings.h"
#include "engine/platform/datetime.h"
#include "engine/platform/json.h"
#include "support/recording_sdk.h"
#include "support/temp_data_dir.h"

namespace eventlog {
namespace {

using engine::platform::DateTime;
using engine::platform::Json;

// Runs the event log client in a small world against a local HTTP server and checks what arrives
// there, what is saved and what is tracked. Two times move independently: world steps advance game
// time by 0.02 s a frame, which paces the client's periodic update, while SetTime moves the clock
// that supplies the stamps in the record. Requests are stored by handlers on the server's side
// under mutex_, and AwaitPosts keeps stepping the world until enough have come. A test starts the
// client first, then usually calls Leave and Return, because that return opens the first
// online-time interval.
constexpr std::int64_t kStart = 1'700'000'000;  // Unix seconds at the test's start

// A copy of the parts of a request the tests look at, since the httplib request itself does not
// outlive its handler.
struct Received {
  std::string path;
  std::string contentType;
  std::string body;
};

class LogServerManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::SetEchoToStderr(false);
    SetTime(kStart);
    // The reading is built from whole seconds, so the tests that use SetTime get stamps exactly
    // equal to kStart plus an offset. The lambda captures the fixture, which is why TearDown must
    // replace it before the fixture is gone.
    engine::platform::SetClock([this] {
      return engine::platform::ClockReading{
          DateTime::kUnixEpochTicks + now_.load() * DateTime::kTicksPerSecond, 0};
    });
    // Both paths feed one list, so received_ keeps the order of arrival across them: the start-up
    // event is expected at index 0 and the online-time post at index 1.
    for (const char* path : {"/event/", "/event/online_time/"}) {
      server_.server().Post(path, [this](const httplib::Request& req, httplib::Response& res) {
        // The handler runs beside the test's own thread, which reads the same list in AwaitPosts.
        std::lock_guard lock(mutex_);
        received_.push_back({req.path, req.get_header_value("Content-Type"), req.body});
        res.set_content("{}", "application/json");
      });
    }
    // A hostile server: its answer never ends.
    server_.server().Post("/endless/event/", [](const httplib::Request&, httplib::Response& res) {
      // httplib calls the provider again as long as it returns true, and sink.done() is never
      // called, so the answer ends only when a write fails. One piece of 65,536 bytes is already
      // sixteen times the 4096-byte limit named in the cut-off test.
      res.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink& sink) {
        const std::string piece(64 * 1024, ' ');
        return sink.write(piece.data(), piece.size());  // until the client hangs up
      });
    });
    ASSERT_TRUE(server_.Start());
    // The address has to be set before a client is created, because the start-up event goes out as
    // the client starts. Tests that need another address replace it before StartClient.
    Settings().Set("analytics.url", server_.Url("/"));
    Settings().Set("app.display_name", "Ridgeline Hunter 猎人");
    world_.GetSystem<engine::net::HttpPump>();
    world_.CreateObject("SaveManager")->AddComponent<data::SaveManager>();  // as the first scene has
    sdk_ = world_.CreateObject("SDK")->AddComponent<testing_support::RecordingSDK>();
  }
  // The build settings are shared by the whole process, so values left here would leak into later
  // tests.
  void TearDown() override {
    Settings().Set("analytics.url", "");
    Settings().Set("app.display_name", "Ridgeline Hunter");
    engine::platform::SetClock({});
  }
  static engine::platform::BuildSettings& Settings() { return engine::platform::BuildSettings::Default(); }

  void SetTime(std::int64_t unixSeconds) { now_ = unixSeconds; }
  // The single step lets the new component start. The world owns the client, so the returned
  // pointer is valid only while its object lives.
  LogServerManager* StartClient() {
    LogServerManager* client = world_.CreateObject("LogServerManager")->AddComponent<LogServerManager>();
    world_.Step(0.02f);
    return client;
  }
  // Runs frames (game time) without moving the clock.
  void Frames(int count) {
    // Fifty frames make one second of game time, so the one-minute update needs about 3000 of
    // them.
    for (int i = 0; i < count; ++i) world_.Step(0.02f);
  }
  // Runs frames until `count` posts have arrived (the requests take real time).
  std::vector<Received> AwaitPosts(size_t count) {
    // The deadline uses the real steady clock, since the engine's clock stands still unless a test
    // moves it. On a timeout the posts received so far are returned, so the caller's size check
    // fails instead of the test hanging.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
      world_.Step(0.02f);
      std::lock_guard lock(mutex_);
      // Returns as soon as the count is reached. A caller expecting exactly that many learns that
      // no extra post has arrived by now, not that none will follow.
      if (received_.size() >= count) return received_;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::lock_guard lock(mutex_);
    return received_;
  }
  // Leaving the app and coming back, in the platform's order of reports.
  void Leave() {
    world_.SendApplicationFocus(false);
    world_.SendApplicationPause(true);
  }
  void Return() {
    world_.SendApplicationPause(false);
    world_.SendApplicationFocus(true);
  }
  // Asks for the instance on each call, so after ForgetInstance it yields the newly loaded record.
  static const data::OnlineTimeLogdata& Saved() { return data::SaveData::Instance().OnlineTimeLog; }
  static Json Interval(std::int64_t start, std::int64_t end) {
    Json interval = Json::object();
    interval["start"] = start;
    interval["end"] = end;
    return interval;
  }
  std::vector<testing_support::RecordingSDK::TrackedEvent> Tracked() const { return sdk_->tracked; }

  // Members are destroyed in reverse order, so world_ and the objects in it go while server_ and
  // the data directory still exist.
  testing_support::TempDataDir dir_;
  engine::net::testing::LocalServer server_;
  std::mutex mutex_;
  std::vector<Received> received_;
  std::atomic<std::int64_t> now_{0};
  engine::World world_;
  testing_support::RecordingSDK* sdk_ = nullptr;
  engine::log::Capture log_;
};

// Member names in order, then values, so a reordered or renamed member is named in the failure.
void ExpectMembers(const Json& object, const std::vector<std::pair<std::string, Json>>& expected) {
  // A fatal assertion leaves only this helper; the calling test goes on.
  ASSERT_TRUE(object.is_object());
  std::vector<std::string> names;
  // Comparing names in sequence relies on Json keeping the order of insertion; with sorted keys
  // \"created\" would come before \"name\" and the check would fail.
  for (auto it = object.begin(); it != object.end(); ++it) names.push_back(it.key());
  std::vector<std::string> expectedNames;
  for (const auto& [name, value] : expected) expectedNames.push_back(name);
  EXPECT_EQ(names, expectedNames);
  for (const auto& [name, value] : expected) {
    // A missing member is already reported by the comparison of names, and at() would throw for
    // it.
    if (object.contains(name)) {
      EXPECT_EQ(object.at(name), value) << name;
    }
  }
}

TEST_F(LogServerManagerTest, StartPostsTheStartUpEventAndTracksOpen) {
  StartClient();
  auto posts = AwaitPosts(1);
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].path, "/event/");
  EXPECT_EQ(posts[0].contentType, "application/json");
  EXPECT_NE(posts[0].body.find("启动游戏"), std::string::npos);  // UTF-8, not escaped
  EXPECT_EQ(posts[0].body.find("\": "), std::string::npos);      // no white space between tokens
  EXPECT_EQ(posts[0].body.find(", \""), std::string::npos);
  Json body = *engine::platform::json::Parse(posts[0].body);
  // The value is compared with itself on purpose: this checks only that \"event\" is the sole
  // outer member, and the next call checks its content.
  ExpectMembers(body, {{"event", body["event"]}});
  ExpectMembers(body["event"], {{"name", "启动游戏"},
                                {"uid", engine::platform::app::DeviceId()},
                                {"uid_field", "adid"},
                                {"app_name", "Ridgeline Hunter 猎人"},
                                {"phone_platform", "android"},
                                {"value", 0},
                                {"income", 0},
                                {"version", std::string(engine::platform::app::Version())},
                                {"created", kStart}});
  // The server has the request before the client has handled the answer, so more frames are needed
  // until the status is logged. The limit of 2000 frames is 40 s of game time, short of the
  // one-minute update.
  ASSERT_TRUE([&] {
    for (int i = 0; i < 2000 && !log_.Contains("Status Code: 200"); ++i) Frames(1);
    return log_.Contains(engine::log::Level::Info, "Status Code: 200");
  }());
  ASSERT_FALSE(Tracked().empty());
  EXPECT_EQ(Tracked()[0].id, "open");
  EXPECT_TRUE(Tracked()[0].parameters.empty());
}

TEST_F(LogServerManagerTest, AFirstRunWithoutPauseOrFocusCreatesNoIntervalAndOnlyLogsNull) {
  StartClient();
  // Long enough for the one-minute update to run once. With no interval opened, it has nothing to
  // advance and only logs.
  Frames(3100);  // 62 s of game time
  EXPECT_TRUE(log_.Contains(engine::log::Level::Info, "OnlineTimeLogEnd _online_data is null ！"));
  EXPECT_TRUE(Saved().time_log_list.empty());
  EXPECT_EQ(AwaitPosts(1).size(), 1u);  // the start-up event only
}

TEST_F(LogServerManagerTest, LeavingAndComingBackClosesOneIntervalAndOpensTheNext) {
  LogServerManager* client = StartClient();
  Leave();  // the first return from the background opens the first interval
  Return();
  ASSERT_EQ(client->_online_data.time_log_list.size(), 1u);
  SetTime(kStart + 100);
  Leave();
  SetTime(kStart + 130);
  Return();
  // The first interval opened at kStart and was closed by leaving at +100. The return at +130
  // appended a second one whose end equals its start until the next update, which moves the index
  // from 0 to 1.
  const std::vector<Json> expected{Interval(kStart, kStart + 100), Interval(kStart + 130, kStart + 130)};
  EXPECT_EQ(client->_online_data.time_log_list, expected);
  EXPECT_EQ(client->_online_data.online_time_log_index, 1);
  EXPECT_EQ(Saved().time_log_list, expected);  // stored in the saved game
  // Opening and closing intervals leaves the send time alone. It still holds the time of the first
  // return, from which the 10 minutes are counted.
  EXPECT_EQ(Saved().OnlineTimeLogSendTime, kStart);
  // Both flags are down after a complete return, isFocus included, even though the app has the
  // focus again.
  EXPECT_FALSE(client->isPause);
  EXPECT_FALSE(client->isFocus);
}

TEST_F(LogServerManagerTest, TheCurrentIntervalIsAdvancedAboutOnceAMinute) {
  LogServerManager* client = StartClient();
  Leave();
  Return();
  // The clock is set apart from the frames to show which is used for what: frames decide when the
  // update runs, but the stored end is the clock's +59, not the 60 s of game time.
  SetTime(kStart + 59);
  Frames(2999);  // 59.98 s: not yet
  EXPECT_EQ(client->_online_data.time_log_list[0]["end"], kStart);
  Frames(2);
  EXPECT_EQ(client->_online_data.time_log_list[0]["end"], kStart + 59);
}

TEST_F(LogServerManagerTest, TenMinutesAfterTheLastPostTheNextUpdatePostsEveryInterval) {
  LogServerManager* client = StartClient();
  Leave();
  Return();
  SetTime(kStart + 200);
  Leave();
  SetTime(kStart + 300);
  Return();
  SetTime(kStart + 599);
  // 3050 frames are 61 s, so at least one update runs with the clock at +599, one second short of
  // the 600 that make a post due.
  Frames(3050);
  EXPECT_EQ(AwaitPosts(1).size(), 1u);  // 599 s: only the start-up event
  SetTime(kStart + 660);
  Frames(3050);
  auto posts = AwaitPosts(2);
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[1].path, "/event/online_time/");
  EXPECT_EQ(posts[1].contentType, "application/json");
  Json body = *engine::platform::json::Parse(posts[1].body);
  ExpectMembers(body, {{"onlinedata", body["onlinedata"]}});
  // The open interval is advanced before the body is built, so the second one ends at +660, the
  // moment of posting, rather than at the +599 of the earlier update.
  ExpectMembers(
      body["onlinedata"],
      {{"times", Json::array({Interval(kStart, kStart + 200), Interval(kStart + 300, kStart + 660)})},
       {"app_name", "Ridgeline Hunter 猎人"},
       {"phone_platform", "android"},
       {"uid", engine::platform::app::DeviceId()},
       {"uid_field", "adid"},
       {"version", std::string(engine::platform::app::Version())},
       {"created", kStart + 660}});
  // The client logs the posted body at Error level on a normal post too, so an error line here
  // does not mean a failure.
  EXPECT_TRUE(log_.Contains(engine::log::Level::Error, "[PostOnlineTimeLog] : " + posts[1].body));
  EXPECT_TRUE(log_.Contains(engine::log::Level::Warning,
                            "SendUrlPostOnlineTimeLog : " + std::to_string(kStart + 660)));
  // The record starts over with one fresh interval.
  EXPECT_EQ(client->_online_data.time_log_list, std::vector<Json>{Interval(kStart + 660, kStart + 660)});
  EXPECT_EQ(client->_online_data.online_time_log_index, 0);
  EXPECT_EQ(client->_online_data.OnlineTimeLogSendTime, kStart + 660);
  EXPECT_EQ(Saved().time_log_list, client->_online_data.time_log_list);
}

TEST_F(LogServerManagerTest, TheOnlineTimeRecordSurvivesARestart) {
  StartClient();
  Leave();
  Return();
  data::SaveData::ForgetInstance();  // as a new process would read it
  EXPECT_EQ(Saved().time_log_list, std::vector<Json>{Interval(kStart, kStart)});
  // A second client in the same world stands in for the restarted one. It gets no Leave or Return,
  // so the interval it holds can only come from the saved record.
  LogServerManager* client = world_.CreateObject("Again")->AddComponent<LogServerManager>();
  Frames(1);
  EXPECT_TRUE(client->is_init_online_time_log);
  EXPECT_EQ(client->_online_data.time_log_list, std::vector<Json>{Interval(kStart, kStart)});
}

TEST_F(LogServerManagerTest, AnIndexPastTheListIsReportedAndLeavesTheRecordAlone) {
  LogServerManager* client = StartClient();
  Leave();
  Return();
  // The list has one entry, so index 3 points past its end. At +70 a valid index would have moved
  // that entry's end, which is why the unchanged interval proves that nothing was written.
  client->_online_data.online_time_log_index = 3;
  SetTime(kStart + 70);
  client->OnlineTimeLogEnd();
  EXPECT_TRUE(log_.Contains(engine::log::Level::Error,
                            "OnlineTimeLogEnd error time_log_list.Count : 1 online_time_log_index 3"));
  EXPECT_EQ(client->_online_data.time_log_list, std::vector<Json>{Interval(kStart, kStart)});
}

TEST_F(LogServerManagerTest, ADamagedRecordsExtremeTimeAndIndexDoNotOverflow) {
  LogServerManager* client = StartClient();
  Leave();
  Return();
  // The time since the last post is then 1,700,000,070 + 2,147,483,648 = 3,847,483,718, more than
  // a 32-bit int holds. Wrapped, it would be negative and look as if no post were due, so the
  // difference must be taken in a wider type.
  client->_online_data.OnlineTimeLogSendTime = std::numeric_limits<int>::min();
  SetTime(kStart + 70);
  client->OnlineTimeLogEnd();  // long past due: posted
  ASSERT_EQ(AwaitPosts(2).size(), 2u);
  EXPECT_EQ(client->_online_data.OnlineTimeLogSendTime, kStart + 70);
  // Opening another interval would normally raise the index by one, which would overflow here. The
  // index must stay as it is.
  client->_online_data.online_time_log_index = std::numeric_limits<int>::max();
  client->OnlineTimeLogStart();
  EXPECT_EQ(client->_online_data.online_time_log_index, std::numeric_limits<int>::max());
}

TEST_F(LogServerManagerTest, AnAnswerWithoutEndIsCutOffAndTheClientGoesOn) {
  Settings().Set("analytics.url", server_.Url("/endless/"));
  StartClient();
  const std::string cutOff = "http: response larger than 4096 bytes (" + server_.Url("/endless/event/") + ")";
  // The sleep gives the transfer real time, as the frames alone would pass too quickly. The loop
  // ends early once the message appears.
  for (int i = 0; i < 5000 && !log_.Contains(cutOff); ++i) {
    Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(log_.Contains(engine::log::Level::Warning, cutOff));
}

TEST_F(LogServerManagerTest, WithoutAnAnalyticsAddressNothingIsSentAndTheLogSaysSoOnce) {
  Settings().Set("analytics.url", "");
  LogServerManager* client = StartClient();
  Leave();
  Return();
  // 700 s is past the 600 s limit, so both the start-up event and an online-time post want an
  // address. The count of 1 below shows that the second attempt stays silent.
  SetTime(kStart + 700);
  client->OnlineTimeLogEnd();
  Frames(50);
  EXPECT_TRUE(received_.empty());
  EXPECT_EQ(log_.Count("eventlog: no server address (analytics.url)"), 1);
  EXPECT_EQ(Tracked().front().id, "open");  // tracking does not depend on the analytics server
}

TEST_F(LogServerManagerTest, TheGameControllersLoggingCallsReachTheClient) {
  LogServerManager* client = StartClient();
  // Game code reaches the client through the core type's Instance(), so the component must have
  // registered itself there by the time it has started.
  EXPECT_EQ(core::LogServerManager::Instance(), client);
}

TEST_F(LogServerManagerTest, GameplayCallsReachTheTrackingLayerWithTheirNamesAndParameters) {
  LogServerManager* client = StartClient();
  // LogStartBattle takes no level argument; the \"7\" in stage_start comes from nowLevel, while
  // stage_end uses the id passed to it.
  core::GameManager::Instance()->nowLevel = 7;
  client->LogStartBattle();
  // 95.9 s after the play button: the clock moves in ticks, not whole seconds.
  engine::platform::SetClock([] {
    return engine::platform::ClockReading{
        DateTime::kUnixEpochTicks + kStart * DateTime::kTicksPerSecond + 959 * DateTime::kTicksPerSecond / 10,
        0};
  });
  // The elapsed 95.9 s are cut to whole seconds, giving \"95\" and not \"96\". The call also sets
  // levelTime back to 0, checked at the end.
  client->LogMissionPassEvent("7", 3);
  client->LogRewardAd("double_money");
  client->LogMoneyChange(250, "结算双倍");
  client->LogItemChange("SR02", "商店购买");
  using P = std::vector<std::pair<std::string, std::string>>;
  const std::vector<std::pair<std::string, P>> expected{
      {"open", {}},
      {"stage_start", {{"id", "7"}}},
      {"stage_end", {{"id", "7"}, {"time", "95"}, {"result", "3"}}},
      {"ad", {{"id", "double_money"}, {"type", "1"}}},
      {"money_change", {{"id", "money"}, {"value", "250"}, {"type", "结算双倍"}}},
      {"item_change", {{"id", "money"}, {"name", "SR02"}, {"type", "商店购买"}}},
  };
  auto tracked = Tracked();
  // Must be fatal, because the loop indexes tracked by the expected size.
  ASSERT_EQ(tracked.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(tracked[i].id, expected[i].first);
    EXPECT_EQ(tracked[i].parameters, expected[i].second) << expected[i].first;
  }
  EXPECT_EQ(client->levelTime, 0);
  EXPECT_TRUE(log_.Contains(engine::log::Level::Info, "商店购买SR02"));
}

}  // namespace
}  // namespace eventlog
