/*
 * Checks how ReadCSV::Read cuts raw text into rows of fields and tags each row with its source
 * line. A list of texts with their expected fields covers the cutting rules, and a separate test
 * covers the line numbers.
 */
#include "data/read_csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace data {
namespace {

using Fields = std::vector<std::vector<std::string>>;

// Drops the line numbers, so a rule is judged by its fields alone and can be compared as plain
// nested vectors.
Fields FieldsOf(const std::vector<CsvRow>& rows) {
  Fields fields;
  for (const CsvRow& row : rows) fields.push_back(row.fields);
  return fields;
}

struct LineRuleCase {
  const char* rule;
  std::string text;
  Fields expected;
};

class ReadCsvLineRules : public testing::TestWithParam<LineRuleCase> {};

TEST_P(ReadCsvLineRules, CutTextIntoRowsOfFields) {
  EXPECT_EQ(FieldsOf(ReadCSV::Read(GetParam().text)), GetParam().expected) << GetParam().rule;
}

// Control characters go before a line is judged blank, so one holding just a carriage return and a
// tab adds no row. As quotes have no meaning, a field cannot contain a comma.
INSTANTIATE_TEST_SUITE_P(
    Rules, ReadCsvLineRules,
    testing::Values(
        LineRuleCase{"lines split at line feeds and fields at commas", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        LineRuleCase{"carriage returns of CR-LF files vanish", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        LineRuleCase{"tabs and other control characters vanish",
                     "a\t1,\x01x\x7f"
                     "y",
                     {{"a1", "xy"}}},
        LineRuleCase{"a blank line adds no row", "a\n\nb\n", {{"a"}, {"b"}}},
        LineRuleCase{"a line of only control characters adds no row", "a\n\r\t\nb", {{"a"}, {"b"}}},
        LineRuleCase{"a line of only commas adds no row", "a\n,,,\nb", {{"a"}, {"b"}}},
        LineRuleCase{"two commas in a row give an empty field", "a,,b", {{"a", "", "b"}}},
        LineRuleCase{"a trailing comma gives an empty last field", "a,b,", {{"a", "b", ""}}},
        LineRuleCase{"fields are not trimmed", " a , b", {{" a ", " b"}}},
        LineRuleCase{"quotes are plain characters", "\"a,b\"", {{"\"a", "b\""}}},
        LineRuleCase{"UTF-8 text passes unchanged", "1,野兔,Заяц", {{"1", "野兔", "Заяц"}}},
        LineRuleCase{"an empty text has no rows", "", {}}));

TEST(ReadCsv, RowsRememberTheLineTheyCameFrom) {
  std::vector<CsvRow> rows = ReadCSV::Read("header\n\n,,\r\nfirst\nsecond");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].line, 1);
  EXPECT_EQ(rows[1].line, 4);
  EXPECT_EQ(rows[2].line, 5);
}

}  // namespace
}  // namespace data
