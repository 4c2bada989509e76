/*
 * Follows a deep link from its arrival to the tracking event and the saved copy. Links enter by a
 * direct ReceiveURI call, by the launch arguments, or over a local socket from a second instance.
 * Whatever the way in, an accepted new link ends as one "deeplink" event in RecordingRoot. The
 * last two ways need the world to run frames, first so that the receiver's Start registers it and
 * then so that the link is delivered.
 */
#include "sdk/deeplink/deep_link.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "data/save/save_data.h"
#include "recording_tracking.h"
#include "sdk/platform/deep_link_source.h"
#include "sdk/platform/hand_off_socket.h"
#include "sdk/root/q_sdk_behaviour.h"
#include "sdk/tracking/q_tracking_mgr_ex.h"
#include "sdk_test_env.h"
#include "support/temp_dir.h"

namespace {

using Quarto::platform::DeepLinkPlugin;

// The SDK door records what it is asked to track.
class RecordingRoot : public sdk_test::BareRoot {
 public:
  std::vector<std::string> events;
  void LOG(const std::string& type, const Parameters& list) override {
    events.push_back(type + " " + (list.empty() ? "" : list[0].first + "=" + list[0].second));
  }
};

class DeepLinks : public ::testing::Test {
 protected:
  DeepLinks() {
    // Set before the objects exist, so that code looking up the runtime folder gets the test's own
    // folder and not the user's.
    setenv("XDG_RUNTIME_DIR", env.DataDir().c_str(), 1);
    root = env.World().CreateObject("SDK")->AddComponent<RecordingRoot>();
    receiver = env.World().CreateObject("DeepLinkReceiver")->AddComponent<Quarto::DeepLink>();
  }
  ~DeepLinks() override {
    // The plugin's state is static and outlives the fixture, so a launch link left here could
    // reach the next test. This body runs before env is destroyed, so the source stops while the
    // world still exists.
    DeepLinkPlugin::Stop();
    DeepLinkPlugin::SetLaunchArguments({});
  }
  sdk_test::Env env;
  RecordingRoot* root;
  Quarto::DeepLink* receiver;
};

TEST_F(DeepLinks, EachDistinctLinkIsTrackedOnceAndRemembered) {
  receiver->ReceiveURI("hunter://stage/3");
  receiver->ReceiveURI("hunter://stage/3");
  receiver->ReceiveURI("");
  // Three calls leave one event: the repeat and the empty link add nothing.
  EXPECT_EQ(root->events, (std::vector<std::string>{"deeplink link=hunter://stage/3"}));
  EXPECT_EQ(data::SaveData::Instance().DeepLinkUri, "hunter://stage/3");
  receiver->ReceiveURI("hunter://shop");
  EXPECT_EQ(root->events.size(), 2u);
}

TEST_F(DeepLinks, TheRememberedLinkIsNotTrackedAgainAfterARestart) {
  // Writing the saved field directly plays the part of an earlier run that had already tracked
  // this link.
  data::SaveData::Instance().DeepLinkUri = "hunter://stage/3";
  receiver->ReceiveURI("hunter://stage/3");
  EXPECT_TRUE(root->events.empty());
}

TEST_F(DeepLinks, TheLoggerIsLeftAsItWasFound) {
  engine::log::Capture log;
  engine::log::SetEnabled(false);
  receiver->ReceiveURI("hunter://a");
  EXPECT_FALSE(engine::log::Enabled());
  engine::log::SetEnabled(true);
  // The line was captured although logging was off, so the receiver turns logging on for it and
  // then restores the old state. The second link checks that the same restoring leaves an enabled
  // logger enabled.
  EXPECT_TRUE(log.Contains("收到DeepLink回调hunter://a"));
  receiver->ReceiveURI("hunter://b");
  EXPECT_TRUE(engine::log::Enabled());
}

TEST_F(DeepLinks, LinksThatAreTooLongOrHoldControlCharactersAreRefused) {
  engine::log::Capture log;
  for (const std::string& bad : {"hunter://" + std::string(2040, 'x'), std::string("hunter://a\nb"),
                                 std::string("hunter://a\x1b[2J"), std::string("file:///etc/passwd")}) {
    EXPECT_TRUE(DeepLinkPlugin::Refusal(bad).has_value()) << bad.substr(0, 20);
    receiver->ReceiveURI(bad);
  }
  EXPECT_TRUE(root->events.empty());
  EXPECT_TRUE(data::SaveData::Instance().DeepLinkUri.empty());
  EXPECT_TRUE(log.Contains("link refused"));
  EXPECT_FALSE(DeepLinkPlugin::Refusal("hunter://" + std::string(2048 - 9, 'x')).has_value());
}

TEST_F(DeepLinks, TheLaunchLinkIsDeliveredByObjectNameOnTheMainThread) {
  DeepLinkPlugin::SetLaunchArguments({"hunter", "--headless", "hunter://stage/7"});
  env.Run(0.04f);  // Start registers the receiver's name with the source
  env.Run(0.04f);
  EXPECT_EQ(root->events, (std::vector<std::string>{"deeplink link=hunter://stage/7"}));
}

TEST_F(DeepLinks, ASecondInstanceHandsItsLinkToTheRunningOne) {
  // The receiver must be started before the hand-off, or there is no running instance to take the
  // link.
  env.Run(0.04f);
  ASSERT_TRUE(Quarto::platform::HandOffToRunningInstance("hunter://from-second"));
  // The link arrives asynchronously, so frames are run until it shows up. The waits add up to at
  // most 200 x 5 ms = 1 s, after which the expectation fails instead of the test hanging.
  for (int i = 0; i < 200 && root->events.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    env.Run(0.02f);
  }
  EXPECT_EQ(root->events, (std::vector<std::string>{"deeplink link=hunter://from-second"}));
}

TEST_F(DeepLinks, EachDataFolderHasAHandOffSocketOfItsOwn) {
  env.Run(0.04f);
  testing_support::TempDir otherFolder;
  auto mine = Quarto::platform::HandOffSocketPath(env.DataDir());
  auto other = Quarto::platform::HandOffSocketPath(otherFolder.Path());
  ASSERT_TRUE(mine && other);
  EXPECT_NE(*mine, *other);
  EXPECT_TRUE(std::filesystem::path(*mine).parent_path().string().ends_with("ridgeline-hunter"));
  // A game on another data folder is another game: it does not receive this folder's links.
  EXPECT_FALSE(Quarto::platform::HandOffToRunningInstance("hunter://elsewhere", otherFolder.Path()));
  ASSERT_TRUE(Quarto::platform::HandOffToRunningInstance("hunter://here", env.DataDir()));
  for (int i = 0; i < 200 && root->events.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    env.Run(0.02f);
  }
  EXPECT_EQ(root->events, (std::vector<std::string>{"deeplink link=hunter://here"}));
}

TEST_F(DeepLinks, AConnectionThatSaysNothingIsAProbeNotALink) {
  env.Run(0.04f);
  engine::log::Capture log;
  auto path = Quarto::platform::HandOffSocketPath(env.DataDir());
  ASSERT_TRUE(path);
  int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The address starts zeroed and the copy stops one byte short, so the path stays terminated.
  std::strncpy(address.sun_path, path->c_str(), sizeof(address.sun_path) - 1);
  ASSERT_EQ(connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  // Closing without writing gives the listener an end of stream with no data. The hand-off that
  // follows proves it still accepts connections.
  close(probe);
  ASSERT_TRUE(Quarto::platform::HandOffToRunningInstance("hunter://after-the-probe"));
  for (int i = 0; i < 200 && root->events.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    env.Run(0.02f);
  }
  EXPECT_EQ(root->events, (std::vector<std::string>{"deeplink link=hunter://after-the-probe"}));
  EXPECT_FALSE(log.Contains(engine::log::Level::Error, "deeplink"));
}

}  // namespace
