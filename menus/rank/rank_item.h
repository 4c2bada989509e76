#pragma once
// RankItem: one row of the leaderboard, and the player's own row laid over it.
//
// SetItemData(i) fills board row i: "NO." and its place (totalRank - i), its stars
// (rank_board::StarsOfRow), a flag drawn from the menu's flags and a name drawn from
// array_Name, both anew each time the row is shown. The names are the 846 given and family
// names of "Datas/RankNames" (one a line, in alphabetical order), read once for every row.
// image_Rank and text_Up (the climb's arrow and count) belong to the player's row.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace menus {

class RankItem : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Image> image_Country, image_Rank;
  engine::Ref<engine::ui::Text> text_Name, text_Rank, text_Up, text_Star;

  static void Describe(engine::FieldList<RankItem>& f);

  // The names rows are drawn from (empty, and logged once, when the file is missing).
  static const std::vector<std::string>& array_Name();

  void SetItemData(int64_t itemIndex);
  // The row's flag: the menu's flag of index country (none outside the list).
  void ShowFlag(int country);
};

}  // namespace menus
