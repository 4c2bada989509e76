#pragma once
// A panel's listening for a rewarded-video event on the bus. The bus outlives every scene,
// so a panel that is destroyed stops listening, and stopping never throws: a table emptied
// meanwhile (tests) is logged and ignored.

#include "core/events/call_back.h"
#include "core/events/event_type_enum.h"

namespace battle {

// Adds callBack for code; false (logged) when the bus refuses it.
bool ListenForReward(core::EventTypeEnum code, const core::CallBack<>& callBack);
void StopListeningForReward(core::EventTypeEnum code, const core::CallBack<>& callBack);

}  // namespace battle
