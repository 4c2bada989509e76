// Checks of the shipped tables: both readers read every row, the tables agree with each
// other, and every stage from 1 to 60 can be won with what a player can own by then.
//
// Scenes the stage table names (the scene content must provide them):
//   land stages play in "场景1", "场景2" and "场景3", each with shooting points 1 to 3;
//   underwater stages play in "场景测试1", shooting point 1.
// The underwater stages use scene number 1 on purpose: stages beyond the table copy the scene
// number of the stage thirty earlier but have no Specificmissions, so they load "场景" + that
// number, and "场景1" exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/create_data.h"
#include "data/data_tables.h"
#include "data/keyed_table.h"
#include "data/local_text.h"
#include "data/my_data.h"
#include "data/read_csv.h"
#include "engine/core/resources.h"

namespace data {
namespace {

const std::set<int> kLandScenes{1, 2, 3};
const std::set<int> kUnderwaterScenes{1};
constexpr int kLandPoints = 3;
constexpr int kCheckedStages = 60;
constexpr int kStartMoney = 3000;      // a new save's money
constexpr int kUnderwaterFactor = 4;   // the spawner places four times count under water
constexpr int kPointsPerAnimal = 200;  // each counted animal adds 200 to the goal
constexpr int kEatsPerGoal = 7;        // eating a fish scores goal / 7

std::string Text(std::string_view path) {
  auto text = engine::resources::LoadText(path);
  EXPECT_TRUE(text) << path;
  return text.value_or("");
}

int NonBlankLines(std::string_view path) { return static_cast<int>(ReadCSV::Read(Text(path)).size()); }

class ShippedTables : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    MyData::InitMyData();
    tables_ = new DataTables(LoadDataTables());
    KeyedTable enemies = LoadData("EnemyData");
    for (const KeyedRow& row : enemies.Rows()) {
      (*media_)[std::stoi(row.Key())] = std::string(enemies.Field(row, "Medium").value_or(""));
    }
  }
  static void TearDownTestSuite() {
    delete tables_;
    tables_ = nullptr;
  }

  static const MyEnemyData& Kind(int id) { return *MyData::GetEnemyDataByID(id); }
  static const std::string& Medium(int id) { return media_->at(id); }
  static bool Underwater(int stage) { return tables_->list_Scenedata.at(stage - 1).specificmissions == 1; }

  // The kinds stage admits: atk at most atkMax, living in the stage's media.
  static std::vector<const MyEnemyData*> Admitted(int stage) {
    const MySceneData& row = MyData::GetSceneDataByID(stage);
    std::vector<const MyEnemyData*> kinds;
    for (const MyEnemyData& kind : MyData::myenemydatas()) {
      bool medium = Underwater(stage) ? Medium(kind.id) == "water" : Medium(kind.id) != "water";
      if (medium && kind.atk <= row.atkMax) kinds.push_back(&kind);
    }
    return kinds;
  }
  static int CountedAnimals(int stage) {
    return MyData::GetSceneDataByID(stage).count * (Underwater(stage) ? kUnderwaterFactor : 1);
  }
  static int Goal(int stage) {
    return static_cast<int>(MyData::GetSceneDataByID(stage).scorebasescale * kPointsPerAnimal *
                            CountedAnimals(stage));
  }
  // The least score that wins: the third star needs strictly more than 80 % of the goal.
  static int LeastWinningScore(int stage) { return static_cast<int>(std::floor(0.8 * Goal(stage))) + 1; }

  static DataTables* tables_;
  static std::map<int, std::string>* media_;
};

DataTables* ShippedTables::tables_ = nullptr;
std::map<int, std::string>* ShippedTables::media_ = new std::map<int, std::string>();

TEST_F(ShippedTables, BothReadersReadEveryRowOfTheSharedTables) {
  EXPECT_EQ(MyData::EnemyMaxCount(), NonBlankLines("Datas/EnemyData") - 1);
  EXPECT_EQ(static_cast<int>(tables_->list_Enemydata.size()), MyData::EnemyMaxCount());
  EXPECT_GE(MyData::SceneDataMaxID(), NonBlankLines("Datas/ScendData") - 1);
  EXPECT_EQ(static_cast<int>(tables_->list_Scenedata.size()), NonBlankLines("Datas/ScendData") - 1);
  EXPECT_EQ(static_cast<int>(MyData::myweapondatas().size()), NonBlankLines("Datas/WeaponData") - 1);
  EXPECT_EQ(tables_->list_WeaponData.size(), MyData::myweapondatas().size());
  EXPECT_EQ(static_cast<int>(tables_->list_TrophyData.size()), NonBlankLines("Datas/TrophyData") - 1);
  EXPECT_EQ(static_cast<int>(tables_->list_LanguageData.size()), NonBlankLines("Datas/LanguageData") - 1);
}

TEST_F(ShippedTables, BothReadersAgreeOnEveryField) {
  for (size_t i = 0; i < tables_->list_Enemydata.size(); ++i) {
    const EnemyData& keyed = tables_->list_Enemydata[i];
    const MyEnemyData& positional = MyData::myenemydatas()[i];
    EXPECT_EQ(keyed.EnemyID, positional.id);
    EXPECT_EQ(keyed.ATK, positional.atk) << keyed.Name;
    EXPECT_EQ(keyed.Name, positional.name);
    EXPECT_EQ(keyed.Des, positional.describe) << keyed.Name;
    EXPECT_EQ(keyed.FleepRatio, positional.fleeRatio) << keyed.Name;
    EXPECT_EQ(keyed.AtkRatio, positional.attackRatio) << keyed.Name;
    EXPECT_EQ(keyed.Hp, positional.maxHp) << keyed.Name;
  }
  for (size_t i = 0; i < tables_->list_Scenedata.size(); ++i) {
    const ScendData& keyed = tables_->list_Scenedata[i];
    const MySceneData& positional = MyData::GetSceneDataByID(static_cast<int>(i) + 1);
    EXPECT_EQ(keyed.SceneID, static_cast<int>(i) + 1) << "stages are listed in order from 1";
    EXPECT_EQ(positional.id, keyed.SceneID);
    EXPECT_EQ(keyed.ATKMax, positional.atkMax) << keyed.SceneID;
    EXPECT_EQ(keyed.Count, positional.count) << keyed.SceneID;
    EXPECT_EQ(keyed.AKRatio, positional.atkRatio) << keyed.SceneID;
    EXPECT_EQ(keyed.Dir, positional.dir) << keyed.SceneID;
  }
  for (size_t i = 0; i < tables_->list_WeaponData.size(); ++i) {
    const WeaponData& keyed = tables_->list_WeaponData[i];
    const MyWeaponData& positional = MyData::myweapondatas()[i];
    EXPECT_EQ(keyed.Id, positional.id);
    EXPECT_EQ(keyed.Name, positional.name);
    EXPECT_EQ(keyed.Bullet, positional.bulletCount) << keyed.Name;
    EXPECT_EQ(keyed.Power, positional.power) << keyed.Name << ": power must be a whole number";
    EXPECT_EQ(keyed.Money, positional.money) << keyed.Name;
    EXPECT_EQ(WeaponTypeName(keyed.Type), positional.Type) << keyed.Name;
  }
}

TEST_F(ShippedTables, EveryLineHasAsManyFieldsAsItsHeaderAndNoTabs) {
  for (const char* path :
       {"Datas/EnemyData", "Datas/ScendData", "Datas/WeaponData", "Datas/TrophyData", "Datas/LanguageData"}) {
    std::string text = Text(path);
    EXPECT_EQ(text.find('\t'), std::string::npos) << path;
    std::vector<CsvRow> rows = ReadCSV::Read(text);
    ASSERT_FALSE(rows.empty()) << path;
    for (const CsvRow& row : rows) {
      EXPECT_EQ(row.fields.size(), rows.front().fields.size())
          << path << " line " << row.line << ": a comma inside a text shifts the columns";
    }
    // The keyed reader keeps a line of only commas as a record with an empty key.
    KeyedTable keyed = LoadData(std::string(path).substr(6));
    for (const KeyedRow& row : keyed.Rows()) {
      EXPECT_FALSE(row.Key().empty()) << path << " line " << row.line;
    }
  }
}

TEST_F(ShippedTables, KindsOfEveryMediumAreThere) {
  std::map<std::string, int> perMedium;
  for (const MyEnemyData& kind : MyData::myenemydatas()) {
    const std::string& medium = Medium(kind.id);
    ++perMedium[medium];
    EXPECT_TRUE(medium == "ground" || medium == "air" || medium == "water") << kind.name << ": " << medium;
    EXPECT_EQ(kind.bird, medium != "ground") << kind.name << ": birds and fish are driven as birds";
  }
  EXPECT_GE(perMedium["ground"], 14);
  EXPECT_GE(perMedium["air"], 6);
  EXPECT_GE(perMedium["water"], 10);
}

TEST_F(ShippedTables, KindsHaveSensibleValues) {
  std::set<int> ids;
  int predators = 0;
  int meek = 0;
  for (const MyEnemyData& kind : MyData::myenemydatas()) {
    EXPECT_TRUE(ids.insert(kind.id).second) << kind.id;
    EXPECT_GT(kind.maxHp, 0) << kind.name;
    EXPECT_GT(kind.money, 0) << kind.name;
    EXPECT_GT(kind.atk, 0) << kind.name;
    EXPECT_FALSE(kind.englishName.empty() || kind.chineseName.empty() || kind.describe.empty()) << kind.name;
    EXPECT_TRUE(kind.fleeRatio >= 0 && kind.fleeRatio <= 100) << kind.name;
    EXPECT_TRUE(kind.attackRatio >= 0 && kind.attackRatio <= 100) << kind.name;
    // A charger (alarmed into a charge by a near miss) flees only when nearly dead.
    if (kind.attackRatio >= 50) {
      EXPECT_LT(kind.fleeRatio, kind.attackRatio) << kind.name;
    }
    (kind.attackRatio >= 50 ? predators : meek) += 1;
    if (kind.big) {
      EXPECT_FALSE(kind.bird) << kind.name << ": only ground animals bring a young one";
    }
    if (!kind.bird) continue;
    EXPECT_GT(kind.size, 0) << kind.name;
    EXPECT_GT(kind.speed, 0) << kind.name;
    for (const std::string* file : {&kind.img, &kind.skin, &kind.swim}) {
      EXPECT_GT(file->find('.'), 0u) << kind.name << ": asset file " << *file;
      EXPECT_NE(file->find('.'), std::string::npos) << kind.name << ": asset file " << *file;
    }
    // A kept fish eats pellets of 10 until atk, and eats nothing with attackRatio 50.
    EXPECT_EQ(kind.atk % 10, 0) << kind.name;
    EXPECT_NE(kind.attackRatio, 50) << kind.name;
  }
  EXPECT_GT(predators, 0);
  EXPECT_GT(meek, 0);
}

TEST_F(ShippedTables, WeaponsAreTheEighteenOfTheCollectionInIdOrder) {
  const auto& weapons = tables_->list_WeaponData;
  ASSERT_EQ(weapons.size(), 18u);
  auto expectNamed = [&](int first, int last, const std::string& prefix, WeaponType type) {
    for (int id = first; id <= last; ++id) {
      std::string number = (id - first + 1 < 10 ? "0" : "") + std::to_string(id - first + 1);
      EXPECT_EQ(weapons[id].Id, id) << "the weapon screens index the list by id";
      EXPECT_EQ(weapons[id].Name, prefix + number);
      EXPECT_EQ(weapons[id].Type, type) << weapons[id].Name;
      EXPECT_FALSE(MyData::myweapondatas()[id].prefab_name.empty());
    }
  };
  expectNamed(0, 4, "SR", WeaponType::SR);
  expectNamed(5, 9, "ShotGun", WeaponType::ShotGun);
  expectNamed(10, 13, "Pistol", WeaponType::Pistol);
  expectNamed(14, 17, "SMG", WeaponType::SMG);
  EXPECT_EQ(weapons[0].Money, 0) << "weapon 0 is the starter";
  EXPECT_EQ(MyData::WeaponMaxID(), 17);
  for (const WeaponData& a : weapons) {
    EXPECT_GT(a.Bullet, 0) << a.Name;
    EXPECT_GT(a.Power, 0) << a.Name;
    if (a.Id != 0) {
      EXPECT_GT(a.Money, 0) << a.Name;
    }
    for (const WeaponData& b : weapons) {
      if (a.Money < b.Money) {
        EXPECT_LE(a.Power, b.Power) << a.Name << " costs less than " << b.Name;
      }
    }
  }
}

TEST_F(ShippedTables, StagesSpreadOverTheScenesAndGrowHarder) {
  ASSERT_GE(tables_->list_Scenedata.size(), static_cast<size_t>(kCheckedStages));
  std::set<int> landScenes;
  int underwater = 0;
  int trophies = 0;
  for (int stage = 1; stage <= static_cast<int>(tables_->list_Scenedata.size()); ++stage) {
    const MySceneData& row = MyData::GetSceneDataByID(stage);
    int mission = tables_->list_Scenedata[stage - 1].specificmissions;
    EXPECT_TRUE(mission == 0 || mission == 1) << stage;
    EXPECT_GT(row.count, 0) << stage;
    EXPECT_GT(row.scorebasescale, 0) << stage << ": the goal must be positive";
    if (row.TrophyLevel != 0) ++trophies;
    if (Underwater(stage)) {
      ++underwater;
      EXPECT_TRUE(kUnderwaterScenes.count(row.Scene)) << stage << " plays in 场景测试" << row.Scene;
      EXPECT_EQ(row.pointIndex, 1) << stage;
    } else {
      landScenes.insert(row.Scene);
      EXPECT_TRUE(kLandScenes.count(row.Scene)) << stage << " plays in 场景" << row.Scene;
      EXPECT_TRUE(row.pointIndex >= 1 && row.pointIndex <= kLandPoints) << stage;
    }
    if (stage == 1) continue;
    const MySceneData& before = MyData::GetSceneDataByID(stage - 1);
    EXPECT_GE(row.atkMax, before.atkMax) << stage;
    for (int earlier = stage - 1; earlier >= 1; --earlier) {
      if (Underwater(earlier) != Underwater(stage)) continue;
      EXPECT_GE(row.count, MyData::GetSceneDataByID(earlier).count) << stage;
      break;
    }
  }
  EXPECT_GE(landScenes.size(), 3u);
  EXPECT_GT(underwater, 0);
  EXPECT_GT(trophies, 0);
}

TEST_F(ShippedTables, EveryTrophyOfTheStagesHasARow) {
  std::map<int, const TrophyData*> trophies;
  for (const TrophyData& trophy : tables_->list_TrophyData) {
    trophies[trophy.Id] = &trophy;
    EXPECT_NE(MyData::GetEnemyDataByID(trophy.FishId), nullptr) << "trophy " << trophy.Id;
    EXPECT_GT(trophy.Money, 0) << "trophy " << trophy.Id;
  }
  for (int stage = 1; stage <= static_cast<int>(tables_->list_Scenedata.size()); ++stage) {
    int level = MyData::GetSceneDataByID(stage).TrophyLevel;
    if (level != 0) {
      EXPECT_TRUE(trophies.count(level)) << "stage " << stage << " names trophy " << level;
    }
  }
}

TEST_F(ShippedTables, EveryLanguageRowIsFilledInAllEightLanguages) {
  std::set<std::string> keys;
  for (const LanguageData& row : tables_->list_LanguageData) {
    EXPECT_TRUE(keys.insert(row.Id).second) << row.Id;
    for (const std::string* text : {&row.English, &row.Germany, &row.Korean, &row.Chinese, &row.Japanese,
                                    &row.Arabic, &row.Portugal, &row.Russian}) {
      EXPECT_FALSE(text->empty()) << row.Id;
      EXPECT_EQ(text->find_first_of(",\t\r"), std::string::npos) << row.Id;
    }
  }
  EXPECT_TRUE(keys.count("1047")) << "the weapon screen's money tip";
  EXPECT_EQ(GetLocalText(tables_->list_LanguageData, "1047", 40), "金币不足！");
  EXPECT_EQ(GetLocalText(tables_->list_LanguageData, "1047", kLanguageEnglish), "Not enough money!");
}

TEST_F(ShippedTables, EveryStageAdmitsAKindOfItsMedium) {
  for (int stage = 1; stage <= kCheckedStages; ++stage) {
    std::vector<const MyEnemyData*> kinds = Admitted(stage);
    bool ownMedium = std::any_of(kinds.begin(), kinds.end(), [&](const MyEnemyData* kind) {
      return Medium(kind->id) == (Underwater(stage) ? "water" : "ground");
    });
    EXPECT_TRUE(ownMedium) << "stage " << stage;
  }
}

// Killing every counted animal, all of the cheapest admitted kind, reaches the whole goal, so
// the third star (above 80 %) leaves room for animals that flee out of reach.
TEST_F(ShippedTables, TheAnimalsOfEveryStageAreWorthItsGoal) {
  for (int stage = 1; stage <= kCheckedStages; ++stage) {
    std::vector<const MyEnemyData*> kinds = Admitted(stage);
    ASSERT_FALSE(kinds.empty()) << stage;
    int cheapest = (*std::min_element(kinds.begin(), kinds.end(), [](auto* a, auto* b) {
                     return a->money < b->money;
                   }))->money;
    EXPECT_GE(cheapest * CountedAnimals(stage), Goal(stage)) << "stage " << stage;
  }
}

// With only the money of earlier stages won at the least winning score, the player can own a
// weapon that carries enough bullets to kill every counted animal of the toughest admitted
// kind with body shots (no head shots, no pellets or bursts counted, no refill).
TEST_F(ShippedTables, ALandStageCanBeWonWithAWeaponAffordableByThen) {
  long long money = kStartMoney;
  for (int stage = 1; stage <= kCheckedStages; ++stage) {
    if (!Underwater(stage)) {
      std::vector<const MyEnemyData*> kinds = Admitted(stage);
      int toughest = 0;
      for (const MyEnemyData* kind : kinds) toughest = std::max(toughest, kind->maxHp);
      bool armed = false;
      for (const MyWeaponData& weapon : MyData::myweapondatas()) {
        if (weapon.money > money) continue;
        int power = static_cast<int>(weapon.power);
        int shotsEach = (toughest + power - 1) / power;
        armed = armed || weapon.bulletCount >= shotsEach * CountedAnimals(stage);
      }
      EXPECT_TRUE(armed) << "stage " << stage << " with " << money << " money";
    }
    money += LeastWinningScore(stage);
  }
}

// Under water the hunter's fish starts above every fish's grade and scores goal / 7 a bite.
TEST_F(ShippedTables, AnUnderwaterStageHoldsEnoughFishToEatForTheThirdStar) {
  for (int stage = 1; stage <= kCheckedStages; ++stage) {
    if (!Underwater(stage)) continue;
    int bite = Goal(stage) / kEatsPerGoal;
    int bitesNeeded = (LeastWinningScore(stage) + bite - 1) / bite;
    EXPECT_GE(CountedAnimals(stage), bitesNeeded) << "stage " << stage;
  }
}

}  // namespace
}  // namespace data
