#pragma once
// The value records kept inside SaveData: an aquarium fish and the online-time log.

#include <vector>

#include "engine/platform/json.h"

namespace data {

// One fish of the aquarium. JSON keys are the field names.
struct SaveFishData {
  int id = 0;
  int fishid = 0;  // enemy table id
  int hunger = 0;
  bool isdie = false;
};

// The event log client's record of foreground time (saved as "OnlineTimeLog").
struct OnlineTimeLogdata {
  int OnlineTimeLogSendTime = 0;  // Unix seconds of the last post
  int online_time_log_index = 0;  // current interval in time_log_list
  // One JSON object per interval, {"start": s, "end": e} in Unix seconds, members in the order
  // they were made (the post sends them in that order).
  std::vector<engine::platform::Json> time_log_list;
};

}  // namespace data
