/*
 * Owns the back ends and passes each event to them in turn; the overload with parameters first
 * builds and checks one combined list, which all back ends then share.
 */
#include "sdk/tracking/q_tracking_mgr.h"

#include <algorithm>

#include "engine/core/log.h"
#include "sdk/config/config_manager.h"
#include "sdk/root/q_sdk_behaviour.h"
#include "sdk/tracking/q_adjust_tacking_impl.h"

namespace Quarto {

void QTrackingMgr::Init(QSDKBehaviour& mono) {
  _behaviour.Reset(&mono);
  ConfigAdjust adjust = ConfigManager::Instance().adjust;
  AddBackEnd(std::make_unique<QAdjustTackingImpl>(adjust, mono));
}

void QTrackingMgr::AddBackEnd(std::unique_ptr<QTrackingImpl> backEnd) {
  _trackMgr.push_back(std::move(backEnd));
}

QAttributionImpl* QTrackingMgr::GetAttribution() {
  for (auto& backEnd : _trackMgr)
    if (QAttributionImpl* attribution = backEnd->GetAttribution()) return attribution;
  return nullptr;
}

// This overload adds no global parameters and checks no keys.
void QTrackingMgr::TrackEvent(const std::string& id) {
  for (auto& backEnd : _trackMgr) backEnd->TrackEvent(id);
}

void QTrackingMgr::TrackEvent(const std::string& id, const TrackParams& list) {
  TrackParams all = OnTrackingGlobalParams().value_or(TrackParams());
  // Appended without removing duplicates: a global ("id", "a") and the event's own ("id", "b") are
  // both sent, in that order.
  all.insert(all.end(), list.begin(), list.end());
  static const std::vector<std::string> kNoKeys;
  const auto& keys = ConfigManager::Instance().adjust.eventKeyList;
  // With no key list configured the allowed list is empty, so every key is logged as an error.
  const std::vector<std::string>& allowed = keys ? *keys : kNoKeys;
  for (const auto& [key, value] : all)
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
      engine::log::Error("打点内容Key错误" + key);
  for (auto& backEnd : _trackMgr) backEnd->TrackEvent(id, all);
}

}  // namespace Quarto
