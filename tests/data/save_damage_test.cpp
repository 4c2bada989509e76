// A save that cannot be read is kept aside and the game goes on from the backup or the
// defaults; a readable save with impossible values is repaired.
#include <gtest/gtest.h>

#include "core/game_defines.h"
#include "data/save/io_helper.h"
#include "data/save/save_data.h"
#include "data/save/save_json.h"
#include "data/save/save_manager.h"
#include "data/scene_table.h"
#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/crypto.h"
#include "engine/platform/json.h"
#include "support/temp_data_dir.h"

namespace data {
namespace {

namespace fs = std::filesystem;
using engine::platform::Json;
namespace crypto = engine::platform::crypto;

// Repeats the outer layers of a save by hand, AES-256-ECB and then Base64, so a test can hide any
// text behind a valid wrapping and reach the checks that come after decryption.
std::string Encrypted(const std::string& plain) {
  return crypto::Base64Encode(*crypto::Aes256EcbEncrypt(plain, IOHelper::SaveKey()));
}

// Goes through the real encoder, so the text is a save the loader accepts; all but the money stays
// at the defaults.
std::string GoodSave(int money) {
  SaveData save;
  save.SetMoney(money);
  return *IOHelper::Encode(save, IOHelper::SaveKey());
}

// One way to spoil a save file. The text is written to the file as it is, and the reason is looked
// up as a substring, so an empty reason matches whatever was logged.
struct Damage {
  const char* name;
  std::string text;
  const char* reason;  // part of the logged reason
  // Without a backup in the key, the text may be the player's progress in another key.
  bool couldBeAnotherKey = false;
};

// GoogleTest calls this while it registers the tests, before a fixture exists, so the entries must
// not depend on the temporary directory.
std::vector<Damage> Damages() {
  const std::string good = GoodSave(5);
  // The entries fail at successive stages: reading, Base64, decryption, JSON, and the kind of the
  // JSON value. Base64 comes in groups of four characters, so half of a good text plus one has an
  // odd length and ends inside a group. The 48 bytes of 'x' are three whole AES blocks, so they
  // get past Base64 and fail only at decryption.
  return {
      {"empty", "", "the file is empty"},
      {"truncated", good.substr(0, good.size() / 2 + 1), ""},
      {"not Base64", "this is not a save file!", "not Base64"},
      {"not decryptable", crypto::Base64Encode(std::string(48, 'x')), "cannot be decrypted", true},
      {"encrypted with another key",
       crypto::Base64Encode(*crypto::Aes256EcbEncrypt("{\"Money\":1}", "0123456789abcdef0123456789abcdef")),
       "cannot be decrypted", true},
      {"not JSON", Encrypted("{\"Money\": 12"), "not valid JSON"},
      {"plain JSON cut short", "{\"OnlineTimeLog\": {\"OnlineTimeLogSendTime\": 1", "not valid JSON"},
      {"JSON but not an object", Encrypted("[1, 2, 3]"), "not a JSON object"},
  };
}

class SaveDamageTest : public ::testing::TestWithParam<Damage> {
 protected:
  // Runs after dir_ is constructed, so the path taken here lies in the temporary directory. The
  // folder must exist because the tests write their files before any save code has run.
  void SetUp() override {
    IOHelper::CreateDirectory(core::GameDefines::SAVEDATA_DIRECTORY());
    file_ = core::GameDefines::SAVEDATA_FILENAME();
  }
  // ASSERT_TRUE leaves only this helper on failure; the calling test is marked as failed but runs
  // on.
  void Write(const fs::path& path, const std::string& text) {
    ASSERT_TRUE(engine::platform::WriteFileAtomically(path, text).Ok());
  }
  // Finds the files by the prefix their names get when they are moved aside. The order of a
  // directory listing is unspecified, so callers check the size before they use an entry.
  std::vector<fs::path> AsideFiles() const {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(file_.parent_path()))
      if (entry.path().filename().string().starts_with("Save.damaged-")) out.push_back(entry.path());
    return out;
  }

  testing_support::TempDataDir dir_;
  fs::path file_;
};

// Runs the undecryptable texts too: a backup that opens with the current key shows that the key is
// right, so here they count as damage and are moved.
TEST_P(SaveDamageTest, ADamagedSaveIsMovedAsideAndTheBackupIsUsed) {
  const Damage& damage = GetParam();
  // 4242 is neither the 3000 of the defaults nor the 5 of the truncated save, so the amount alone
  // tells where the data came from.
  Write(IOHelper::BackupPath(file_), GoodSave(4242));
  Write(file_, damage.text);
  // Must exist before the load, since it is the load that logs.
  engine::log::Capture log;
  SaveLoad load = IOHelper::GetData(file_, [](int) { return true; });
  ASSERT_EQ(load.source, SaveLoad::Source::Backup);
  EXPECT_EQ(load.data->Money(), 4242);
  EXPECT_NE(load.reason.find(damage.reason), std::string::npos) << load.reason;
  EXPECT_FALSE(fs::exists(file_));
  auto aside = AsideFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(*engine::platform::ReadFile(aside[0]), damage.text);  // kept as it was
  EXPECT_TRUE(log.Contains(engine::log::Level::Error, "is damaged"));
  EXPECT_TRUE(log.Contains("using the backup"));
}

// With both files unreadable the outcome depends on the damage: text that may belong to another
// key stays in place and saving is switched off, while any other text is moved aside and saving
// stays on.
TEST_P(SaveDamageTest, WithoutAUsableBackupTheDefaultsAreUsed) {
  const Damage& damage = GetParam();
  Write(file_, damage.text);
  Write(IOHelper::BackupPath(file_), "garbage too");
  engine::log::Capture log;
  // The first access to the instance does the loading, so the files and the log capture have to be
  // ready by now.
  SaveData& save = SaveData::Instance();
  EXPECT_EQ(save.Money(), 3000);
  if (damage.couldBeAnotherKey) {
    // Nothing is moved and nothing is written over it.
    EXPECT_TRUE(AsideFiles().empty());
    // With this flag set later saves write nothing, which keeps the defaults from replacing
    // progress that another key could still open.
    EXPECT_TRUE(SaveManager::donsave);
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "was written with another save key"));
  } else {
    // One file, although two are bad: the unreadable backup adds no aside file of its own.
    EXPECT_EQ(AsideFiles().size(), 1u);
    EXPECT_FALSE(SaveManager::donsave);
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "starting from the defaults"));
  }
}

INSTANTIATE_TEST_SUITE_P(EachKindOfDamage, SaveDamageTest, ::testing::ValuesIn(Damages()),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in a test
                           // name, so "not Base64" becomes "not_Base64". Two damages must not end
                           // up with the same name.
                           std::string name;
                           for (char c : std::string(info.param.name)) name += std::isalnum(c) ? c : '_';
                           return name;
                         });

TEST(SaveBackupTest, EachSaveKeepsThePreviousOneAsTheBackup) {
  testing_support::TempDataDir dir;
  const fs::path file = core::GameDefines::SAVEDATA_FILENAME();
  IOHelper::CreateDirectory(file.parent_path());
  SaveData save;
  save.SetMoney(1);
  ASSERT_TRUE(IOHelper::SetData(file, save).Ok());
  // The first save had no file before it, so there is nothing to keep as a backup.
  EXPECT_FALSE(fs::exists(IOHelper::BackupPath(file)));
  save.SetMoney(2);
  ASSERT_TRUE(IOHelper::SetData(file, save).Ok());
  auto backup = IOHelper::Decode(*engine::platform::ReadFile(IOHelper::BackupPath(file)), IOHelper::SaveKey(),
                                 [](int) { return true; });
  ASSERT_TRUE(backup.Ok());
  // The second save wrote 2 and turned the file with 1 into the backup.
  EXPECT_EQ(backup->Money(), 1);
}

// With neither a save nor a backup, the load reports a first start and carries no data, so the
// caller has to supply the defaults.
TEST(SaveBackupTest, AMissingSaveIsAFirstStartNotDamage) {
  testing_support::TempDataDir dir;
  SaveLoad load = IOHelper::GetData(core::GameDefines::SAVEDATA_FILENAME());
  EXPECT_EQ(load.source, SaveLoad::Source::FirstStart);
  EXPECT_FALSE(load.data.has_value());
}

// ---- repairs ----

SaveData Repaired(const std::string& json, std::vector<std::string>* repairs = nullptr) {
  // Starts from the defaults, so a test names only the members it cares about and the others pass
  // the repair untouched.
  SaveData save;
  // Type problems are collected apart from the repairs and dropped here, so the counts checked
  // below cover range and consistency repairs alone.
  std::vector<std::string> problems;
  SaveDataFromJson(*engine::platform::json::Parse(json), save, problems);
  // Stands in for the game's weapon table: ids 0 to 17 exist.
  auto known = [](int id) { return id >= 0 && id <= 17; };
  std::vector<std::string> done = RepairSaveData(save, known);
  if (repairs) *repairs = done;
  return save;
}

TEST(SaveRepairTest, NegativeMoneyBecomesZero) { EXPECT_EQ(Repaired(R"({"Money": -50})").Money(), 0); }

TEST(SaveRepairTest, EveryNumberIsBroughtIntoTheRangeTheGameWorksIn) {
  using Get = std::function<double(const SaveData&)>;
  struct Case {
    const char* member;
    const char* value;
    Get get;
    double expected;
    // False marks a value at or inside its limits, which has to pass unchanged and without a
    // repair line.
    bool repaired = true;  // and logged
  };
  const Get level = [](const SaveData& s) { return s.CompleteLevel; };
  // Values just outside a limit stand beside extreme ones: a level of -1 becomes 0, and 2147483647
  // becomes the last stage. Money keeps 2147483647, as it has no lower cap.
  const Case cases[] = {
      {"CompleteLevel", "-5", level, 0},
      {"CompleteLevel", "-1", level, 0},
      {"CompleteLevel", "2147483647", level, SceneTable::kLastStage},
      {"CompleteLevel", "120", level, 120, false},
      {"Money", "2147483647", [](const SaveData& s) { return s.Money(); }, 2147483647, false},
      {"showEvaluatenum", "2147483647", [](const SaveData& s) { return s.showEvaluatenum; }, kMaxSaveCount},
      {"killfish", "-3", [](const SaveData& s) { return s.killfish; }, 0},
      {"oxygen_frequency", "0", [](const SaveData& s) { return s.oxygen_frequency; }, 0, false},
      {"food1_frequency", "-20", [](const SaveData& s) { return s.food1_frequency; }, 0},
      {"food2_frequency", "5000", [](const SaveData& s) { return s.food2_frequency; }, kTankMeterFull},
      {"nowOxygen", "241", [](const SaveData& s) { return s.nowOxygen; }, kTankMaxOxygen},
      {"nowOxygen", "-1", [](const SaveData& s) { return s.nowOxygen; }, 0},
      {"NowRank", "-2147483648", [](const SaveData& s) { return s.NowRank(); }, 0},
      {"totalRank", "2147483647", [](const SaveData& s) { return s.totalRank; }, kMaxSaveCount},
      {"OnlineTimeLog", R"({"OnlineTimeLogSendTime": -2147483648})",
       [](const SaveData& s) { return s.OnlineTimeLog.OnlineTimeLogSendTime; }, 0},
      {"OnlineTimeLog", R"({"online_time_log_index": 2147483647})",
       [](const SaveData& s) { return s.OnlineTimeLog.online_time_log_index; }, kMaxSaveCount},
      {"BgmVolume", "7.5", [](const SaveData& s) { return s.BgmVolume; }, 1},
      {"EffectVolume", "-1", [](const SaveData& s) { return s.EffectVolume; }, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> repairs;
    // Builds an object with a single member, such as {"BgmVolume": 7.5}.
    SaveData save = Repaired(std::string("{\"") + c.member + "\": " + c.value + "}", &repairs);
    EXPECT_EQ(c.get(save), c.expected) << c.member << " " << c.value;
    // Exactly one repair also shows that the defaults of the other members need none.
    EXPECT_EQ(repairs.size(), c.repaired ? 1u : 0u) << c.member << " " << c.value;
  }
}

TEST(SaveRepairTest, StarsAndTrophiesOfStagesThatDoNotExistAreDroppedAndStarsStayWithinThree) {
  std::vector<std::string> repairs;
  SaveData save = Repaired(
      R"({"list_LevelStarCount_levelid": [1, 0, 2147483647, 2], "list_LevelStarCount_count": [9, 3, 3, -1],
          "list_TrophyGet_levelid": [-4, 5], "list_TrophyGet_bool": [true, true]})",
      &repairs);
  // Stages 0 and 2147483647 go together with their counts, so the lists stay parallel. Of the
  // counts left, 9 becomes 3 and -1 becomes 0.
  EXPECT_EQ(save.list_LevelStarCount_levelid, (std::vector<int>{1, 2}));
  EXPECT_EQ(save.list_LevelStarCount_count, (std::vector<int>{3, 0}));
  EXPECT_EQ(save.list_TrophyGet_levelid, (std::vector<int>{5}));
  // Two stages dropped, two counts brought into range and one trophy dropped make five.
  EXPECT_EQ(repairs.size(), 5u);
}

TEST(SaveRepairTest, UnknownOwnedWeaponsAreDroppedAndWeaponZeroStays) {
  SaveData save = Repaired(R"({"List_WeaponGot": [0, 3, 99, 3, -1], "nowSelectWeapon": 99})");
  // 99 and -1 are unknown, and the second 3 is a repeat.
  EXPECT_EQ(save.List_WeaponGot().Items(), (std::vector<int>{0, 3}));
  EXPECT_EQ(save.nowSelectWeapon, 0);
  // A known id stays selected although this JSON lists no owned weapons.
  EXPECT_EQ(Repaired(R"({"nowSelectWeapon": 5})").nowSelectWeapon, 5);
}

// The star lists are first cut to three entries, 1, 2, 1 with 3, 2, 1; then the second entry for
// stage 1 goes, which leaves 3 stars for it and not 1.
TEST(SaveRepairTest, ParallelListsAreCutToTheShorterAndRepeatedIdsKeepTheirFirstEntry) {
  std::vector<std::string> repairs;
  SaveData save = Repaired(
      R"({"list_LevelStarCount_levelid": [1, 2, 1, 4], "list_LevelStarCount_count": [3, 2, 1],
          "list_TrophyGet_levelid": [5], "list_TrophyGet_bool": [true, false],
          "list_trophytime_id": [7, 7], "list_trophytime_time": [100, 200]})",
      &repairs);
  EXPECT_EQ(save.list_LevelStarCount_levelid, (std::vector<int>{1, 2}));
  EXPECT_EQ(save.list_LevelStarCount_count, (std::vector<int>{3, 2}));
  EXPECT_EQ(save.list_TrophyGet_bool, (std::vector<bool>{true}));
  EXPECT_EQ(save.list_trophytime_time, (std::vector<int>{100}));
  EXPECT_GE(repairs.size(), 4u);
}

TEST(SaveRepairTest, PetIdsStayUniqueAndTheNextIdLiesAboveThemAll) {
  std::vector<std::string> repairs;
  SaveData save = Repaired(
      R"({"fishlist": [{"id": 4, "fishid": 22}, {"id": 4, "fishid": 23}, {"id": -7, "fishid": 24},
                       {"id": 1, "fishid": 25}], "getfishid": 2})",
      &repairs);
  ASSERT_EQ(save.fishlist.size(), 4u) << "no pet is lost";
  // The first pet with an id keeps it. New ids start above the highest one in use, 4, so the
  // second pet gets 5 and the one with -7 gets 6.
  EXPECT_EQ(save.fishlist[0].id, 4);
  EXPECT_EQ(save.fishlist[1].id, 5);
  EXPECT_EQ(save.fishlist[2].id, 6);
  EXPECT_EQ(save.fishlist[3].id, 1);
  EXPECT_EQ(save.fishlist[1].fishid, 23);
  EXPECT_EQ(save.getfishid, 7);
  // Two pets renumbered, and the next id raised from 2 to 7.
  EXPECT_EQ(repairs.size(), 3u);
  EXPECT_TRUE(Repaired(R"({"fishlist": [{"id": 0}, {"id": 1}], "getfishid": 2})").fishlist.size() == 2);
}

TEST(SaveRepairTest, ATankOfMorePetsThanAPlayerCouldGainKeepsItsFirstOnes) {
  std::string pets;
  // Ids run from 0 to kTankMaxPets + 2, three pets too many, so the id of the last pet left shows
  // which end was cut.
  for (int i = 0; i < kTankMaxPets + 3; ++i) pets += (i ? "," : "") + std::string(R"({"id": )") + std::to_string(i) + "}";
  SaveData save = Repaired(R"({"getfishid": 9999, "fishlist": [)" + pets + "]}");
  ASSERT_EQ(save.fishlist.size(), static_cast<size_t>(kTankMaxPets));
  EXPECT_EQ(save.fishlist.back().id, kTankMaxPets - 1);
  // The next id already lies above all pets and is not lowered.
  EXPECT_EQ(save.getfishid, 9999);
}

TEST(SaveRepairTest, AValueOfTheWrongTypeKeepsItsDefault) {
  SaveData save;
  std::vector<std::string> problems;
  SaveDataFromJson(
      *engine::platform::json::Parse(R"({"Money": "lots", "language": 6, "BgmVolume": 3000000000000})"), save,
      problems);
  EXPECT_EQ(save.Money(), 3000);
  EXPECT_EQ(save.language, 6);
  // Only the text given for Money is a problem here. The huge volume is still a number, so reading
  // accepts it and its range is a matter for RepairSaveData.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "Money: not a whole number");
}

}  // namespace
}  // namespace data
