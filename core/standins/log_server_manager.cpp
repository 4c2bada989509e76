/*
 * Turns gameplay moments into named events with text parameters, all sent through AdjustEvent to
 * the SDK facade. LogStartBattle stamps GameManager's ClickPlayTime and LogMissionPassEvent
 * measures from it, so a stage's start must be logged before its end. Both read the same engine
 * clock, which keeps the difference meaningful.
 */
#include "core/standins/log_server_manager.h"

#include "core/game_manager.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/platform/datetime.h"

namespace core {
namespace {

// The engine clock as a system_clock time point, the type GameManager keeps.
std::chrono::system_clock::time_point ClockNow() {
  using engine::platform::DateTime;
  // Ticks are 100 ns units, hence the factor below: 10,000,000 ticks past the Unix epoch become
  // 1,000,000,000 ns, one second.
  const std::int64_t ticks = DateTime::UtcNow().Ticks() - DateTime::kUnixEpochTicks;
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::nanoseconds(ticks * 100)));
}

}  // namespace

LogServerManager* LogServerManager::Instance() {
  // Looks in the cached reference first, then the world, and creates an object only when both are
  // empty.
  if (LogServerManager* live = instance_.Get()) return live;
  engine::World& world = engine::World::Current();
  LogServerManager* found = world.FindObjectOfType<LogServerManager>();
  if (!found) found = world.CreateObject("LogServerManager")->AddComponent<LogServerManager>();
  instance_.Reset(found);
  return found;
}

void LogServerManager::OnDestroy() {
  // Clears the reference only if it points here, so destroying a second client leaves the live one
  // reachable.
  if (instance_.Get() == this) instance_.Reset();
}

void LogServerManager::LogStartBattle() {
  GameManager* game = GameManager::Instance();
  game->ClickPlayTime = ClockNow();
  AdjustEvent("stage_start", {{"id", std::to_string(game->nowLevel)}});
}

void LogServerManager::LogMissionPassEvent(const std::string& stage, int value) {
  const auto elapsed = ClockNow() - GameManager::Instance()->ClickPlayTime;
  // The cast drops the fraction: 59.9 s is logged as 59.
  levelTime = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count());
  AdjustEvent("stage_end",
              {{"id", stage}, {"time", std::to_string(levelTime)}, {"result", std::to_string(value)}});
  // Reset only after the event has gone out, so code run by AdjustEvent can still read the
  // duration.
  levelTime = 0;
}

void LogServerManager::LogRewardAd(const std::string& id) { AdjustEvent("ad", {{"id", id}, {"type", "1"}}); }

void LogServerManager::LogMoneyChange(int money, const std::string& reason) {
  AdjustEvent("money_change", {{"id", "money"}, {"value", std::to_string(money)}, {"type", reason}});
}

void LogServerManager::LogItemChange(const std::string& name, const std::string& reason) {
  engine::log::Info(reason + name);
  AdjustEvent("item_change", {{"id", "money"}, {"name", name}, {"type", reason}});
}

void LogServerManager::AdjustEvent(const std::string& id, const Quarto::SDKBase::Parameters& list) {
  Quarto::SDKBase::Instance()->LOG(id, list);
}

}  // namespace core
