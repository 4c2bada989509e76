#pragma once
// UIPanelType: the kinds of pop-up panel. A kind's template is "Prefabs/UI/" + its name, so
// the panel object it makes is named the kind's name followed by "(Clone)".

#include <string_view>

namespace core {

enum class UIPanelType {
  ShopPanel = 0,
  TrophyPanel = 1,
  StagePanel = 2,
  WeaponPanel = 3,
  SettingPanel = 4,
  RankPanel = 5,
  PlayerInfoPanel = 6,
  BattlePanel = 7,
  FailPanel = 8,
  SuccessPanel = 9,
  TipsPanel = 10,
  SuperWeaponPanel = 11,
  RatePanel = 12,
  RefreshTrophyPanel = 13,
  FirstPurchasePanel = 14,
  OnlineRevenuePanel = 15,
  TryWeaponPanel = 16,
  RookiePanel = 17,
  LuckyWheelPanel = 18,
  HookPanel = 19,
  Revive = 20,
  ResurrectionPanel = 21,
  MaxAskPanel = 22,
  // Ours: the question before a hunt is left with Escape, and the shop's pack confirmation.
  LeaveStagePanel = 23,
  PurchasePanel = 24,
};

// The kind's name ("BattlePanel"); "" for a value outside the enumeration.
std::string_view PanelName(UIPanelType type);

}  // namespace core
