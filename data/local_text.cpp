/*
 * Finds a row by searching the table from the front and then picks one of its columns by language
 * code.
 */
#include "data/local_text.h"

#include <algorithm>

namespace data {

// The reference points into row, so it is valid only as long as the row is.
const std::string& TextInLanguage(const LanguageData& row, int languageCode) {
  switch (languageCode) {
    case 1:
      return row.Arabic;
    case 6:
    case 40:
      return row.Chinese;
    case 15:
      return row.Germany;
    case 22:
      return row.Japanese;
    case 23:
      return row.Korean;
    case 28:
      return row.Portugal;
    case 30:
      return row.Russian;
    default:
      return row.English;
  }
}

std::string GetLocalText(const std::vector<LanguageData>& table, std::string_view id, int languageCode) {
  if (table.empty()) return {};
  auto row = std::find_if(table.begin(), table.end(), [id](const LanguageData& r) { return r.Id == id; });
  if (row == table.end()) return std::string(id);
  // A row that is found but has an empty text in this language gives that empty text, not the
  // English one or the key.
  return TextInLanguage(*row, languageCode);
}

}  // namespace data
