/*
 * Maps a panel kind to its name by using the enum value as an index into a fixed table.
 */
#include "core/ui/ui_panel_type.h"

#include <array>

namespace core {

std::string_view PanelName(UIPanelType type) {
  // Must stay in the enum's order: BattlePanel is 7, so its name is the eighth entry.
  static constexpr std::array<std::string_view, 25> kNames = {
      "ShopPanel",      "TrophyPanel",        "StagePanel",         "WeaponPanel",
      "SettingPanel",   "RankPanel",          "PlayerInfoPanel",    "BattlePanel",
      "FailPanel",      "SuccessPanel",       "TipsPanel",          "SuperWeaponPanel",
      "RatePanel",      "RefreshTrophyPanel", "FirstPurchasePanel", "OnlineRevenuePanel",
      "TryWeaponPanel", "RookiePanel",        "LuckyWheelPanel",    "HookPanel",
      "Revive",         "ResurrectionPanel",  "MaxAskPanel",        "LeaveStagePanel",
      "PurchasePanel"};
  // A negative value wraps to a huge index and so fails the range check too.
  const auto index = static_cast<std::size_t>(type);
  return index < kNames.size() ? kNames[index] : std::string_view{};
}

}  // namespace core
