/*
 * Decides whether the daily gift is used up, from the saved text and the given time.
 */
#include "menus/shop/daily_gift.h"

#include <string>

#include "engine/core/log.h"

namespace menus::daily_gift {

bool TakenToday(std::string_view lastTaken, const engine::platform::DateTime& now) {
  auto taken = engine::platform::DateTime::ParseIso8601(lastTaken);
  if (!taken) {
    engine::log::Error("ShopPanel: the daily gift's date is not a date (" + std::string(lastTaken) + ")");
    return false;
  }
  // Only local dates count: taken at 23:50, the gift is free again at 00:10.
  return taken->ToLocalTime().Date() >= now.ToLocalTime().Date();
}

}  // namespace menus::daily_gift
