/*
 * Maps saved language codes to menu positions and back by searching and indexing kEntries.
 */
#include "menus/settings/language_menu.h"

namespace menus::language_menu {
namespace {
constexpr int kSimplifiedChinese = 40;
constexpr int kChinese = 6;
}  // namespace

int EntryOfCode(int code) {
  // Folded before the search, so 40 is looked up as 6 and gives entry 1.
  if (code == kSimplifiedChinese) code = kChinese;
  for (int i = 0; i < static_cast<int>(kEntries.size()); ++i)
    if (kEntries[i].code == code) return i;
  return kEnglishEntry;
}

std::optional<int> CodeOfEntry(int index) {
  if (index < 0 || index >= static_cast<int>(kEntries.size())) return std::nullopt;
  return kEntries[index].code;
}

}  // namespace menus::language_menu
