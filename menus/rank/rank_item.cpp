/*
 * Fills a leaderboard row from its index: the place and stars are computed, while the flag and
 * name are picked at random from the menu's flags and a shared name list. Where a source is
 * missing, such as the menu or the names, that part of the row keeps what it showed before.
 */
#include "menus/rank/rank_item.h"

#include <sstream>

#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/math/random.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menus/rank/rank_board.h"
#include "menus/ui_controller.h"

namespace menus {
namespace {

std::vector<std::string> ReadNames() {
  std::vector<std::string> names;
  std::optional<std::string> text = engine::resources::LoadText("Datas/RankNames");
  if (!text) {
    engine::log::Error("RankItem: no name list (Datas/RankNames)");
    return names;
  }
  std::istringstream lines(*text);
  for (std::string line; std::getline(lines, line);) {
    // getline splits at the line feed only, so text with Windows line ends leaves a carriage
    // return behind. It is removed before the empty test, so that a blank line of that kind is
    // skipped too.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) names.push_back(line);
  }
  return names;
}

}  // namespace

void RankItem::Describe(engine::FieldList<RankItem>& f) {
  f.Field("image_Country", &RankItem::image_Country).Field("image_Rank", &RankItem::image_Rank);
  f.Field("text_Name", &RankItem::text_Name).Field("text_Rank", &RankItem::text_Rank);
  f.Field("text_Up", &RankItem::text_Up).Field("text_Star", &RankItem::text_Star);
}

const std::vector<std::string>& RankItem::array_Name() {
  // Filled on the first call and kept for the rest of the run. That holds for an empty result as
  // well: the file is not tried again.
  static const std::vector<std::string> names = ReadNames();
  return names;
}

void RankItem::SetItemData(int64_t itemIndex) {
  const int totalRank = data::SaveData::Instance().totalRank;
  // With 1000 places, index 0 reads NO.1000 and index 999 reads NO.1.
  if (text_Rank) text_Rank->SetText("NO." + std::to_string(totalRank - itemIndex));
  if (text_Star) text_Star->SetText(std::to_string(rank_board::StarsOfRow(itemIndex, totalRank)));
  const UIController* menu = UIController::Instance();
  const int flags = menu ? static_cast<int>(menu->list_County.size()) : 0;
  // The count is tested first so that RangeInt is not asked to pick from an empty range; the names
  // below are guarded likewise.
  if (flags > 0) ShowFlag(engine::random::RangeInt(0, flags));
  const auto& names = array_Name();
  if (text_Name && !names.empty())
    text_Name->SetText(names[engine::random::RangeInt(0, static_cast<int>(names.size()))]);
}

void RankItem::ShowFlag(int country) {
  const UIController* menu = UIController::Instance();
  // An index outside the list leaves the current sprite in place and does not clear it. RankPanel
  // also calls this with the saved country.
  if (!image_Country || !menu || country < 0 || country >= static_cast<int>(menu->list_County.size())) return;
  image_Country->sprite = menu->list_County[country];
}

ENGINE_REGISTER_COMPONENT(RankItem);

}  // namespace menus
