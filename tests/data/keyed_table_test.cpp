/*
 * Checks that tables read by column name turn CSV text into typed records and report faults by
 * table, line and column. KeyedTable::Parse takes the table's name and text, and RecordsOf fills
 * records from the columns whose names it knows. The well-formed cases compare the records, or the
 * rows and fields beneath them. The broken texts share one parameterised test that expects a
 * TableError with an exact message, and the last test reaches the same error type through
 * LoadData.
 */
#include "data/keyed_table.h"

#include <gtest/gtest.h>

#include <string>

#include "data/create_data.h"
#include "data/scend_data.h"
#include "data/table_error.h"
#include "data/trophy_data.h"
#include "data/weapon_data.h"

namespace data {
namespace {

TEST(KeyedTable, FillsPropertiesByColumnNameAndIgnoresOtherColumns) {
  // The second row has Id 5 at index 1, so the checks can tell a value read from the Id column
  // from a mere row position.
  KeyedTable table = KeyedTable::Parse("Datas/WeaponData",
                                       "Id,Name,Bullet,Power,Money,Type,InfluenceLength,PrefabName\n"
                                       "0,SR01,12,40,0,SR,12.0,SR01\n"
                                       "5,ShotGun01,10,48,4500,ShotGun,20.0,ShotGun01\n");
  auto weapons = RecordsOf<WeaponData>(table);
  ASSERT_EQ(weapons.size(), 2u);
  EXPECT_EQ(weapons[0].Id, 0);
  EXPECT_EQ(weapons[0].Name, "SR01");
  EXPECT_EQ(weapons[0].Bullet, 12);
  EXPECT_EQ(weapons[0].Power, 40);
  EXPECT_EQ(weapons[0].Money, 0);
  EXPECT_EQ(weapons[0].Type, WeaponType::SR);
  EXPECT_EQ(weapons[1].Id, 5);
  EXPECT_EQ(weapons[1].Type, WeaponType::ShotGun);
}

TEST(KeyedTable, ColumnsMayStandInAnyOrder) {
  // Note stands between FishId and Money, so a reader that took neighbouring columns would meet x
  // where a number belongs. The text also ends without a line feed, and its last line must still
  // count.
  auto trophies = RecordsOf<TrophyData>(
      KeyedTable::Parse("Datas/TrophyData", "Id,FishId,Note,Money,Time\n3,26,x,4000,3600"));
  ASSERT_EQ(trophies.size(), 1u);
  EXPECT_EQ(trophies[0].Id, 3);
  EXPECT_EQ(trophies[0].FishId, 26);
  EXPECT_EQ(trophies[0].Money, 4000);
  EXPECT_EQ(trophies[0].Time, 3600);
}

TEST(KeyedTable, ReadsCrLfTextLikeLfTextAndSkipsEmptyLines) {
  const char* lf = "SceneID,ATKMax,Count,AKRatio,Dir,Specificmissions\n1,10,3,11,30.5,0\n\n2,15,2,12,20,1\n";
  const char* crlf =
      "SceneID,ATKMax,Count,AKRatio,Dir,Specificmissions\r\n1,10,3,11,30.5,0\r\n\r\n2,15,2,12,20,1\r\n";
  auto fromLf = RecordsOf<ScendData>(KeyedTable::Parse("Datas/ScendData", lf));
  auto fromCrLf = RecordsOf<ScendData>(KeyedTable::Parse("Datas/ScendData", crlf));
  ASSERT_EQ(fromLf.size(), 2u);
  ASSERT_EQ(fromCrLf.size(), 2u);
  // The last column is where a leftover carriage return would stick, both to the header name and
  // to the value 1, so this check fails first if one survives.
  EXPECT_EQ(fromCrLf[1].specificmissions, 1);
  EXPECT_EQ(fromLf[1].specificmissions, 1);
  EXPECT_FLOAT_EQ(fromCrLf[0].Dir, 30.5f);
  EXPECT_EQ(fromCrLf[1].Count, fromLf[1].Count);
}

TEST(KeyedTable, AShortLineSetsOnlyTheColumnsItHas) {
  // The line has three fields for six columns. Missing trailing fields are no fault here, unlike a
  // field that is present but empty under an integer column.
  auto weapons = RecordsOf<WeaponData>(
      KeyedTable::Parse("Datas/WeaponData", "Id,Name,Bullet,Power,Money,Type\n7,Pistol01,14\n"));
  ASSERT_EQ(weapons.size(), 1u);
  EXPECT_EQ(weapons[0].Id, 7);
  EXPECT_EQ(weapons[0].Name, "Pistol01");
  EXPECT_EQ(weapons[0].Bullet, 14);
  EXPECT_EQ(weapons[0].Power, 0);
  EXPECT_EQ(weapons[0].Money, 0);
  // Pistol is the value a record starts with. It does not come from the name Pistol01, and the
  // line ends before the Type column.
  EXPECT_EQ(weapons[0].Type, WeaponType::Pistol);
}

TEST(KeyedTable, AByteOrderMarkDoesNotHideTheFirstColumn) {
  KeyedTable table = KeyedTable::Parse("Datas/TrophyData", "\xEF\xBB\xBFId,Time\n4,60\n");
  EXPECT_EQ(RecordsOf<TrophyData>(table).at(0).Id, 4);
}

TEST(KeyedTable, KeepsLinesInOrderWithTheirKeysAndFields) {
  KeyedTable table = KeyedTable::Parse("Datas/T", "Key,A,B\nz,1,2\na,3\n");
  ASSERT_EQ(table.Rows().size(), 2u);
  EXPECT_EQ(table.Rows()[0].Key(), "z");
  EXPECT_EQ(table.Rows()[1].Key(), "a");
  EXPECT_EQ(table.Rows()[1].line, 3);
  EXPECT_EQ(table.Field(table.Rows()[0], "B"), "2");
  // Row a has no third field, and C is not in the header at all. Both give nullopt, so a caller
  // cannot tell the two apart from this result.
  EXPECT_EQ(table.Field(table.Rows()[1], "B"), std::nullopt);
  EXPECT_EQ(table.Field(table.Rows()[1], "C"), std::nullopt);
}

// One faulty text and the error it must cause, with line and column counted from 1.
struct KeyedFaultCase {
  const char* fault;
  std::string text;
  int line;
  int column;
  const char* message;
};

class BrokenKeyedTable : public testing::TestWithParam<KeyedFaultCase> {};

TEST_P(BrokenKeyedTable, FailsNamingTableLineAndColumn) {
  try {
    // Parsing and conversion run in one expression, so the test does not fix which of the two
    // steps detects a fault.
    RecordsOf<WeaponData>(KeyedTable::Parse("Datas/WeaponData", GetParam().text));
    FAIL() << GetParam().fault << " was read";
  } catch (const TableError& error) {
    EXPECT_EQ(error.Table(), "Datas/WeaponData");
    EXPECT_EQ(error.Line(), GetParam().line);
    EXPECT_EQ(error.Column(), GetParam().column);
    EXPECT_EQ(std::string(error.what()), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenKeyedTable,
    testing::Values(
        KeyedFaultCase{"a duplicate key", "Id,Name\n1,a\n2,b\n1,c\n", 4, 1,
                       "data: Datas/WeaponData line 4 column 1 (Id): second line with this key (\"1\")"},
        KeyedFaultCase{"a duplicate column name", "Id,Name,Name\n1,a,b\n", 1, 3,
                       "data: Datas/WeaponData line 1 column 3: second column of this name (\"Name\")"},
        KeyedFaultCase{
            "a line longer than the header (a comma inside a text)", "Id,Name\n1,Big,Gun\n", 2, 3,
            "data: Datas/WeaponData line 2 column 3: more fields than the header has (\"2 columns\")"},
        KeyedFaultCase{"a fraction in an integer property", "Id,Name,Bullet,Power\n1,a,12,40.5\n", 2, 4,
                       "data: Datas/WeaponData line 2 column 4 (Power): not a whole number (\"40.5\")"},
        KeyedFaultCase{"an empty integer field", "Id,Name,Bullet\n1,a,\n", 2, 3,
                       "data: Datas/WeaponData line 2 column 3 (Bullet): not a whole number (\"\")"},
        KeyedFaultCase{
            "a weapon type in the wrong case", "Id,Type\n1,sr\n", 2, 2,
            "data: Datas/WeaponData line 2 column 2 (Type): not a weapon type (Pistol ShotGun SMG SR) "
            "(\"sr\")"}));

TEST(KeyedTable, AMissingTableIsAnErrorNamingIt) {
  try {
    LoadData("NoSuchTable");
    FAIL() << "a missing table was read";
  } catch (const TableError& error) {
    EXPECT_EQ(error.Table(), "Datas/NoSuchTable");
    // No line was involved, so the message passes from the table name straight to the fault.
    // LoadData got the bare name, yet the error carries it with Datas/ in front.
    EXPECT_EQ(std::string(error.what()), "data: Datas/NoSuchTable: table not found (\"Datas/NoSuchTable\")");
  }
}

}  // namespace
}  // namespace data
