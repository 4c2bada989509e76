/*
 * Checks how settings are layered and read back as typed values. FromFiles loads the packaged file
 * and lays the user's file over it, then ApplyCommandLine lays each --set pair on top. Values may
 * be written as text, number or boolean, and are interpreted when a getter asks for them. Problems
 * do not stop the program: they are logged, and the earlier value or the caller's fallback stands,
 * so many tests read a log capture beside the value.
 */
#include "engine/platform/build_settings.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "support/temp_dir.h"

using namespace engine;
using namespace engine::platform;
using testing_support::TempDir;

class BuildSettingsTest : public testing::Test {
 protected:
  TempDir dir;
  // Members are initialised in order of declaration, so dir must stay above this line, which
  // writes into it. "level" is a text here although it is read as a number, and "flag" is present
  // but empty.
  std::filesystem::path packaged = dir.Write(
      "packaged.json",
      R"({"store.url": "https://a.example", "save.key": "k1", "level": "3", "flag": "", "name": "p"})");
};

TEST_F(BuildSettingsTest, UserFileOverridesPackagedAndSetOverridesBoth) {
  auto user = dir.Write("user.json", R"({"name": "u", "level": 7, "extra": true})");
  BuildSettings settings = BuildSettings::FromFiles(packaged, user);
  // Arguments other than --set are passed over together with their values. A pair is split at its
  // first equals sign, so "url.with.equals=a=b" gives the value "a=b".
  std::vector<std::string> args = {"--data-dir", "/x", "--set", "level=9", "--set", "url.with.equals=a=b"};
  settings.ApplyCommandLine(args);

  EXPECT_EQ(settings.GetString("store.url"), "https://a.example");  // packaged only
  EXPECT_EQ(settings.GetString("name"), "u");                       // user over packaged
  EXPECT_EQ(settings.GetInt("level"), 9);                           // --set over both
  EXPECT_TRUE(settings.GetBool("extra"));
  EXPECT_EQ(settings.GetString("url.with.equals"), "a=b");
  EXPECT_FALSE(settings.Has("--data-dir"));
}

TEST_F(BuildSettingsTest, TheDataFoldersFileCannotChangeTheSaveKeyButSetCan) {
  auto user = dir.Write("user.json", R"({"save.key": "k2", "level": 7})");
  log::Capture capture;
  BuildSettings settings = BuildSettings::FromFiles(packaged, user);
  EXPECT_EQ(settings.GetString("save.key"), "k1");
  EXPECT_EQ(settings.GetInt("level"), 7);  // the rest of the file still applies
  EXPECT_TRUE(capture.Contains(log::Level::Error, "\"save.key\" is a build setting, ignored here"));
  // The key is refused only from the user's file; the command line goes through another path and
  // may replace it.
  std::vector<std::string> args = {"--set", "save.key=k3"};
  settings.ApplyCommandLine(args);
  EXPECT_EQ(settings.GetString("save.key"), "k3");
}

TEST_F(BuildSettingsTest, MissingUserFileIsNotAnError) {
  log::Capture capture;
  BuildSettings settings = BuildSettings::FromFiles(packaged, dir / "absent.json");
  EXPECT_EQ(settings.GetString("save.key"), "k1");
  // An absent user file is the normal case, so not even a log line is written.
  EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(BuildSettingsTest, MalformedUserFileIsLoggedAndIgnoredWhole) {
  // Three ways to be wrong: text that breaks off, valid JSON that is not an object, and an object
  // with a nested value. The fragment is the part of the log message that tells them apart.
  struct Case {
    const char* content;
    const char* fragment;
  } cases[] = {
      {R"({"save.key": "k2", )", "line 1"},
      {R"(["save.key", "k2"])", "not a JSON object"},
      {R"({"save.key": "k2", "nested": {"a": 1}})", "\"nested\" is not a text"},
  };
  for (const Case& c : cases) {
    log::Capture capture;
    auto user = dir.Write("user.json", c.content);
    BuildSettings settings = BuildSettings::FromFiles(packaged, user);
    EXPECT_EQ(settings.GetString("save.key"), "k1") << c.content;
    // The message must name the file, so that the user can find what to mend.
    EXPECT_TRUE(capture.Contains(log::Level::Error, "settings: " + user.string() + ": ")) << c.content;
    EXPECT_TRUE(capture.Contains(c.fragment)) << c.content;
  }
}

TEST_F(BuildSettingsTest, EmptyValueLeavesTheFallbackButCountsAsPresent) {
  BuildSettings settings = BuildSettings::FromFiles(packaged, dir / "absent.json");
  EXPECT_TRUE(settings.Has("flag"));
  // The stored value is empty, so the caller's true comes back rather than false. Has is the way
  // to tell an empty setting from a missing one, as "nothing" shows below.
  EXPECT_TRUE(settings.GetBool("flag", true));
  EXPECT_EQ(settings.GetInt("flag", 5), 5);
  EXPECT_FALSE(settings.Has("nothing"));
  EXPECT_EQ(settings.GetString("nothing", "default"), "default");
}

TEST_F(BuildSettingsTest, UnreadableValuesGiveTheFallbackAndALogLine) {
  BuildSettings settings;
  // The whole text must be a number: "12x" is not read as 12 but gives the fallback, -1 below.
  settings.Set("count", "12x");
  settings.Set("ratio", "0.25");
  settings.Set("switch", "maybe");
  settings.Set("upper", "TRUE");
  log::Capture capture;
  EXPECT_EQ(settings.GetInt("count", -1), -1);
  EXPECT_FLOAT_EQ(settings.GetFloat("ratio"), 0.25f);
  EXPECT_FALSE(settings.GetBool("switch", false));
  EXPECT_TRUE(settings.GetBool("upper"));
  EXPECT_TRUE(capture.Contains("settings: count: not a whole number (12x)"));
  EXPECT_TRUE(capture.Contains("settings: switch: not true or false (maybe)"));
}

TEST_F(BuildSettingsTest, SetWithoutValueIsSkippedWithALogLine) {
  BuildSettings settings;
  log::Capture capture;
  // The first --set has no equals sign and the last has no argument after it. Each gives one log
  // line, two in all, and the good pair between them still applies.
  std::vector<std::string> args = {"--set", "novalue", "--set", "a=1", "--set"};
  settings.ApplyCommandLine(args);
  EXPECT_EQ(settings.GetInt("a"), 1);
  EXPECT_FALSE(settings.Has("novalue"));
  EXPECT_TRUE(capture.Contains("settings: --set: expected NAME=VALUE (novalue)"));
  EXPECT_EQ(capture.Count("settings: --set"), 2);
}

TEST(PackagedBuildSettings, HoldTheKeysOfTheStoredFormats) {
  // The second path does not exist, so the values checked come from the packaged file alone.
  BuildSettings settings =
      BuildSettings::FromFiles(resources::ContentDir() / "settings.json", "/nonexistent");
  // These lengths are the key sizes that AES-256 and AES-128 need, 32 and 16 bytes; a key of
  // another length makes encryption fail.
  EXPECT_EQ(settings.GetString("save.key").size(), 32u);
  EXPECT_EQ(settings.GetString("config.key").size(), 16u);
  EXPECT_EQ(settings.GetString("scene.first"), "Main");
  EXPECT_EQ(settings.GetString("app.display_name"), "Ridgeline Hunter");
}
