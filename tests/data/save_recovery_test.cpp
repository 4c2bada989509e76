// The save never loses progress to what happens around it: a deleted save, a save in another
// key, a pipe or a huge file in its place, a backup that holds more than the save, leftovers.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>

#include "core/game_defines.h"
#include "data/save/io_helper.h"
#include "data/save/save_data.h"
#include "data/save/save_data2.h"
#include "data/save/save_manager.h"
#include "data/save/save_notices.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/build_settings.h"
#include "engine/platform/crypto.h"
#include "support/temp_data_dir.h"

namespace data {
namespace {

namespace fs = std::filesystem;

// Has the required 32 bytes, so a save written with it is well formed and differs only in the key.
constexpr std::string_view kOtherKey = "0123456789abcdef0123456789abcdef";

// The completed level is what counts as progress when a save is compared with its backup; the
// money lets a test show that it does not.
SaveData WithProgress(int completeLevel, int money) {
  SaveData save;
  save.SetCompleteLevel(completeLevel);
  save.SetMoney(money);
  return save;
}

class SaveRecoveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These tests provoke errors on purpose, so the echo is turned off; log captures still receive
    // the lines.
    engine::log::SetEchoToStderr(false);
    IOHelper::CreateDirectory(core::GameDefines::SAVEDATA_DIRECTORY());
  }
  // The build settings and the notices are shared by the whole process, so a key or a presenter
  // left behind would reach the next test.
  void TearDown() override {
    engine::platform::BuildSettings::Default().Set(kSaveKeySetting, kDefaultSaveKey);
    SaveNotices::ResetForTests();
  }

  fs::path File() const { return core::GameDefines::SAVEDATA_FILENAME(); }
  fs::path Backup() const { return IOHelper::BackupPath(File()); }
  // Takes the key as a parameter, so a test can leave a file as a build with another key would
  // have written it.
  void Write(const fs::path& path, const SaveData& save, std::string_view key = kDefaultSaveKey) {
    ASSERT_TRUE(engine::platform::WriteFileAtomically(path, *IOHelper::Encode(save, key)).Ok());
  }
  // Encrypts the JSON as given, without IOHelper::Encode, which makes it possible to leave members
  // out or give them the wrong type.
  void WritePlain(const fs::path& path, std::string_view json) {
    auto cipher = engine::platform::crypto::Aes256EcbEncrypt(json, kDefaultSaveKey);
    ASSERT_TRUE(
        engine::platform::WriteFileAtomically(path, engine::platform::crypto::Base64Encode(*cipher)).Ok());
  }
  // The save in a file, read as the next start would.
  SaveData Read(const fs::path& path) {
    auto text = engine::platform::ReadFile(path);
    EXPECT_TRUE(text.Ok()) << path;
    // Uses the key set at the moment, not a fixed one, and accepts every id, so the result does
    // not depend on the weapon table.
    auto save = IOHelper::Decode(text ? *text : "", IOHelper::SaveKey(), [](int) { return true; });
    EXPECT_TRUE(save.Ok()) << path;
    return save ? *save : SaveData{};
  }
  // A start of the game as far as the save goes: the save manager of the first scene.
  void StartGame() { world_.CreateObject("SaveManager")->AddComponent<SaveManager>(); }
  // The player's next start in a new process.
  void Restart() {
    // Clears the state that a new process would not have: both instances and the flag that stops
    // saving. The files stay, so the next access to SaveData loads them.
    SaveData2::ForgetInstance();
    SaveData::ForgetInstance();
    SaveManager::donsave = false;
  }

  testing_support::TempDataDir dir_;
  engine::World world_;
};

// A missing file beside a backup is not a first start. The backup is loaded, and the start itself
// already writes the save again, before the player does anything.
TEST_F(SaveRecoveryTest, AMissingSaveIsPlayedFromItsBackupAndWrittenBackNotReplacedByDefaults) {
  Write(Backup(), WithProgress(7, 4200));
  engine::log::Capture log;
  StartGame();
  EXPECT_EQ(SaveData::Instance().CompleteLevel, 7);
  EXPECT_EQ(Read(File()).CompleteLevel, 7);
  EXPECT_EQ(Read(Backup()).CompleteLevel, 7);
  EXPECT_TRUE(log.Contains(engine::log::Level::Error, "is missing"));
  EXPECT_TRUE(log.Contains("using the backup"));
}

TEST_F(SaveRecoveryTest, TheBackupIsNeverReplacedByASaveWithLessProgress) {
  Write(Backup(), WithProgress(9, 100));
  Write(File(), WithProgress(2, 5000));  // less progress, whatever the money
  engine::log::Capture log;
  // A save normally turns the file it replaces, here level 2, into the backup. The backup holds
  // level 9, so it stays and only the save changes, to level 3.
  ASSERT_TRUE(IOHelper::SetData(File(), WithProgress(3, 10)).Ok());
  EXPECT_EQ(Read(File()).CompleteLevel, 3);
  EXPECT_EQ(Read(Backup()).CompleteLevel, 9);
  EXPECT_TRUE(log.Contains("the backup holds more progress than the save, kept"));
  // The player's reset is the one way back.
  SaveManager::DeleteSave();
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_FALSE(fs::exists(Backup()));
}

// Members of the wrong type, or none at all: the save reads, but as the defaults.
TEST_F(SaveRecoveryTest, ASaveThatReadsOnlyWithRepairsOrDefaultsAndHoldsLessThanItsBackupIsSetAside) {
  Write(Backup(), WithProgress(7, 4200));
  // The first text has members of the wrong type; the second has no fault in it but leaves
  // everything at the defaults. Both load as level 0, below the 7 of the backup.
  for (const char* plain : {R"({"CompleteLevel": "seven", "Money": "lots"})", "{}"}) {
    SCOPED_TRACE(plain);
    // Written anew on each pass, because the load before has moved the file away.
    WritePlain(File(), plain);
    engine::log::Capture log;
    SaveLoad load = IOHelper::GetData(File());
    EXPECT_EQ(load.source, SaveLoad::Source::Backup);
    ASSERT_TRUE(load.data);
    EXPECT_EQ(load.data->CompleteLevel, 7);
    EXPECT_EQ(load.data->Money(), 4200);
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "holds less progress than its backup"));
    EXPECT_FALSE(fs::exists(File())) << "set aside";
  }
}

// A repair alone does not cost a save its place: level 5 is not below the backup's 3, so the file
// is used and only its unreadable money falls back to the default.
TEST_F(SaveRecoveryTest, ARepairedSaveWithNoLessProgressThanItsBackupIsKept) {
  Write(Backup(), WithProgress(3, 100));
  WritePlain(File(), R"({"CompleteLevel": 5, "Money": "lots"})");
  engine::log::Capture log;
  SaveLoad load = IOHelper::GetData(File());
  EXPECT_EQ(load.source, SaveLoad::Source::File);
  ASSERT_TRUE(load.data);
  EXPECT_EQ(load.data->CompleteLevel, 5);
  EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "save: repaired (Money"));
}

// After a recovery the backup is the only good copy, still at level 4. The next save therefore
// brings it up to level 5 along with the file, and the save after that goes back to keeping the
// one before.
TEST_F(SaveRecoveryTest, AfterARecoveryTheBackupHoldsTheLastSessionToo) {
  Write(Backup(), WithProgress(4, 100));
  ASSERT_TRUE(engine::platform::WriteFileAtomically(File(), "damaged beyond reading").Ok());
  StartGame();
  ASSERT_EQ(SaveData::Instance().CompleteLevel, 4);
  SaveData::Instance().SetCompleteLevel(5);  // the session wins a stage
  SaveManager::Save();
  EXPECT_EQ(Read(File()).CompleteLevel, 5);
  EXPECT_EQ(Read(Backup()).CompleteLevel, 5);
  // A later save keeps the one before as the backup again.
  SaveData::Instance().SetCompleteLevel(6);
  SaveManager::Save();
  // The file is at 6 by now, and the 5 it held before has become the backup.
  EXPECT_EQ(Read(Backup()).CompleteLevel, 5);
}

TEST_F(SaveRecoveryTest, ASaveInAnotherKeyIsKeptUntouchedAndThePlayerIsTold) {
  Write(File(), WithProgress(12, 9000), kOtherKey);
  // The backup is in the other key as well, so nothing here opens with the current key and the
  // files cannot be taken for damaged ones.
  Write(Backup(), WithProgress(11, 8000), kOtherKey);
  const std::string before = *engine::platform::ReadFile(File());
  std::vector<std::string> shown;
  SaveNotices::SetPresenter([&](const std::string& text) { shown.push_back(text); });
  engine::log::Capture log;
  StartGame();
  EXPECT_EQ(SaveData::Instance().CompleteLevel, 0);  // played on the defaults
  SaveData::Instance().SetCompleteLevel(1);
  // Both ways of writing are tried, an explicit save and quitting, and neither may touch the file.
  SaveManager::Save();
  world_.SendApplicationQuit();
  EXPECT_EQ(*engine::platform::ReadFile(File()), before);
  // The whole list is compared, so the notice has to appear exactly once in spite of the save and
  // the quit.
  EXPECT_EQ(shown, std::vector<std::string>{std::string(SaveNotices::kForeignKey)});
  EXPECT_TRUE(log.Contains(engine::log::Level::Error, "was written with another save key"));
  // The build with the right key still reads it all.
  Restart();
  engine::platform::BuildSettings::Default().Set(kSaveKeySetting, kOtherKey);
  EXPECT_EQ(SaveData::Instance().CompleteLevel, 12);
}

// ECB decrypts each 16-byte block on its own, so damage further on cannot change what the first
// block says about the key.
TEST_F(SaveRecoveryTest, TheKeyIsToldFromTheFirstBlockEvenWhenTheRestIsDamaged) {
  std::string text = *IOHelper::Encode(WithProgress(1, 1), kDefaultSaveKey);
  // The first block takes up the first 22 characters. Characters 40 to 59 hold bytes 30 to 44,
  // which lie in the second and third blocks. The length and the alphabet stay valid, so the text
  // is still Base64.
  text.replace(40, 20, std::string(20, 'A'));  // a later block overwritten
  EXPECT_TRUE(IOHelper::FitsKey(text, kDefaultSaveKey));
  std::string key(kDefaultSaveKey);
  for (int i = 0; i < 1000; ++i) {
    // Changes one byte per pass and keeps the earlier changes, so the keys drift further from the
    // real one. The characters run from '!' to 'z': i = 13 gives 91 % 90 = 1, the one after '!'.
    key[i % key.size()] = static_cast<char>('!' + (i * 7) % 90);
    // A pass may write the character that was already there, which leaves the right key.
    if (key == kDefaultSaveKey) continue;
    EXPECT_FALSE(IOHelper::FitsKey(text, key)) << key;
  }
}

// A load can post a notice before there is a screen to show it on, so notices wait and are handed
// over in order once a presenter is set.
TEST_F(SaveRecoveryTest, ANoticePostedBeforeThereIsAPresenterIsShownWhenOneComes) {
  SaveNotices::Post("first");
  std::vector<std::string> shown;
  SaveNotices::SetPresenter([&](const std::string& text) { shown.push_back(text); });
  SaveNotices::Post("second");
  EXPECT_EQ(shown, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SaveRecoveryTest, ASaveKeyThatIsNot32BytesIsRefusedWithOneLine) {
  EXPECT_TRUE(IOHelper::CheckSaveKey().Ok());
  // The lengths are 0, 5 and 33: nothing, too little and one byte too many.
  for (std::string_view key : {"", "short", "r7Kp2wQm9Zt4Lc8Vn3Bf6Hj1Sd5Gy0Ae!"}) {
    engine::platform::BuildSettings::Default().Set(kSaveKeySetting, key);
    auto checked = IOHelper::CheckSaveKey();
    ASSERT_FALSE(checked.Ok()) << key;
    EXPECT_EQ(checked.Message(),
              "save: the save key (save.key) must be 32 bytes, not " + std::to_string(key.size()));
  }
}

// ---- what lies where the save should be ----

struct Impostor {
  const char* name;
  // Puts the impostor at the path of the save, which must still be free.
  std::function<void(const fs::path&)> make;
  const char* reason;
};

// Takes the parameter through WithParamInterface because SaveRecoveryTest already derives from
// ::testing::Test, and TestWithParam would bring in that base a second time.
class SaveImpostorTest : public SaveRecoveryTest, public ::testing::WithParamInterface<Impostor> {};

// Opening a pipe for reading waits until someone writes to it, so the kind of file has to be
// checked before it is opened, or this test would hang.
TEST_P(SaveImpostorTest, IsSetAsideAtOnceAndTheBackupIsUsed) {
  Write(Backup(), WithProgress(3, 300));
  GetParam().make(File());
  engine::log::Capture log;
  SaveLoad load = IOHelper::GetData(File(), [](int) { return true; });
  ASSERT_EQ(load.source, SaveLoad::Source::Backup);
  EXPECT_EQ(load.data->CompleteLevel, 3);
  EXPECT_NE(load.reason.find(GetParam().reason), std::string::npos) << load.reason;
  EXPECT_FALSE(fs::exists(File()));
  int aside = 0;
  // Adds one for each matching name, so a folder or a pipe counts just like a file.
  for (const auto& entry : fs::directory_iterator(File().parent_path()))
    aside += entry.path().filename().string().starts_with("Save.damaged-");
  EXPECT_EQ(aside, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SaveImpostorTest,
    ::testing::Values(Impostor{"Fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
                               "not a regular file"},
                      Impostor{"Folder", [](const fs::path& p) { fs::create_directory(p); },
                               "not a regular file"},
                      Impostor{"HugeFile",
                               [](const fs::path& p) {
                                 std::ofstream out(p, std::ios::binary);
                                 // Seeks to the limit and writes a single byte, which gives a file
                                 // one byte over the limit without writing all of its content.
                                 out.seekp(static_cast<std::streamoff>(kMaxSaveBytes));
                                 out.put('x');
                               },
                               "larger than 16777216 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- leftovers ----

TEST_F(SaveRecoveryTest, AtStartOnlyTheNewestThreeLeftoversOfEachKindStay) {
  const fs::path folder = File().parent_path();
  for (int i = 0; i < 5; ++i) {
    std::ofstream(folder / (".Save.tmp-" + std::to_string(i))) << "torn";
    // Sets the ages explicitly, from 10 hours for number 0 down to 6 hours for number 4, since
    // files made in one loop can have nearly equal times.
    fs::last_write_time(folder / (".Save.tmp-" + std::to_string(i)),
                        fs::file_time_type::clock::now() - std::chrono::hours(10 - i));
    // Made in the order of the dates in their names, so name and file time agree on which is
    // newest.
    std::ofstream(folder / ("Save.damaged-2024010" + std::to_string(i) + "T000000Z")) << "bad";
  }
  // A second file for the same second carries a suffix and counts as newer, so with the five above
  // there are six and the three oldest have to go.
  std::ofstream(folder / "Save.damaged-20240104T000000Z-2") << "bad, same second";
  std::ofstream(dir_.Path() / ".prefs.json.tmp-abc") << "one is kept";
  StartGame();
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename());
  // A directory listing has no fixed order; sorted, the names with a leading dot come before
  // "Save".
  std::sort(left.begin(), left.end());
  // Three leftovers of each kind, and the save that the start has just written.
  EXPECT_EQ(left, (std::vector<std::string>{".Save.tmp-2", ".Save.tmp-3", ".Save.tmp-4", "Save",
                                            "Save.damaged-20240103T000000Z", "Save.damaged-20240104T000000Z",
                                            "Save.damaged-20240104T000000Z-2"}));
  // Each kind is counted by itself, so this single file is not pushed out by those of the save.
  EXPECT_TRUE(fs::exists(dir_.Path() / ".prefs.json.tmp-abc"));
}

}  // namespace
}  // namespace data
