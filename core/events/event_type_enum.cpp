/*
 * Gives the printable name of an event code, used in the event bus's error messages. Codes 0 to 19
 * come from a constant table, and other values are written as their number.
 */
#include "core/events/event_type_enum.h"

#include <array>
#include <string>

namespace core {

std::string_view EventTypeName(EventTypeEnum code) {
  // Position must equal the enum value, for example 13 for ShowTips. The size 20 is written by
  // hand: a new code needs both a larger size and a name in its place, otherwise it prints as a
  // number.
  static constexpr std::array<std::string_view, 20> kNames{"AddScore",
                                                           "AdDoubleLevelReward",
                                                           "AdRespawn",
                                                           "AdRefreshTrophy",
                                                           "AdFreeWeapon",
                                                           "AdOnlineRevenue",
                                                           "AdFreeMoney",
                                                           "AdTryWeapon",
                                                           "AdRookieWeapon",
                                                           "AdLuckyWheel",
                                                           "ADRevive",
                                                           "ADAddenergy",
                                                           "ADTurnTable",
                                                           "ShowTips",
                                                           "PurchaseSuperWeapon",
                                                           "PurchaseFirst",
                                                           "Text_BulletNumByString",
                                                           "HasFirstPurchased",
                                                           "AdYuRespawn",
                                                           "InitializeAD"};
  const int index = static_cast<int>(code);
  if (index >= 0 && index < static_cast<int>(kNames.size())) return kNames[index];
  // The returned view needs storage that outlives the call. For value 25 it shows "25" until the
  // next out-of-range call on the same thread overwrites the buffer, so a caller that keeps the
  // text must copy it, as the event bus does by building a std::string.
  static thread_local std::string number;
  number = std::to_string(index);
  return number;
}

}  // namespace core
