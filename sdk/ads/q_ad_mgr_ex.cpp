/*
 * Decides whether an ad request is passed through, completed at once or answered with a
 * substitute, and tracks the outcome. A request meets the pass switch first, then, for
 * interstitials, the cooldown, and only then reaches QAdMgr. The requester's callback is wrapped
 * in a lambda that also tracks the completion and, for an interstitial, starts the cooldown.
 */
#include "sdk/ads/q_ad_mgr_ex.h"

#include "engine/core/log.h"
#include "sdk/config/config_manager.h"
#include "sdk/debug/q_debug.h"
#include "sdk/platform/prefs.h"
#include "sdk/root/q_sdk_behaviour.h"
#include "sdk/tracking/q_tracking_mgr_ex.h"

namespace Quarto {

namespace {
using AdState = QTrackingMgrEx::AdState;

// On is stored as 1 and off as 0. The lambda keeps the key pointer, so the key must outlive the
// menu entry, as the class's string constants do.
DebugMenu PassSwitch(const char* label, const char* key) {
  return DebugMenu::Switch(label, platform::Prefs().GetInt(key) == 1, [key](DebugMenu& entry) {
    platform::Prefs().SetInt(key, entry.SwitchValue() ? 1 : 0);
  });
}
}  // namespace

bool QAdMgrEx::IsIVPass() { return platform::Prefs().GetInt(kIVPassKey) == 1; }
bool QAdMgrEx::IsRVPass() { return platform::Prefs().GetInt(kRVPassKey) == 1; }

void QAdMgrEx::Init(QSDKBehaviour& mono, std::optional<std::string> userID) {
  QAdMgr::Init(mono, std::move(userID));
  QDebug::RegistDebugMenu({PassSwitch("插屏免广告", kIVPassKey), PassSwitch("激励免广告", kRVPassKey)});
}

// Looked up again by each completion, which may run long after its request; with a null result
// nothing is tracked.
QTrackingMgrEx* QAdMgrEx::Tracking() const { return _behaviour ? _behaviour->EventMgr.get() : nullptr; }

bool QAdMgrEx::ShowInterstitial(std::function<void()> ivCallBack, const std::string& des) {
  if (IsIVPass()) {
    if (ivCallBack) ivCallBack();
    return true;
  }
  if (isIVCD) {
    if (ivCallBack) ivCallBack();
    engine::log::Error("插屏CD还剩下：" + std::to_string(curTimes));
    if (auto* t = Tracking()) t->TrackAdTrackingEvent(AdState::IV_InCold, des, true);
    return true;
  }
  bool shown = QAdMgr::ShowInterstitial([this, ivCallBack, des] {
    if (ivCallBack) ivCallBack();
    StartCooldown();
    if (auto* t = Tracking()) t->TrackAdTrackingEvent(AdState::IV_OK, des, true);
  });
  if (auto* t = Tracking()) {
    // The last argument is false for what is recorded at the request and true for what is recorded
    // when the completion runs.
    t->TrackAdTrackingEvent(shown ? AdState::IV_OK : AdState::IV_NoFill, des, false);
    t->TrackAdEvent(false, shown, des);
  }
  return shown;
}

bool QAdMgrEx::ShowRewarded(std::function<void()> rvCallBack, const std::string& des) {
  if (IsRVPass()) {
    if (rvCallBack) rvCallBack();
    return true;
  }
  bool shown = QAdMgr::ShowRewarded([this, rvCallBack, des] {
    if (rvCallBack) rvCallBack();
    if (auto* t = Tracking()) t->TrackAdTrackingEvent(AdState::RV_OK, des, true);
  });
  QTrackingMgrEx* t = Tracking();
  if (shown) {
    if (t) {
      t->TrackAdEvent(true, true, des);
      t->TrackAdTrackingEvent(AdState::RV_OK, des, false);
    }
    return true;
  }
  // Reached when the video was refused; the same callback now waits for the interstitial to close.
  bool substitute = ShowRIV([this, rvCallBack, des] {
    if (rvCallBack) rvCallBack();
    if (auto* t = Tracking()) t->TrackAdTrackingEvent(AdState::RV_to_IV, des, true);
  });
  if (t) {
    if (substitute) t->TrackAdTrackingEvent(AdState::RV_to_IV, des, false);
    t->TrackAdTrackingEvent(AdState::RV_NoFill, des, false);
    t->TrackAdEvent(true, false, des);
  }
  return false;
}

void QAdMgrEx::StartCooldown() {
  // Raised before the routine starts, because Cooldown ends at once when it finds the flag down.
  isIVCD = true;
  if (_behaviour) _behaviour->StartRoutine(Cooldown());
}

engine::Routine QAdMgrEx::Cooldown() {
  if (!isIVCD) co_return;
  // An interval of 30 takes 30 waits of one second. Zero still takes one, since the check comes
  // after the wait.
  curTimes = ConfigManager::Instance().basic.IVInterval;
  for (;;) {
    co_await engine::WaitRealSeconds{1};
    --curTimes;
    if (curTimes <= 0) {
      isIVCD = false;
      co_return;
    }
  }
}

}  // namespace Quarto
