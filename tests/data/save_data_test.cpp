/*
 * Follows the player's state through its whole round trip: SaveData becomes JSON, the JSON is
 * encrypted into the save file, and a later access to the instance reads it back. SaveManager
 * triggers the writes, on an explicit save, on a lost focus and on quitting. SaveData and
 * SaveData2 are shared instances, so a test that wants the file read again must forget both first.
 * The star counts set through SaveData2 live in lists of SaveData and travel in the same file. The
 * fixture gives each test its own data directory and world.
 */
#include "data/save/save_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "core/game_defines.h"
#include "data/save/io_helper.h"
#include "data/save/save_data2.h"
#include "data/save/save_json.h"
#include "data/save/save_manager.h"
#include "engine/core/world.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/crypto.h"
#include "engine/platform/json.h"
#include "support/temp_data_dir.h"

namespace data {
namespace {

using engine::platform::Json;
namespace crypto = engine::platform::crypto;

// dir_ is declared before world_, so the world is destroyed first, while the temporary directory
// is still there.
class SaveDataTest : public ::testing::Test {
 protected:
  std::filesystem::path SaveFile() const { return core::GameDefines::SAVEDATA_FILENAME(); }
  std::string FileText() const { return *engine::platform::ReadFile(SaveFile()); }
  // Undoes the layers one by one instead of calling IOHelper::Decode, so the tests see what is
  // really in the file, with no defaults filled in and no repairs made. EXPECT is used because
  // ASSERT works only in functions that return void.
  Json DecryptedFile() const {
    auto bytes = crypto::Base64Decode(FileText());
    EXPECT_TRUE(bytes.Ok());
    auto plain = crypto::Aes256EcbDecrypt(*bytes, IOHelper::SaveKey());
    EXPECT_TRUE(plain.Ok());
    return *engine::platform::json::Parse(*plain);
  }
  // Starts the save manager as the first scene does.
  void StartSaveManager() { world_.CreateObject("SaveManager")->AddComponent<SaveManager>(); }

  testing_support::TempDataDir dir_;
  engine::World world_;
};

TEST_F(SaveDataTest, AFirstStartWritesTheDefaultsEncrypted) {
  StartSaveManager();
  ASSERT_TRUE(std::filesystem::exists(dir_.Path() / "Data" / "Save"));
  // The name of this member would show in a file of plain JSON, so its absence from the raw text
  // tells that the file is encrypted.
  EXPECT_EQ(FileText().find("OnlineTimeLog"), std::string::npos);
  Json saved = DecryptedFile();
  EXPECT_EQ(saved["Money"], 3000);
  EXPECT_EQ(saved["language"], 10);
  const std::string name = saved["PlayerName"];
  // The number varies from 150000 to 199999, so the name is matched by a pattern and the ranks are
  // derived from it.
  ASSERT_TRUE(std::regex_match(name, std::regex("Player1[5-9][0-9]{4}"))) << name;
  // Skips the six letters of "Player". For Player150000 the rank has to be 150005 and the total
  // 150010.
  const int number = std::stoi(name.substr(6));
  EXPECT_EQ(saved["NowRank"], number + 5);
  EXPECT_EQ(saved["totalRank"], number + 10);
  EXPECT_EQ(saved["gotDailyFreeGift"], "2020-01-01T00:00:00");
  EXPECT_EQ(saved["oxygen_frequency"], 400);
  EXPECT_EQ(saved["BgmVolume"], 1.0);
}

// The order is part of the format under test. Adding, removing or moving a member in
// SaveDataToJson means changing this list as well.
TEST_F(SaveDataTest, TheKeysAreWrittenInTheSavedOrder) {
  const std::vector<std::string> expected{"showEvaluatenum",
                                          "list_TrophyGet_levelid",
                                          "list_TrophyGet_bool",
                                          "list_LevelStarCount_levelid",
                                          "list_LevelStarCount_count",
                                          "fishlist",
                                          "lasttimeend",
                                          "lastendtimedate",
                                          "lastchange",
                                          "nowOxygen",
                                          "killfish",
                                          "getfishid",
                                          "oxygen_frequency",
                                          "food1_frequency",
                                          "food2_frequency",
                                          "AllowUserConsent",
                                          "OnlineTimeLog",
                                          "list_trophytime_id",
                                          "list_trophytime_time",
                                          "nowSelectWeapon",
                                          "lastTotalStar",
                                          "gotDailyFreeGift",
                                          "GetFirstPurchaseGift",
                                          "MuteBgm",
                                          "MuteEffect",
                                          "BgmVolume",
                                          "EffectVolume",
                                          "SensitivityVolume",
                                          "ResolutionVolume",
                                          "language",
                                          "Money",
                                          "PlayerName",
                                          "Country",
                                          "NowRank",
                                          "RemoveAds",
                                          "DeepLinkUri",
                                          "List_WeaponGot",
                                          "RatedGame",
                                          "CompleteLevel",
                                          "totalRank"};
  std::vector<std::string> keys;
  // Iteration gives the members in the order they were added; a JSON type that sorts its keys
  // would put AllowUserConsent first and fail here.
  const Json saved = SaveDataToJson(SaveData::GetDefaultSaveData());
  for (const auto& [key, value] : saved.items()) keys.push_back(key);
  EXPECT_EQ(keys, expected);
}

// Changes members of many kinds, numbers, lists, nested objects, text and a float, and compares
// the whole JSON before and after, so a member that is written but not read back shows up.
TEST_F(SaveDataTest, ASavedStateReadsBackUnchanged) {
  StartSaveManager();
  SaveData& save = SaveData::Instance();
  save.SetMoney(1234);
  save.List_WeaponGot().Add(0);
  save.List_WeaponGot().Add(2);
  save.nowSelectWeapon = 2;
  // The pet's id is unique and lies below getfishid, so the repair on loading has no reason to
  // renumber it.
  save.fishlist.push_back({1, 30, 5, false});
  save.getfishid = 2;  // the next pet's id
  save.OnlineTimeLog.time_log_list.push_back(Json{{"start", 10}, {"end", 70}});
  // Seven fraction digits and a time zone offset must come back character by character, so the
  // date has to be kept as text.
  save.lastchange = "2024-03-05T06:07:08.1234567+02:00";
  // 0.25 is exact in binary, so rounding cannot disturb the comparison.
  save.BgmVolume = 0.25f;
  SaveData2::Instance().SetLevelStarCount(3, 2);
  // Taken after the star count is set, because SaveData2 stores it in this same save.
  const Json before = SaveDataToJson(save);
  SaveManager::Save();
  // Both instances go, so the next accesses have to build them from the file and not from memory.
  SaveData2::ForgetInstance();
  SaveData::ForgetInstance();
  EXPECT_EQ(SaveDataToJson(SaveData::Instance()), before);
  EXPECT_EQ(SaveData2::Instance().List_LevelStarCount().at(3), 2);
}

// An unencrypted save is accepted as input, but the next save replaces it with an encrypted one
// that keeps its values.
TEST_F(SaveDataTest, APlainJsonSaveIsReadAndWrittenEncryptedNextTime) {
  IOHelper::CreateDirectory(core::GameDefines::SAVEDATA_DIRECTORY());
  const std::string plain =
      R"({"Money":777,"lastendtimedate":"2023-11-02T21:15:00.5000000-05:00","OnlineTimeLog":{"OnlineTimeLogSendTime":5,"online_time_log_index":0,"time_log_list":[]}})";
  ASSERT_TRUE(engine::platform::WriteFileAtomically(SaveFile(), plain).Ok());
  SaveData& save = SaveData::Instance();
  EXPECT_EQ(save.Money(), 777);
  EXPECT_EQ(save.lastendtimedate, "2023-11-02T21:15:00.5000000-05:00");
  EXPECT_EQ(save.OnlineTimeLog.OnlineTimeLogSendTime, 5);
  EXPECT_EQ(save.language, 10);  // missing keys keep the defaults
  SaveManager::Save();
  // The file held this name in plain text before the save.
  EXPECT_EQ(FileText().find("OnlineTimeLog"), std::string::npos);
  EXPECT_EQ(DecryptedFile()["Money"], 777);
}

// The setters compare with the current value first, so setting a member to what it already holds
// tells the listeners nothing.
TEST_F(SaveDataTest, ChangeNotificationsComeOnlyForChanges) {
  SaveData& save = SaveData::GetDefaultSaveData();
  std::vector<std::string> seen;
  save.PropertyChanged.Add([&](const void* sender, std::string_view name) {
    EXPECT_EQ(sender, &save);
    // Copies the name into a string, since the view need not outlive the call.
    seen.emplace_back(name);
  });
  save.SetMoney(save.Money());
  save.SetCountry(save.Country());
  save.SetPlayerName(save.PlayerName());
  save.SetNowRank(save.NowRank());
  EXPECT_TRUE(seen.empty());
  save.SetMoney(save.Money() + 1);
  save.SetCountry(4);
  save.SetPlayerName("Hunter");
  save.SetNowRank(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"Money", "Country", "PlayerName", "NowRank"}));
}

TEST_F(SaveDataTest, StarCountsChangeInPlaceOrAppendOneEntry) {
  // The lists checked below are read through this reference, so it must be the same object that
  // SaveData2 writes to.
  SaveData& save = SaveData::GetDefaultSaveData();
  SaveData2& stars = SaveData2::Instance();
  stars.SetLevelStarCount(1, 1);
  stars.SetLevelStarCount(2, 3);
  // Stage 1 already has an entry, so its count changes from 1 to 2 at index 0 and the lists stay
  // two long.
  stars.SetLevelStarCount(1, 2);
  EXPECT_EQ(save.list_LevelStarCount_levelid, (std::vector<int>{1, 2}));
  EXPECT_EQ(save.list_LevelStarCount_count, (std::vector<int>{2, 3}));
  stars.ClearStarCount();
  EXPECT_TRUE(save.list_LevelStarCount_levelid.empty());
  EXPECT_TRUE(stars.List_LevelStarCount().empty());
}

TEST_F(SaveDataTest, OwnedWeaponInsertionsAreAnnounced) {
  SaveData& save = SaveData::GetDefaultSaveData();
  std::vector<int> inserted;
  save.List_WeaponGot().AddInsertListener([&](const PListEventArgs<int>& e) { inserted.push_back(e.item); });
  save.List_WeaponGot().Add(0);
  // A range is announced item by item, in order, just like single additions.
  save.List_WeaponGot().AddRange({4, 5});
  EXPECT_EQ(inserted, (std::vector<int>{0, 4, 5}));
}

// Losing focus and quitting normally write the save; after a deletion they must not, or the state
// still in memory would bring the deleted progress back.
TEST_F(SaveDataTest, AfterDeletingTheSaveFocusAndQuitWriteNothing) {
  StartSaveManager();
  SaveManager::Save();
  // The backup is made from the file that a save replaces, so it takes two saves before the
  // deletion has both files to remove.
  SaveManager::Save();  // a second save leaves a backup
  ASSERT_TRUE(std::filesystem::exists(IOHelper::BackupPath(SaveFile())));
  SaveManager::DeleteSave();
  world_.SendApplicationFocus(false);
  world_.SendApplicationFocus(true);
  world_.SendApplicationQuit();
  EXPECT_FALSE(std::filesystem::exists(SaveFile()));
  EXPECT_FALSE(std::filesystem::exists(IOHelper::BackupPath(SaveFile())));
}

TEST_F(SaveDataTest, FocusChangesAndQuittingWriteTheSave) {
  StartSaveManager();
  SaveData::Instance().SetMoney(4321);
  world_.SendApplicationFocus(false);
  EXPECT_EQ(DecryptedFile()["Money"], 4321);
  // A second amount is needed, because 4321 is already in the file and could not show that
  // quitting writes too.
  SaveData::Instance().SetMoney(99);
  world_.SendApplicationQuit();
  EXPECT_EQ(DecryptedFile()["Money"], 99);
}

}  // namespace
}  // namespace data
