// The network clients (analytics, attribution, cross-promotion) against a server that answers
// every request badly: nothing is written outside the data folder, memory stays bounded, the
// failure is logged, and the game's frames go on. The longest frame is printed as a figure, not
// asserted (timings vary with the machine).
//
// A drip of one byte per second ends only at a client's whole-request limit (30 to 60 s): the
// short form checks that it holds nothing up; the long form waits for the limit and its log line:
//   HUNTER_HOSTILE_LONG=1 build-test/tests/reliability_tests --gtest_filter='*Hostile*'
#include "reliability/hostile_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of live heap bytes (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "crosspromo/cross_down_manager.h"
#include "crosspromo/cross_save_data.h"
#include "data/save/save_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/net/http_pump.h"
#include "engine/platform/build_settings.h"
#include "engine/platform/paths.h"
#include "engine/platform/scoped_env.h"
#include "eventlog/log_server_manager.h"
#include "sdk/platform/attribution_client.h"
#include "support/recording_sdk.h"
#include "support/temp_data_dir.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;
using engine::log::Level;

struct NetworkClient {
  const char* name;
  const char* setting;  // the setting with the server's address
  const char* path;     // what it is set to on the server
  bool readsAnswers;    // whether it uses what the server answers (and so must say when it cannot)
  std::function<void(engine::World&)> start;
};

std::vector<NetworkClient> Clients() {
  return {
      {"analytics", "analytics.url", "/", false,
       [](engine::World& world) {
         world.CreateObject("SaveManager")->AddComponent<data::SaveManager>();
         world.CreateObject("SDK")->AddComponent<testing_support::RecordingSDK>();
         world.CreateObject("LogServerManager")->AddComponent<eventlog::LogServerManager>();
       }},
      {"attribution", "attribution.url", "/events", true,
       [](engine::World& world) {
         auto& client = world.GetSystem<Quarto::platform::AttributionClient>();
         Quarto::platform::AttributionConfig config;
         config.appToken = "apptoken";
         client.Start(config);
         client.TrackEvent("tok_open", {});
       }},
      {"cross-promotion", "crosspromo.url", "/", true,
       [](engine::World& world) {
         world.CreateObject("CrossPromotionManager")->AddComponent<crosspromo::CrossDownManager>();
       }},
  };
}

const std::vector<Hostility> kHostilities = {Hostility::GarbageJson,  Hostility::HugeLength,
                                             Hostility::RedirectLoop, Hostility::DotDotNames,
                                             Hostility::SlowDrip,     Hostility::ConnectionReset};

struct HostileCase {
  size_t client;
  Hostility hostility;
};

std::vector<HostileCase> HostileCases() {
  std::vector<HostileCase> cases;
  for (size_t c = 0; c < Clients().size(); ++c)
    for (Hostility h : kHostilities) cases.push_back({c, h});
  return cases;
}

std::string HostileCaseName(const ::testing::TestParamInfo<HostileCase>& info) {
  std::string name = std::string(Clients()[info.param.client].name) + " " + Name(info.param.hostility);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// What the process holds: under AddressSanitizer its live heap (freed memory waits in its
// quarantine, which fills the resident set over a long run whatever the code does), else the
// resident set.
long MemoryMegabytes() {
#if defined(__SANITIZE_ADDRESS__)
  return static_cast<long>(__sanitizer_get_current_allocated_bytes() >> 20);
#else
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6) / 1024;
  return 0;
#endif
}

bool LongForm() { return std::getenv("HUNTER_HOSTILE_LONG") != nullptr; }

// Regular files under root that are not under inside.
std::vector<std::string> FilesOutside(const fs::path& root, const fs::path& inside) {
  std::vector<std::string> outside;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_directory()) continue;
    const std::string relative = fs::relative(entry.path(), inside).string();
    if (relative.rfind("..", 0) == 0) outside.push_back(entry.path().string());
  }
  return outside;
}

class HostileServerTest : public ::testing::TestWithParam<HostileCase> {
 protected:
  void SetUp() override {
    engine::log::SetEchoToStderr(false);
    crosspromo::CrossSaveData::ForgetInstance();
  }
  void TearDown() override {
    auto& settings = engine::platform::BuildSettings::Default();
    for (const NetworkClient& client : Clients()) settings.Set(client.setting, "");
    settings.Set("platform.advertising_id", "");
    crosspromo::CrossSaveData::ForgetInstance();
    engine::log::SetEchoToStderr(true);
  }
};

TEST_P(HostileServerTest, WritesNothingOutsideTheDataFolderKeepsMemoryBoundedAndLogsTheFailure) {
  const NetworkClient client = Clients()[GetParam().client];
  const Hostility hostility = GetParam().hostility;
  testing_support::TempDataDir game;  // the save forgotten, as a new process
  testing_support::TempDir root;
  const fs::path data = root.Path() / "in" / "deep" / "data";
  fs::create_directories(data);
  engine::platform::paths::SetDataDir(data);
  ScopedEnv cache("XDG_CACHE_HOME", (data / "cache").c_str());
  HostileServer server(hostility);
  auto& settings = engine::platform::BuildSettings::Default();
  settings.Set(client.setting, server.Url(client.path));
  settings.Set("platform.advertising_id", "ad-1234");

  // Well-formed answers with odd names are no failure; garbage is one only to a client that
  // reads the answer (analytics posts and forgets).
  const bool failure =
      hostility != Hostility::DotDotNames && (hostility != Hostility::GarbageJson || client.readsAnswers);
  const bool drip = hostility == Hostility::SlowDrip;
  engine::log::Capture log;
  auto failureLogged = [&] {
    for (const auto& line : log.Lines())
      if (line.level != Level::Info) return true;
    return false;
  };
  // Long enough after the first request for the answer to be taken in, on a loaded machine too.
  using std::chrono::milliseconds;
  const milliseconds after(drip ? (LongForm() ? 75000 : 2500) : 500);
  const auto deadline = std::chrono::steady_clock::now() + milliseconds(20000) + after;
  const long memoryBefore = MemoryMegabytes();
  long memoryMost = memoryBefore;
  double longestFrameMs = 0;
  {
    engine::World world;
    world.GetSystem<engine::net::HttpPump>();
    client.start(world);
    std::optional<std::chrono::steady_clock::time_point> firstRequest;
    for (int frame = 0; std::chrono::steady_clock::now() < deadline; ++frame) {
      const auto before = std::chrono::steady_clock::now();
      world.Step(0.02f);
      const auto now = std::chrono::steady_clock::now();
      if (frame > 2)
        longestFrameMs =
            std::max(longestFrameMs, std::chrono::duration<double, std::milli>(now - before).count());
      memoryMost = std::max(memoryMost, MemoryMegabytes());
      if (!firstRequest && server.Requests() > 0) firstRequest = now;
      const bool settled = drip || !failure || failureLogged();
      if (firstRequest && settled && now - *firstRequest > after) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    world.SendApplicationQuit();
  }
  std::printf("figures: hostile server: %s, %s: longest frame %.1f ms, memory %+ld MB, %d requests\n",
              client.name, Name(hostility), longestFrameMs, memoryMost - memoryBefore, server.Requests());

  EXPECT_GE(server.Requests(), 1) << "the client reached the server";
  EXPECT_EQ(FilesOutside(root.Path(), data), std::vector<std::string>{});
  EXPECT_LT(memoryMost - memoryBefore, 256) << "megabytes";
  if (failure && (!drip || LongForm())) {
    EXPECT_TRUE(failureLogged()) << "the failure is logged";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryClientAndFault, HostileServerTest, ::testing::ValuesIn(HostileCases()),
                         HostileCaseName);

}  // namespace
}  // namespace reliability
