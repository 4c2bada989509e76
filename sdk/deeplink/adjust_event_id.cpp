/*
 * Holds one mutable table, built on first use and shared by all callers.
 */
#include "sdk/deeplink/adjust_event_id.h"

namespace Quarto {

std::map<std::string, std::string>& AdjustEventID::eventdic() {
  static std::map<std::string, std::string> table = {{AdjustEventType::deeplink, AdjustEventType::deeplink}};
  return table;
}

}  // namespace Quarto
