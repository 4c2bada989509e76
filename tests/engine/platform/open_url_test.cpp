/*
 * Checks which addresses are handed to the desktop's opener and how. The fixture swaps the process
 * spawner for one that records its arguments, so the tests see the exact command without a program
 * being started. Refused addresses must leave that record empty and log an error.
 */
#include "engine/platform/open_url.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

using namespace engine;
using namespace engine::platform;

// Records what would be started instead of opening a browser.
class OpenUrlTest : public testing::Test {
 protected:
  // The spawner outlives the test and this lambda holds the fixture's address, so TearDown has to
  // remove it before the fixture is gone.
  void SetUp() override {
    SetProcessSpawner([this](const std::vector<std::string>& argv) {
      started.push_back(argv);
      return true;
    });
  }
  void TearDown() override { SetProcessSpawner(nullptr); }

  std::vector<std::vector<std::string>> started;
};

TEST_F(OpenUrlTest, PassesTheAddressAsOneArgumentToXdgOpen) {
  EXPECT_TRUE(OpenUrl("https://ridgeline.example/hunter?ref=rate&x=(1)"));
  EXPECT_TRUE(OpenUrl("mailto:support@ridgeline.example"));
  // The scheme is matched without regard to case, and percent-encoded bytes are plain ASCII.
  EXPECT_TRUE(OpenUrl("HTTP://ridgeline.example/%E7%8C%8E"));
  ASSERT_EQ(started.size(), 3u);
  // The address travels as a single argument and not through a shell line, so & and the brackets
  // keep their literal meaning.
  EXPECT_EQ(started[0],
            (std::vector<std::string>{"xdg-open", "https://ridgeline.example/hunter?ref=rate&x=(1)"}));
}

TEST_F(OpenUrlTest, RefusesOtherSchemesAndCharactersThatDoNotBelongInAnAddress) {
  // Covers other schemes, no scheme, a scheme with nothing after it, a leading dash that xdg-open
  // could take for an option, and quotes, spaces, control characters or raw non-ASCII within the
  // address.
  const char* refused[] = {
      "file:///etc/passwd",           "javascript:alert(1)",
      "ridgeline.example/hunter",     "https://",
      "-https://x.example",           "https://x.example/`reboot`",
      "https://x.example/ $(reboot)", "https://x.example/\"; reboot",
      "https://x.example/a|b",        "https://x.example/a\nb",
      "https://x.example/a\x1b[2J",   "https://x.example/猎",
  };
  for (const char* url : refused) {
    // A new capture for each address means that every refusal must log its own line.
    log::Capture capture;
    EXPECT_FALSE(OpenUrl(url)) << url;
    EXPECT_TRUE(capture.Contains(log::Level::Error, "open_url: refused address")) << url;
  }
  EXPECT_TRUE(started.empty());
}

TEST_F(OpenUrlTest, RefusalLogLineHoldsNoControlCharacters) {
  log::Capture capture;
  // Written raw, the escape sequence could change a terminal's state and the line break could
  // split the entry in two.
  OpenUrl("https://x.example/\x1b[2J\r\n");
  auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 1u);
  // The cast keeps bytes from 0x80 up from counting as negative where char is signed.
  for (char c : lines[0].text) EXPECT_GE(static_cast<unsigned char>(c), 0x20);
}

TEST_F(OpenUrlTest, FailureToStartTheOpenerIsReported) {
  // Replaces the recording spawner from SetUp; TearDown clears this one as well.
  SetProcessSpawner([](const std::vector<std::string>&) { return false; });
  EXPECT_FALSE(OpenUrl("https://ridgeline.example/hunter"));
}
