/*
 * Checks how the attribution client queues events, posts them and keeps its ids, with a scripted
 * transport in place of a real one. A test starts the client through the fixture, tracks events,
 * runs frames until a post is made, and then answers that post by hand. An endpoint is configured
 * only in tests that call UseEndpoint(). env.Restart() stands for the next run of the game over
 * the same files, after which the client has to be started again.
 */
#include "sdk/platform/attribution_client.h"

#include <gtest/gtest.h>

#include "engine/platform/atomic_file.h"
#include "engine/platform/paths.h"
#include "sdk_test_env.h"

namespace {

using Quarto::platform::AttributionClient;

// A transport whose answers the test gives, one post at a time.
struct ScriptedEndpoint {
  // Never shrinks, so its size is the number of posts made so far, answered or not.
  std::vector<std::string> bodies;
  // Holds the callbacks of unanswered posts only, oldest first.
  std::vector<std::function<void(bool, std::string, std::string)>> waiting;
  Quarto::platform::AttributionTransport Transport() {
    // Captures this, so the endpoint must stay in place for as long as the client may post.
    return [this](const std::string&, std::string body, auto done) {
      bodies.push_back(std::move(body));
      waiting.push_back(std::move(done));
    };
  }
  // Answers the oldest open post, and needs one to be waiting. The callback is taken off the list
  // before it runs, so a new post made from inside it can be added without disturbing this one.
  void Answer(bool ok, std::string response = "") {
    auto done = waiting.front();
    waiting.erase(waiting.begin());
    done(ok, std::move(response), ok ? "" : "status 503");
  }
};

class AttributionOutbox : public ::testing::Test {
 protected:
  AttributionClient& Start() {
    auto& client = AttributionClient::Current();
    // Set before the client starts, so that even its first post goes to the script.
    client.SetTransport(endpoint.Transport());
    Quarto::platform::AttributionConfig config;
    config.appToken = "apptoken";
    config.environment = Quarto::platform::AttributionEnvironment::Sandbox;
    client.Start(config);
    return client;
  }
  void UseEndpoint() {
    engine::platform::BuildSettings::Default().Set("attribution.url", "https://attribution.test/events");
  }
  ~AttributionOutbox() override {
    // The settings are reached through a shared default object, so those the tests set are cleared
    // here and do not carry over.
    auto& s = engine::platform::BuildSettings::Default();
    s.Set("attribution.url", "");
    s.Set("attribution.outbox_limit", "");
  }
  sdk_test::Env env;
  ScriptedEndpoint endpoint;
};

TEST_F(AttributionOutbox, EventsAreKeptAcrossRestartsWhenThereIsNoEndpoint) {
  Start().TrackEvent("tok_open", {});
  Start().TrackEvent("tok_ad", {{"id", "RV"}});
  env.Restart();
  EXPECT_EQ(Start().OutboxSize(), 2u);
  EXPECT_TRUE(endpoint.bodies.empty());
}

TEST_F(AttributionOutbox, AFullOutboxDropsItsOldestEventsWithOneWarningPerRun) {
  engine::platform::BuildSettings::Default().Set("attribution.outbox_limit", "3");
  auto& client = Start();
  engine::log::Capture log;
  // Seven events against a limit of 3 mean that four are dropped, yet only one warning is
  // expected.
  for (const char* token : {"t1", "t2", "t3", "t4", "t5", "t6", "t7"}) client.TrackEvent(token, {});
  EXPECT_EQ(client.OutboxSize(), 3u);
  EXPECT_EQ(log.Count("attribution: outbox full (3 events), the oldest are dropped from now on"), 1);
  EXPECT_FALSE(log.Contains(engine::log::Level::Error, "outbox"));
  env.Restart();  // what the file kept
  EXPECT_EQ(Start().OutboxSize(), 3u);
}

TEST_F(AttributionOutbox, AFailedPostKeepsItsEventsAndIsRetriedLater) {
  UseEndpoint();
  auto& client = Start();
  client.TrackEvent("tok_open", {});
  env.Run(0.1f);
  ASSERT_EQ(endpoint.bodies.size(), 1u);
  EXPECT_NE(endpoint.bodies[0].find("\"tok_open\""), std::string::npos);
  engine::log::Capture log;
  endpoint.Answer(false);
  EXPECT_EQ(client.OutboxSize(), 1u);
  EXPECT_TRUE(log.Contains("post failed"));
  EXPECT_TRUE(client.Adid().empty());
  // Brackets the retry delay: no second post 20 seconds after the failure, but one by 31 seconds.
  env.Run(20);
  EXPECT_EQ(endpoint.bodies.size(), 1u);
  env.Run(11);
  ASSERT_EQ(endpoint.bodies.size(), 2u);
  client.TrackEvent("tok_ad", {});  // arrives while the batch is in flight: kept for the next
  endpoint.Answer(true, R"({"adid":"server-adid","network":"Ridge Ads"})");
  // Only what the answered batch contained is removed: tok_open is gone and tok_ad remains.
  EXPECT_EQ(client.OutboxSize(), 1u);
  EXPECT_EQ(client.Adid(), "server-adid");
  EXPECT_EQ(client.AttributionNetwork(), "Ridge Ads");
}

// The id made in its place is kept for good: a server answering garbage must show in the log.
TEST_F(AttributionOutbox, AnAcceptedPostWhoseAnswerHoldsNoIdIsLoggedAndAnIdMadeHere) {
  UseEndpoint();
  auto& client = Start();
  client.TrackEvent("tok_open", {});
  env.Run(0.1f);
  ASSERT_EQ(endpoint.bodies.size(), 1u);
  engine::log::Capture log;
  // The post counts as accepted whatever its body says, so the event leaves the outbox even though
  // this answer cannot be parsed.
  endpoint.Answer(true, "{\"adid\": garbage");
  EXPECT_EQ(client.OutboxSize(), 0u) << "delivered";
  EXPECT_EQ(client.Adid().size(), 32u);
  EXPECT_EQ(client.AttributionNetwork(), "Organic");
  EXPECT_EQ(log.Count("attribution: the answer holds no id, one is made here (parse error"), 1);
}

TEST_F(AttributionOutbox, WithoutAnEndpointTheIdIsMadeOnceAndReportedFromTheNextFrame) {
  auto& client = Start();
  EXPECT_TRUE(client.Adid().empty());
  env.Run(0.04f);
  std::string adid = client.Adid();
  EXPECT_EQ(adid.size(), 32u);
  env.Restart();
  // No frame has run since the restart, so the id comes from storage and is not a new one.
  EXPECT_EQ(Start().Adid(), adid);
}

// Taken for missing, the ids would be made anew and the old ones written over.
TEST_F(AttributionOutbox, AStoredStateWhoseIdsAreNotTextsIsSetAsideAndMadeAnew) {
  const auto folder = engine::platform::paths::DataDir() / "attribution";
  std::filesystem::create_directories(folder);
  // Well-formed JSON with a number and a list where texts belong, so parsing succeeds and only a
  // check of the types can reject it.
  const std::string damaged = R"({"adid": 7, "network": "organic", "advertising_id": ["f00"]})";
  ASSERT_TRUE(engine::platform::WriteFileAtomically(folder / "state.json", damaged).Ok());
  engine::log::Capture log;
  auto& client = Start();
  env.Run(0.04f);
  EXPECT_EQ(client.Adid().size(), 32u) << "made anew";
  EXPECT_TRUE(log.Contains(engine::log::Level::Error, "attribution: state unreadable, starting afresh"));
  EXPECT_TRUE(log.Contains("adid is not a text"));
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().starts_with("state.json.damaged-"))
      kept += engine::platform::ReadFile(entry.path()).Value() == damaged;
  EXPECT_EQ(kept, 1);
}

TEST_F(AttributionOutbox, TheAdvertisingIdIsAnsweredOnAnotherThread) {
  auto& client = Start();
  std::thread::id answeredOn;
  std::string id;
  client.GetGoogleAdId([&](std::string gaid) {
    answeredOn = std::this_thread::get_id();
    id = gaid;
  });
  // Waits for the worker, so the two locals it writes through references are complete before they
  // are read and still alive when written.
  client.JoinWorkers();
  EXPECT_NE(answeredOn, std::this_thread::get_id());
  EXPECT_EQ(id.size(), 32u);
}

}  // namespace
