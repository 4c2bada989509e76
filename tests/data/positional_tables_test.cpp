/*
 * Checks the enemy, weapon and scene tables, whose columns are read by position while the header's
 * wording plays no part. Well-formed rows are followed field by field into their members. Faulty
 * ones must throw a TableError with an exact message, either because a field is missing or does
 * not convert, or because the values would leave a stage that cannot be won or played.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "data/enemy_table.h"
#include "data/scene_table.h"
#include "data/table_error.h"
#include "data/weapon_table.h"

namespace data {
namespace {

// These names need not match the members, since place alone decides: the fifth field, headed
// FleepRatio, lands in fleeRatio.
const char* kEnemyHeader =
    "EnemyID,ATK,Name,ChineseName,FleepRatio,AtkRatio,Hp,Bird,Des,EnglishName,Money,Big,Size,Img,Skin,Swim,"
    "Speed,Medium\n";
// Big is 2 here, which separates a test for exactly 1 from a test for nonzero. The three empty
// fields after the size are texts, which may be empty where numbers may not.
const char* kWolf = "7,50,Wolf,狼,15,80,150,0,A pack hunter,Wolf,420,2,1.0,,,,0.0,ground\n";
const char* kShark =
    "30,90,TigerShark,虎鲨,10,95,260,1,A striped shark,Tiger Shark,720,1,2.4,T.png,T.fbx,T.anim,2.8,water\n";

TEST(EnemyTable, ReadsColumnsByPositionInTheirOwnOrder) {
  auto kinds = ParseEnemyTable(std::string(kEnemyHeader) + kWolf + kShark);
  ASSERT_EQ(kinds.size(), 2u);
  const MyEnemyData& wolf = kinds[0];
  EXPECT_EQ(wolf.id, 7);
  EXPECT_EQ(wolf.atk, 50);
  EXPECT_EQ(wolf.name, "Wolf");
  EXPECT_EQ(wolf.chineseName, "狼");
  EXPECT_EQ(wolf.fleeRatio, 15);
  EXPECT_EQ(wolf.attackRatio, 80);
  EXPECT_EQ(wolf.maxHp, 150);
  EXPECT_FALSE(wolf.bird);
  EXPECT_EQ(wolf.describe, "A pack hunter");
  EXPECT_EQ(wolf.englishName, "Wolf");
  EXPECT_EQ(wolf.money, 420);
  EXPECT_FALSE(wolf.big) << "a flag is true only for 1";
  EXPECT_EQ(wolf.img, "") << "an empty text field stays empty";
  const MyEnemyData& shark = kinds[1];
  EXPECT_TRUE(shark.bird);
  EXPECT_TRUE(shark.big);
  EXPECT_FLOAT_EQ(shark.size, 2.4f);
  EXPECT_EQ(shark.img, "T.png");
  EXPECT_EQ(shark.skin, "T.fbx");
  EXPECT_EQ(shark.swim, "T.anim");
  EXPECT_FLOAT_EQ(shark.speed, 2.8f);
}

TEST(EnemyTable, HasOneRowFewerThanTheNonBlankLinesOfItsFile) {
  // The comma-only line counts as blank, like the empty ones. That leaves the header, the wolf and
  // the shark, and three lines less the header give two rows.
  std::string text = std::string(kEnemyHeader) + "\n" + kWolf + ",,,,\n" + kShark + "\n\n";
  EXPECT_EQ(ParseEnemyTable(text).size(), 2u);
}

TEST(EnemyTable, ReadsCrLfTextLikeLfText) {
  std::string lf = std::string(kEnemyHeader) + kWolf + kShark;
  std::string crlf;
  // Only line feeds change; other bytes are copied singly, so the multi-byte Chinese names stay
  // intact.
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  auto fromLf = ParseEnemyTable(lf);
  auto fromCrLf = ParseEnemyTable(crlf);
  ASSERT_EQ(fromCrLf.size(), fromLf.size());
  // Both numbers are parsed from the same digits, so exact equality holds and no tolerance is
  // needed.
  EXPECT_EQ(fromCrLf[1].speed, fromLf[1].speed);
  EXPECT_EQ(fromCrLf[1].englishName, fromLf[1].englishName);
}

TEST(WeaponTable, ReadsColumnsByPositionAndIgnoresFurtherColumns) {
  auto weapons = ParseWeaponTable(
      "Id,Name,Bullet,Power,Money,Type,InfluenceLength,PrefabName,Note\n"
      "3,SR04,20,84,46000,SR,12.5,SR04_prefab,ignored\n");
  ASSERT_EQ(weapons.size(), 1u);
  EXPECT_EQ(weapons[0].id, 3);
  EXPECT_EQ(weapons[0].name, "SR04");
  EXPECT_EQ(weapons[0].bulletCount, 20);
  EXPECT_FLOAT_EQ(weapons[0].power, 84.0f);
  EXPECT_EQ(weapons[0].money, 46000);
  // Type stays text here, while the keyed reader turns the same column into a WeaponType and
  // refuses unknown spellings.
  EXPECT_EQ(weapons[0].Type, "SR");
  EXPECT_FLOAT_EQ(weapons[0].influenceLength, 12.5f);
  EXPECT_EQ(weapons[0].prefab_name, "SR04_prefab");
}

TEST(SceneTable, RowsOfTheFileHaveRateLevelFive) {
  // No field of this row is 5, so the RateLevel checked below cannot have been read from the file.
  auto stages = ParseSceneTable("header\n4,25,6,14,42.5,2,3,1,1.5,0\n");
  ASSERT_EQ(stages.size(), 1u);
  const MySceneData& s = stages[0];
  EXPECT_EQ(s.id, 4);
  EXPECT_EQ(s.atkMax, 25);
  EXPECT_EQ(s.count, 6);
  EXPECT_EQ(s.atkRatio, 14);
  EXPECT_FLOAT_EQ(s.dir, 42.5f);
  EXPECT_EQ(s.TrophyLevel, 2);
  EXPECT_EQ(s.Scene, 3);
  EXPECT_EQ(s.pointIndex, 1);
  EXPECT_FLOAT_EQ(s.scorebasescale, 1.5f);
  EXPECT_EQ(s.RateLevel, 5);
}

struct BrokenRowCase {
  const char* fault;
  std::string row;
  int column;  // 1-based, as the message shows it
  const char* message;
};

class BrokenEnemyRow : public testing::TestWithParam<BrokenRowCase> {};

TEST_P(BrokenEnemyRow, FailsNamingTableLineAndColumn) {
  std::string text = std::string(kEnemyHeader) + kWolf + "\n" + GetParam().row + "\n";
  try {
    ParseEnemyTable(text);
    FAIL() << GetParam().fault << " was read";
  } catch (const TableError& error) {
    EXPECT_EQ(error.Table(), "Datas/EnemyData");
    EXPECT_EQ(error.Line(), 4) << "the blank line still counts";
    EXPECT_EQ(error.Column(), GetParam().column);
    EXPECT_EQ(std::string(error.what()), GetParam().message);
  }
}

// The names in parentheses are those of the members, such as maxHp, not the header's Hp. A short
// line is blamed on its first missing column: 7 fields give column 8. The money value 2147483648
// is one more than a signed 32-bit integer can hold, and it is refused rather than wrapped.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenEnemyRow,
    testing::Values(
        BrokenRowCase{"an empty number", "8,,Fox,狐狸,85,0,60,0,d,Fox,240,0,1.0,,,,0.0", 2,
                      "data: Datas/EnemyData line 4 column 2 (atk): not a whole number (\"\")"},
        BrokenRowCase{"a word in a number column", "8,15,Fox,狐狸,85,0,sixty,0,d,Fox,240,0,1.0,,,,0.0", 7,
                      "data: Datas/EnemyData line 4 column 7 (maxHp): not a whole number (\"sixty\")"},
        BrokenRowCase{"a fraction in an integer column", "8,15,Fox,狐狸,85,0,60.5,0,d,Fox,240,0,1.0,,,,0.0",
                      7, "data: Datas/EnemyData line 4 column 7 (maxHp): not a whole number (\"60.5\")"},
        BrokenRowCase{"a decimal comma", "8,15,Fox,狐狸,85,0,60,0,d,Fox,240,0,1;5,,,,0.0", 13,
                      "data: Datas/EnemyData line 4 column 13 (size): not a decimal number (\"1;5\")"},
        BrokenRowCase{"a number beyond 32 bits", "8,15,Fox,狐狸,85,0,60,0,d,Fox,2147483648,0,1.0,,,,0.0", 11,
                      "data: Datas/EnemyData line 4 column 11 (money): not a whole number (\"2147483648\")"},
        BrokenRowCase{
            "a short line", "8,15,Fox,狐狸,85,0,60", 8,
            "data: Datas/EnemyData line 4 column 8 (bird): missing field, the line has (\"7 fields\")"}));

// The parser call is stored as a function, so one list can cover three tables whose parsers return
// different types. The fault text also becomes the test's name.
struct UnwinnableTable {
  const char* fault;
  std::function<void()> parse;
  const char* message;
};

class UnwinnableTables : public testing::TestWithParam<UnwinnableTable> {};

TEST_P(UnwinnableTables, AreRefusedAtLoadNamingTheRow) {
  try {
    GetParam().parse();
    FAIL() << GetParam().fault << " was read";
  } catch (const TableError& error) {
    // The message already contains the table, line and column, so comparing it checks them all.
    EXPECT_EQ(std::string(error.what()), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, UnwinnableTables,
    testing::Values(
        UnwinnableTable{"no animal kinds", [] { ParseEnemyTable(std::string(kEnemyHeader)); },
                        "data: Datas/EnemyData: no animal kinds, so no stage can be won (\"0 rows\")"},
        UnwinnableTable{"a stage without animals",
                        [] { ParseSceneTable("h\n1,10,3,11,30,0,1,1,1,0\n2,10,0,11,30,0,1,1,1,0\n"); },
                        "data: Datas/ScendData line 3 column 3 (count): must be above 0 (\"0\")"},
        UnwinnableTable{"a stage with fewer than no animals",
                        [] { ParseSceneTable("h\n1,10,-4,11,30,0,1,1,1,0\n"); },
                        "data: Datas/ScendData line 2 column 3 (count): must be above 0 (\"-4\")"},
        UnwinnableTable{
            "a weapon without bullets",
            [] { ParseWeaponTable("h\n0,SR01,12,40,0,SR,12.0,SR01\n1,SR02,0,58,13000,SR,12.0,SR02\n"); },
            "data: Datas/WeaponData line 3 column 3 (bulletCount): must be above 0 (\"0\")"},
        UnwinnableTable{
            "no weapons",
            [] { ParseWeaponTable("Id,Name,Bullet,Power,Money,Type,InfluenceLength,PrefabName\n"); },
            "data: Datas/WeaponData: no weapons, so no stage can be played (\"0 rows\")"},
        UnwinnableTable{"a weapon with fewer than no bullets",
                        [] { ParseWeaponTable("h\n0,SR01,-1,40,0,SR,12.0,SR01\n"); },
                        "data: Datas/WeaponData line 2 column 3 (bulletCount): must be above 0 (\"-1\")"}),
    [](const auto& info) {
      std::string name;
      // Test names may not contain spaces, so "no weapons" becomes no_weapons. Two faults that
      // differ only in punctuation would collide, and GoogleTest rejects duplicate names. The cast
      // is needed because isalnum is undefined for negative char values.
      for (char c : std::string(info.param.fault))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(PositionalNumbers, AcceptSignsAndSurroundingSpaces) {
  // The spaces are dropped when the number is converted, as the CSV reader keeps them in the
  // field. A negative id is accepted; the rule of being above 0 applies to the count.
  auto stages = ParseSceneTable("h\n -2 ,+3,4,5, 6.25 ,0,1,1,1,0\n");
  ASSERT_EQ(stages.size(), 1u);
  EXPECT_EQ(stages[0].id, -2);
  EXPECT_EQ(stages[0].atkMax, 3);
  EXPECT_FLOAT_EQ(stages[0].dir, 6.25f);
}

}  // namespace
}  // namespace data
