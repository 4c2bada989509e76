#pragma once
// The settings page's language menu: its entries in order and the language code (the engine's
// system-language number kept in SaveData.language) each stands for.
//
//   0 Arabic 1, 1 Chinese 6, 2 English 10, 3 German 15, 4 Japanese 22, 5 Korean 23,
//   6 Portuguese 28, 7 Russian 30
//
// Each entry is written in its own language, so a player who cannot read the current one still
// finds theirs.

#include <array>
#include <optional>
#include <string_view>

namespace menus::language_menu {

struct Entry {
  int code;
  std::string_view name;  // in the language itself
};

inline constexpr std::array<Entry, 8> kEntries{{{1, "العربية"},
                                                {6, "中文"},
                                                {10, "English"},
                                                {15, "Deutsch"},
                                                {22, "日本語"},
                                                {23, "한국어"},
                                                {28, "Português"},
                                                {30, "Русский"}}};
inline constexpr int kEnglishEntry = 2;

// The entry of a saved code: its own, Chinese for simplified Chinese (40, which reads the same
// texts), and English for any code the menu does not offer.
int EntryOfCode(int code);
// The code of entry index; none outside the menu.
std::optional<int> CodeOfEntry(int index);

}  // namespace menus::language_menu
