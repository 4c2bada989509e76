#pragma once
// Interface texts in the player's language (DataManager.GetLocalText).
//
// Languages are the engine's system-language codes, as saved in SaveData.language:
// 1 Arabic, 6 and 40 Chinese, 15 German, 22 Japanese, 23 Korean, 28 Portuguese, 30 Russian;
// every other code (English is 10) reads the English column.

#include <string>
#include <string_view>
#include <vector>

#include "data/language_data.h"

namespace data {

inline constexpr int kLanguageEnglish = 10;

// The row's text in the language of code.
const std::string& TextInLanguage(const LanguageData& row, int languageCode);

// The text of the first row (in file order) whose Id is id, in the language of code. An empty
// table gives an empty text; a key no row carries gives the key itself, so a missing row shows
// up on screen instead of as a blank label.
std::string GetLocalText(const std::vector<LanguageData>& table, std::string_view id, int languageCode);

}  // namespace data
