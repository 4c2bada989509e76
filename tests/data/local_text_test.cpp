/*
 * Checks how a text key and a numeric language code pick one string from a language table. The
 * made-up rows hold a short language name plus a suffix, so a result such as en-b tells both the
 * column and the row it came from.
 */
#include "data/local_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace data {
namespace {

LanguageData Row(const char* id, const char* suffix) {
  auto text = [&](const char* language) { return std::string(language) + suffix; };
  // The texts fill LanguageData by position, so this list must keep the order of its members.
  return {id, text("en"), text("de"), text("ko"), text("zh"), text("ja"), text("ar"), text("pt"), text("ru")};
}

struct LanguageCase {
  int code;
  const char* expected;
};

class LocalTextByLanguage : public testing::TestWithParam<LanguageCase> {};

TEST_P(LocalTextByLanguage, PicksTheColumnOfTheSystemLanguage) {
  std::vector<LanguageData> table{Row("1047", "")};
  EXPECT_EQ(GetLocalText(table, "1047", GetParam().code), GetParam().expected) << GetParam().code;
}

// Codes may share a column: 6 and 40 both give zh, while 10, 14 and 0 give en.
INSTANTIATE_TEST_SUITE_P(Codes, LocalTextByLanguage,
                         testing::Values(LanguageCase{1, "ar"}, LanguageCase{6, "zh"}, LanguageCase{40, "zh"},
                                         LanguageCase{15, "de"}, LanguageCase{22, "ja"},
                                         LanguageCase{23, "ko"}, LanguageCase{28, "pt"},
                                         LanguageCase{30, "ru"}, LanguageCase{10, "en"},
                                         LanguageCase{14, "en"}, LanguageCase{0, "en"}));

TEST(LocalText, TheFirstRowOfAKeyWins) {
  std::vector<LanguageData> table{Row("1", "-a"), Row("2", "-b"), Row("2", "-c")};
  EXPECT_EQ(GetLocalText(table, "2", kLanguageEnglish), "en-b");
}

TEST(LocalText, AKeyNoRowCarriesShowsTheKey) {
  std::vector<LanguageData> table{Row("1", "")};
  EXPECT_EQ(GetLocalText(table, "9999", 6), "9999");
}

// Without rows the result is empty, whereas a filled table lacking the key gives the key back.
TEST(LocalText, AnEmptyTableGivesNoText) { EXPECT_EQ(GetLocalText({}, "1047", 6), ""); }

}  // namespace
}  // namespace data
