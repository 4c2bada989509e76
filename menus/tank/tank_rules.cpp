#include "menus/tank/tank_rules.h"

#include <algorithm>

#include "engine/core/log.h"

namespace menus::tank {
namespace {

using engine::platform::DateTime;
using engine::platform::TimeSpan;

TimeSpan OxygenStep() { return TimeSpan::FromMinutes(kMinutesPerOxygen); }
TimeSpan DeathStep() { return TimeSpan::FromHours(kHoursPerDeath); }

// A saved time as UTC; one that does not read, or lies after now (a clock set back), is now.
DateTime SavedTime(const std::string& text, DateTime now, const char* field) {
  auto parsed = DateTime::ParseIso8601(text);
  if (!parsed) {
    engine::log::Warning(std::string("tank: ") + field + " does not read (" + parsed.Message() +
                         "), counted from now");
    return now;
  }
  const DateTime utc = parsed->ToUniversalTime();
  if (utc > now) {
    engine::log::Info(std::string("tank: the clock is behind ") + field + " (" + text +
                      "), no time counted for the jump");
    return now;
  }
  return utc;
}

// Kept as the local round-trip text; a time that has not moved keeps its text as it was.
void Store(std::string& text, DateTime utc) {
  auto saved = DateTime::ParseIso8601(text);
  if (!saved || saved->ToUniversalTime() != utc) text = utc.ToLocalTime().ToIso8601();
}

}  // namespace

DateTime Now() { return DateTime::UtcNow(); }

void UseOxygen(data::SaveData& save, DateTime now) {
  if (save.lasttimeend) return;
  now = now.ToUniversalTime();
  save.nowOxygen = std::clamp(save.nowOxygen, 0, kMaxOxygen);
  DateTime last = SavedTime(save.lastchange, now, "lastchange");
  while (now - last > OxygenStep()) {
    last = last + OxygenStep();
    save.nowOxygen -= 1;
    if (save.nowOxygen <= 0) {
      save.nowOxygen = 0;
      save.lastendtimedate = last.ToLocalTime().ToIso8601();
      save.lasttimeend = true;
      last = now;
      break;
    }
  }
  Store(save.lastchange, last);
}

void SuffocatePets(data::SaveData& save, DateTime now, bool hasPets, const std::function<bool()>& killNextLivePet) {
  if (!save.lasttimeend) return;
  now = now.ToUniversalTime();
  DateTime since = SavedTime(save.lastendtimedate, now, "lastendtimedate");
  while (hasPets && now - since > DeathStep()) {
    since = since + DeathStep();
    if (!killNextLivePet()) {
      since = now;
      break;
    }
  }
  Store(save.lastendtimedate, since);
}

void RefillMeters(data::SaveData& save) {
  for (int* meter : {&save.oxygen_frequency, &save.food1_frequency, &save.food2_frequency})
    *meter = std::clamp(*meter + kMeterGain, 0, kMeterFull);
}

bool Spend(int& meter) {
  if (meter < kMeterCost) return false;
  meter -= kMeterCost;
  return true;
}

void AddOxygen(data::SaveData& save, DateTime now) {
  if (save.nowOxygen >= kMaxOxygen) {
    save.nowOxygen = kMaxOxygen;
    return;
  }
  if (save.lasttimeend) save.lastchange = now.ToUniversalTime().ToLocalTime().ToIso8601();
  save.lasttimeend = false;
  save.nowOxygen = std::min(std::max(save.nowOxygen, 0) + kOxygenPerPurchase, kMaxOxygen);
}

std::string OxygenText(const data::SaveData& save) {
  return ":" + std::to_string(save.nowOxygen) + "/" + std::to_string(kMaxOxygen);
}

float MeterFill(int meter) {
  return static_cast<float>(std::clamp(meter, 0, kMeterFull)) / static_cast<float>(kMeterFull);
}

}  // namespace menus::tank
