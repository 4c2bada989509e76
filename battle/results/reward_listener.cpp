/*
 * Adds a callback to the event bus and turns a refusal into a log entry and false, so a panel's
 * Start can go on without it.
 */
#include "battle/results/reward_listener.h"

#include <stdexcept>
#include <string>

#include "core/events/event_center.h"
#include "engine/core/log.h"

namespace battle {

bool ListenForReward(core::EventTypeEnum code, const core::CallBack<>& callBack) {
  try {
    core::EventCenter::AddListener(code, callBack);
    return true;
  } catch (const std::exception& e) {
    engine::log::Error("battle: cannot listen for " + std::string(core::EventTypeName(code)) + " (" +
                       e.what() + ")");
    return false;
  }
}

}  // namespace battle
