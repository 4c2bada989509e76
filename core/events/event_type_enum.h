#pragma once
// EventTypeEnum: the codes of the event bus. The values are fixed: the ad facade maps reward
// request numbers to them, and listeners and broadcasters agree on the arguments per code.
//
//   code                      arguments          broadcast by / listened by
//   AddScore                  int score          HUD development key / HUD score pop-up
//   Ad... (1-9, 11, 12, 18)   none               ad facade after a rewarded video / the panel
//                                                that asked for it
//   ShowTips                  string text        weapon buy button / main menu tip
//   Text_BulletNumByString    int now, int total weapon, HUD / HUD bullet text
//   ADRevive, InitializeAD    none               nobody broadcasts them; they keep their values

#include <string_view>

namespace core {

enum class EventTypeEnum : int {
  AddScore = 0,
  AdDoubleLevelReward = 1,
  AdRespawn = 2,
  AdRefreshTrophy = 3,
  AdFreeWeapon = 4,
  AdOnlineRevenue = 5,
  AdFreeMoney = 6,
  AdTryWeapon = 7,
  AdRookieWeapon = 8,
  AdLuckyWheel = 9,
  ADRevive = 10,
  ADAddenergy = 11,
  ADTurnTable = 12,
  ShowTips = 13,
  PurchaseSuperWeapon = 14,
  PurchaseFirst = 15,
  Text_BulletNumByString = 16,
  HasFirstPurchased = 17,
  AdYuRespawn = 18,
  InitializeAD = 19,
};

// The code's name as written above ("AddScore"); its number for a value outside the list.
std::string_view EventTypeName(EventTypeEnum code);

}  // namespace core
