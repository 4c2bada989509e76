// The JSON records kept in the stored settings (the attribution record, the device ids) and the
// JSON reader under them, with its limits on depth and members. A record that reads must give
// the same record when written and read again.
#include "engine/platform/json.h"
#include "fuzz/fuzz_target.h"
#include "sdk/tracking/q_attribution_data.h"
#include "sdk/tracking/q_fat_id.h"

FUZZ_TARGET(data, size) {
  const std::string text = fuzz::Text(data, size);
  if (auto doc = engine::platform::json::Parse(text)) (void)engine::platform::json::Dump(*doc);
  if (auto record = Quarto::QAttributionData::FromJson(text)) {
    const std::string again = record->ToJson();
    auto reread = Quarto::QAttributionData::FromJson(again);
    if (!reread || reread->ToJson() != again) __builtin_trap();
  }
  Quarto::QFatId ids;
  ids.UpdateFromJson(text);
  const std::string stored = ids.ToJson();
  Quarto::QFatId reread;
  reread.UpdateFromJson(stored);
  if (reread.ToJson() != stored) __builtin_trap();
}
