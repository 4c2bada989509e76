#pragma once
// A panel's listening on the event bus: for a rewarded-video event, and stopping any of its
// listeners. The bus outlives every scene, so a panel that is destroyed stops listening, and
// stopping never throws: a table emptied meanwhile (tests) is logged and ignored.

#include <stdexcept>
#include <string>

#include "core/events/call_back.h"
#include "core/events/event_center.h"
#include "core/events/event_type_enum.h"
#include "engine/core/log.h"

namespace battle {

// Adds callBack for code; false (logged) when the bus refuses it.
bool ListenForReward(core::EventTypeEnum code, const core::CallBack<>& callBack);

// Removes callBack for code, of any event on the bus (the HUD's too).
template <class... A>
void StopListening(core::EventTypeEnum code, const core::CallBack<A...>& callBack) {
  if (!core::EventCenter::HasEntry(code)) return;
  try {
    core::EventCenter::RemoveListener(code, callBack);
  } catch (const std::exception& e) {
    engine::log::Error("battle: cannot stop listening for " + std::string(core::EventTypeName(code)) + " (" +
                       e.what() + ")");
  }
}

}  // namespace battle
