// The progress record's file: its exact form, and what happens to a damaged one.
#include "crosspromo/cross_save_data.h"

#include "crosspromo/cross_game_defines.h"
#include "crosspromo/cross_io_helper.h"
#include "crosspromo/cross_save_manager.h"
#include "promo_fixture.h"

namespace crosspromo::testing {
namespace {

// PromoTest forgets the loaded record before and after each test, so a test's first Record() call
// loads from disk instead of returning what an earlier test left in memory.
class CrossSaveDataTest : public PromoTest {
 protected:
  std::filesystem::path File() const { return CrossGameDefines::SAVEDATA_FILENAME(); }
};

TEST_F(CrossSaveDataTest, TheRecordLivesInCrossDataUnderTheDataDirectory) {
  EXPECT_EQ(CrossGameDefines::SAVEDATA_DIRECTORY(), Data() / "CrossData");
  EXPECT_EQ(File(), Data() / "CrossData" / "CrossSave");
}

TEST_F(CrossSaveDataTest, ANewRecordIsWrittenWithItsMembersInOrder) {
  engine::World world;
  world.CreateObject("CrossPromotionManager")->AddComponent<CrossSaveManager>();
  // The file is read while the world is still alive and before any frame has run, so adding the
  // component alone must have written it. packageNeeds is null, not [], because the optional was
  // never filled.
  EXPECT_EQ(
      ReadAll(File()),
      R"({"packageNeeds":null,"DownLoadVideo":0,"DownLoadGif":0,"ZipVideoUnpackNum":0,"ZipGifUnpackNum":0,)"
      R"("NeedOpenOtherGame":false,"ad_cache_start":false,"ad_cache_end":false})");
}

TEST_F(CrossSaveDataTest, AnEntryKeepsItsNineMembersInOrderWithTextUnescaped) {
  CrossSaveData record;
  record.packageNeeds.emplace().push_back({"com.example.a", "android", 2, "狩猎", "für alle", "https://s/a",
                                           "https://g/a", "https://v/a", "adj"});
  record.DownLoadVideo = 1;
  EXPECT_EQ(
      engine::platform::json::Dump(record.ToJson()),
      R"({"packageNeeds":[{"package_name":"com.example.a","platform":"android","status":2,"game_name":"狩猎",)"
      R"("desc":"für alle","game_download_url":"https://s/a","gif_download_url":"https://g/a",)"
      R"("download_url":"https://v/a","adjust_name":"adj"}],"DownLoadVideo":1,"DownLoadGif":0,)"
      R"("ZipVideoUnpackNum":0,"ZipGifUnpackNum":0,"NeedOpenOtherGame":false,"ad_cache_start":false,)"
      R"("ad_cache_end":false})");
}

TEST_F(CrossSaveDataTest, TheRecordSurvivesAWriteAndARead) {
  Record().packageNeeds.emplace().push_back({"p", "android", 1, "Name", "", "", "g", "v", ""});
  Record().DownLoadVideo = 1;
  Record().ZipVideoUnpackNum = 1;
  Record().ad_cache_start = true;
  // No CrossSaveManager component is created here, so the test makes the folder itself before
  // Write needs it.
  ASSERT_TRUE(CrossIOHelper::CreateDirectory(CrossGameDefines::SAVEDATA_DIRECTORY()));
  CrossSaveManager::Write();
  // Without this, Record() would return the object still in memory and the checks below would pass
  // without the file being read.
  CrossSaveData::ForgetInstance();
  // ASSERT stops the test here, since the next line dereferences the optional.
  ASSERT_TRUE(Record().packageNeeds);
  EXPECT_EQ((*Record().packageNeeds)[0].game_name, "Name");
  EXPECT_EQ(Record().DownLoadVideo.load(), 1);
  EXPECT_EQ(Record().ZipVideoUnpackNum.load(), 1);
  EXPECT_TRUE(Record().ad_cache_start.load());
  EXPECT_FALSE(std::filesystem::exists(File().string() + ".tmp"));
}

TEST_F(CrossSaveDataTest, AnEmptyRecordFileGivesANewRecord) {
  ASSERT_TRUE(CrossIOHelper::CreateDirectory(CrossGameDefines::SAVEDATA_DIRECTORY()));
  ASSERT_TRUE(CrossIOHelper::CreateFile(File(), ""));
  EXPECT_FALSE(Record().packageNeeds);
  EXPECT_EQ(Record().DownLoadVideo.load(), 0);
}

// Where the record was set aside; empty when it was not.
std::vector<std::filesystem::path> SetAsideRecords(const std::filesystem::path& file) {
  std::vector<std::filesystem::path> aside;
  // The iterator throws if the folder is missing, so callers create it first. Only the prefix
  // "CrossSave.damaged-" is matched; whatever follows it is left open.
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
    if (entry.path().filename().string().starts_with(file.filename().string() + ".damaged-"))
      aside.push_back(entry.path());
  return aside;
}

TEST_F(CrossSaveDataTest, AnUnreadableRecordIsSetAsideAndANewOneStarted) {
  // In order: JSON cut off midway, a root that is not an object, text in place of a counter, a
  // negative counter, and a wrong type inside an entry.
  const char* damaged[] = {"{\"packageNeeds\":[{\"game_name\":", "[1,2,3]", "{\"DownLoadVideo\":\"three\"}",
                           "{\"DownLoadVideo\":-1}", "{\"packageNeeds\":[{\"status\":\"x\"}]}"};
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    CrossSaveData::ForgetInstance();
    ASSERT_TRUE(CrossIOHelper::CreateDirectory(CrossGameDefines::SAVEDATA_DIRECTORY()));
    // Copies from the previous round must go, or the second round would find two where exactly one
    // is expected.
    for (const auto& old : SetAsideRecords(File())) std::filesystem::remove(old);
    ASSERT_TRUE(CrossIOHelper::CreateFile(File(), text));
    // This call loads the damaged file, which is what moves it aside and writes the new record, so
    // the folder is listed only afterwards.
    EXPECT_EQ(Record().DownLoadVideo.load(), 0);
    EXPECT_FALSE(Record().packageNeeds);
    const auto aside = SetAsideRecords(File());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadAll(aside[0]), text);
    // rfind from position 0 can match only at the very start, so 0 means the file begins with this
    // text; anything else gives npos.
    EXPECT_EQ(ReadAll(File()).rfind("{\"packageNeeds\":null", 0), 0u);
    EXPECT_TRUE(log_.Contains(engine::log::Level::Error, "crosspromo: record unreadable"));
  }
}

// Taken for no record, a folder there would make every later write of the record fail.
TEST_F(CrossSaveDataTest, AFolderInPlaceOfTheRecordIsSetAsideAndANewRecordWritten) {
  // Creates CrossData, CrossSave and inside in one call. The inner folder later proves that the
  // directory was moved with its contents, not deleted and replaced.
  std::filesystem::create_directories(File() / "inside");
  EXPECT_EQ(Record().DownLoadVideo.load(), 0);
  const auto aside = SetAsideRecords(File());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(aside[0] / "inside"));
  EXPECT_EQ(ReadAll(File()).rfind("{\"packageNeeds\":null", 0), 0u);
  EXPECT_TRUE(log_.Contains(engine::log::Level::Error, "not a regular file"));
}

}  // namespace
}  // namespace crosspromo::testing
