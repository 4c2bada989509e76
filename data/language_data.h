/*
 * Declares a record made up of text members, together with the constant list that ties each member
 * to the column that fills it.
 */
#pragma once
// LanguageData: one interface text of "Datas/LanguageData" in the eight languages of the game.

#include <array>
#include <string>
#include <string_view>

#include "data/detail/record_property.h"

namespace data {

struct LanguageData {
  std::string Id;  // the key callers use ("1047")
  std::string English;
  std::string Germany;
  std::string Korean;
  std::string Chinese;
  std::string Japanese;
  std::string Arabic;
  std::string Portugal;
  std::string Russian;

  static constexpr std::string_view kTableName = "LanguageData";
  // The count is written by hand: a further language needs a member, an entry here and a count of
  // 10. Too small a count does not compile, while too large a one leaves trailing entries with an
  // empty name and a null assign.
  static constexpr std::array<detail::Property<LanguageData>, 9> kProperties{{
      detail::Column<&LanguageData::Id>("Id"),
      detail::Column<&LanguageData::English>("English"),
      detail::Column<&LanguageData::Germany>("Germany"),
      detail::Column<&LanguageData::Korean>("Korean"),
      detail::Column<&LanguageData::Chinese>("Chinese"),
      detail::Column<&LanguageData::Japanese>("Japanese"),
      detail::Column<&LanguageData::Arabic>("Arabic"),
      detail::Column<&LanguageData::Portugal>("Portugal"),
      detail::Column<&LanguageData::Russian>("Russian"),
  }};
};

}  // namespace data
