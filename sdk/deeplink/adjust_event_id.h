#pragma once
// The game's tracking event names, and the shared event-id table that the event log client
// copies and the deep-link receiver reads (event name -> the name it is tracked under).

#include <map>
#include <string>

namespace Quarto {

struct AdjustEventType {
  static constexpr const char* ad = "ad";
  static constexpr const char* deeplink = "deeplink";
  static constexpr const char* item_change = "item_change";
  static constexpr const char* money_change = "money_change";
  static constexpr const char* open = "open";
  static constexpr const char* stage_end = "stage_end";
  static constexpr const char* stage_start = "stage_start";
};

struct AdjustEventID {
  // The deep-link event is tracked as "deeplink"; the configuration's event table gives its
  // token like every other event's.
  static std::map<std::string, std::string>& eventdic();
};

}  // namespace Quarto
