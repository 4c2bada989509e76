#pragma once
// Keys of the language table ("Datas/LanguageData") that the menus' code shows itself; the
// labels of the menu's layouts carry theirs in their mTextAdd.

#include <string_view>

namespace menus::text_keys {

inline constexpr std::string_view kMyGun = "1008";           // the weapon selector's count
inline constexpr std::string_view kNotEnoughMoney = "1047";  // a purchase the money does not cover

}  // namespace menus::text_keys
