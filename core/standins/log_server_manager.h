#pragma once
// core::LogServerManager: the gameplay logging calls the game makes (stage start and end,
// money, items, rewards); each becomes a named event with its parameters through the SDK
// facade's LOG. The event log client (eventlog::LogServerManager, registered as
// "LogServerManager" in the first scene) derives from it and adds the analytics posts and
// the online-time log; Instance() finds it there. Times come from the engine clock
// (engine/platform/datetime.h, replaceable in tests).

#include <chrono>
#include <string>

#include "core/views/sdk_base.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace core {

class LogServerManager : public engine::Behaviour {
 public:
  // The live client; a plain one (no analytics) is made on first use when the scene has none.
  static LogServerManager* Instance();
  void Awake() override { instance_.Reset(this); }
  void OnDestroy() override;

  int levelTime = 0;  // whole seconds of the stage that just ended, during LogMissionPassEvent

  // "stage_start" ("id", nowLevel); first sets GameManager.ClickPlayTime to now.
  void LogStartBattle();
  // "stage_end" ("id", stage), ("time", seconds since ClickPlayTime, truncated), ("result", value).
  void LogMissionPassEvent(const std::string& stage, int value);
  // "ad" ("id", id), ("type", "1").
  void LogRewardAd(const std::string& id);
  // "money_change" ("id", "money"), ("value", money), ("type", reason).
  void LogMoneyChange(int money, const std::string& reason);
  // Info line reason + name, then "item_change" ("id", "money"), ("name", name), ("type", reason).
  void LogItemChange(const std::string& name, const std::string& reason);

  // The tracking forward: SDK.Instance.LOG(id, list).
  void AdjustEvent(const std::string& id, const Quarto::SDKBase::Parameters& list = {});

 private:
  static inline engine::Ref<LogServerManager> instance_;
};

}  // namespace core
