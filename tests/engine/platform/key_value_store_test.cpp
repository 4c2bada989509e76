/*
 * Checks a store of named ints, floats and strings kept in one JSON file. A KeyValueStore reads
 * the file when it is made, changes stay in memory until Save, and the tests open a second store
 * on the same path to see what really reached the disk. Reads are strict about type and range and
 * give the caller's fallback instead of converting. A file that can't be read must never stop the
 * store from working: it is logged, the store starts empty, and the next Save succeeds.
 */
#include "engine/platform/key_value_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "engine/core/log.h"
#include "support/temp_dir.h"

using namespace engine;
using namespace engine::platform;
using testing_support::TempDir;

// Gives each test its own folder and a path inside it. The file member is built from dir, so dir
// must stay declared first; nothing exists at the path until a test writes or saves it.
class KeyValueStoreTest : public testing::Test {
 protected:
  TempDir dir;
  std::filesystem::path file = dir / "prefs.json";
};

TEST_F(KeyValueStoreTest, SavedValuesAreReadByTheNextRun) {
  {
    // The inner scope ends this store before the second one opens, so the file alone carries the
    // values across.
    KeyValueStore first(file);
    first.SetInt("QSDKAd_IsIVPass", 1);
    first.SetFloat("volume", 0.75f);
    // A whole float must be stored as a float: written as plain 2 it would come back as an int,
    // for which GetFloat gives its fallback.
    first.SetFloat("whole", 2.0f);
    // The value is itself JSON text, so its quotes must be escaped on saving and restored on
    // loading.
    first.SetString("PLAYERPREFS_DEVICEID", R"({"deviceid":"abc","userid":"猎人"})");
    ASSERT_TRUE(first.Save().Ok());
  }
  KeyValueStore second(file);
  EXPECT_EQ(second.GetInt("QSDKAd_IsIVPass"), 1);
  EXPECT_FLOAT_EQ(second.GetFloat("volume"), 0.75f);
  EXPECT_FLOAT_EQ(second.GetFloat("whole", -1), 2.0f) << "a whole float stays a float";
  EXPECT_EQ(second.GetString("PLAYERPREFS_DEVICEID"), R"({"deviceid":"abc","userid":"猎人"})");
}

TEST_F(KeyValueStoreTest, ChangesWithoutSaveAreNotWritten) {
  KeyValueStore first(file);
  first.SetInt("a", 1);
  KeyValueStore second(file);
  EXPECT_FALSE(second.HasKey("a"));
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(KeyValueStoreTest, ReadingAsAnotherTypeGivesTheFallback) {
  KeyValueStore store(file);
  // Nothing is converted between types: the text "12" is not parsed into a number, and the int 3
  // is not widened to a float.
  store.SetString("s", "12");
  store.SetInt("i", 3);
  EXPECT_EQ(store.GetInt("s", -1), -1);
  EXPECT_EQ(store.GetFloat("i", -1), -1);
  EXPECT_EQ(store.GetString("i", "none"), "none");
  EXPECT_EQ(store.GetInt("missing", 42), 42);
}

// A hand-edited or damaged file: an int read as INT_MIN from 2147483648 would be a wrong value.
TEST_F(KeyValueStoreTest, ANumberItsTypeCannotHoldGivesTheFallbackWithOneWarningPerKey) {
  // An int ends at 2147483647 and -2147483648, so "past" and "low" each lie one step outside while
  // "ok" sits on the edge and must be read. "far" is beyond the largest float, about 3.4e38, and
  // "text" holds a number where a string is asked for.
  dir.Write("prefs.json", R"({"past": 2147483648, "huge": 18446744073709551615, "low": -2147483649,
                              "far": 1e300, "ok": -2147483648, "text": 5})");
  KeyValueStore store(file);
  // Capturing starts once the store is loaded, so the count below covers only what the reads log.
  log::Capture log;
  EXPECT_EQ(store.GetInt("past", 7), 7);
  EXPECT_EQ(store.GetInt("past", 7), 7);
  EXPECT_EQ(store.GetInt("huge", 7), 7);
  EXPECT_EQ(store.GetInt("low", 7), 7);
  EXPECT_EQ(store.GetFloat("far", 0.5f), 0.5f);
  EXPECT_EQ(store.GetInt("ok", 7), -2147483648);
  EXPECT_EQ(store.GetString("text", "none"), "none");
  // The five are past, huge, low, far and text; the second read of past adds nothing, and ok is a
  // good value.
  EXPECT_EQ(log.Count("reading the default"), 5) << "once per key";
  EXPECT_TRUE(log.Contains(log::Level::Warning,
                           "prefs: " + file.string() + ": past holds 2147483648, not a whole number"));
}

TEST_F(KeyValueStoreTest, DeleteAllThenSaveLeavesAnEmptyStoreOnDisk) {
  {
    KeyValueStore store(file);
    store.SetInt("QSDKAd_IsIVPass", 1);
    store.SetInt("QSDKAd_IsRVPass", 1);
    ASSERT_TRUE(store.Save().Ok());
  }
  {
    // A fresh store loads the saved keys first, so DeleteAll has to clear what came from disk and
    // Save has to write that emptiness back.
    KeyValueStore store(file);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("QSDKAd_IsIVPass"));
    ASSERT_TRUE(store.Save().Ok());
  }
  KeyValueStore after(file);
  EXPECT_FALSE(after.HasKey("QSDKAd_IsIVPass"));
  EXPECT_FALSE(after.HasKey("QSDKAd_IsRVPass"));
}

TEST_F(KeyValueStoreTest, DeleteKeyRemovesOnlyThatKey) {
  KeyValueStore store(file);
  store.SetInt("a", 1);
  store.SetInt("b", 2);
  store.DeleteKey("a");
  // Deleting a key that was never set is allowed and changes nothing.
  store.DeleteKey("never-there");
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(store.GetInt("b"), 2);
}

TEST_F(KeyValueStoreTest, MalformedFileIsLoggedAndReadAsEmpty) {
  dir.Write("prefs.json", R"({"a": 1,)");
  log::Capture capture;
  KeyValueStore store(file);
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_TRUE(capture.Contains(log::Level::Error, "prefs: " + file.string() + ": "));
  // The store stays usable after a failed load, and saving replaces the broken file with a
  // readable one.
  store.SetInt("a", 2);
  ASSERT_TRUE(store.Save().Ok());
  EXPECT_EQ(KeyValueStore(file).GetInt("a"), 2);
}

TEST_F(KeyValueStoreTest, AFileTooDeepOrNotAFileIsSetAsideSoTheNextSaveKeepsIt) {
  // Each case puts something unreadable at the store's path. The pipe matters because a plain open
  // for reading waits until a writer turns up, which would hang the start; the large file is 2 <<
  // 20 = 2097152 bytes.
  struct Case {
    const char* name;
    std::function<void()> make;
  } cases[] = {
      {"deeply nested",
       [&] { dir.Write("prefs.json", std::string(100000, '[') + std::string(100000, ']')); }},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
      {"too large",
       [&] { std::filesystem::resize_file(dir.Write("prefs.json", ""), std::uintmax_t{2} << 20); }},
  };
  for (const Case& c : cases) {
    c.make();
    log::Capture capture;
    KeyValueStore store(file);
    EXPECT_FALSE(store.HasKey("a")) << c.name;
    EXPECT_TRUE(capture.Contains(log::Level::Error, "set aside as prefs.json.damaged-")) << c.name;
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save().Ok()) << c.name;
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
      aside += entry.path().filename().string().starts_with("prefs.json.damaged-");
    // Files set aside by earlier cases stay in the folder, so the count can only be checked from
    // below.
    EXPECT_GE(aside, 1) << c.name;
    // Clears the saved file away so the next case can put its own in place; mkfifo fails when the
    // path already exists.
    std::filesystem::remove(file);
  }
}

TEST_F(KeyValueStoreTest, FailedSaveIsReturnedAndLogged) {
  // The path's parent is a regular file, so no folder can be made there and the save must fail.
  KeyValueStore store(dir.Write("plain-file", "") / "prefs.json");  // a file where its folder should be
  store.SetInt("a", 1);
  log::Capture capture;
  Status saved = store.Save();
  EXPECT_FALSE(saved.Ok());
  EXPECT_TRUE(capture.Contains(log::Level::Error, "prefs: save failed"));
}
