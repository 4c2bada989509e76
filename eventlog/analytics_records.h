#pragma once
// The two bodies the analytics server receives, as records with their members in the order
// they are sent. Bodies are compact JSON, non-ASCII text as UTF-8 (not escaped).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/json.h"

namespace eventlog {

// The start-up event, sent inside {"event": ...}.
struct NeedSend {
  std::string name;
  std::string uid;
  std::string uid_field;
  std::string app_name;
  std::string phone_platform;
  int value = 0;
  int income = 0;
  std::string version;
  std::int64_t created = 0;  // Unix seconds at posting
};

// The online-time log, sent inside {"onlinedata": ...}.
struct OnlineTimeLog {
  std::vector<engine::platform::Json> times;  // {"start": s, "end": e} per interval
  std::string app_name;
  std::string phone_platform;
  std::string uid;
  std::string uid_field;
  std::string version;
  std::int64_t created = 0;  // Unix seconds at posting
};

// {"event": {...}}
std::string EventBody(const NeedSend& event);
// {"onlinedata": {...}}
std::string OnlineTimeBody(const OnlineTimeLog& log);

}  // namespace eventlog
