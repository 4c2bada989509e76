#pragma once
// QAdMgrEx: the ad policy on top of QAdMgr.
//
// - Pass switches (debug menu; stored as ints under "QSDKAd_IsIVPass" and "QSDKAd_IsRVPass"):
//   a passed request completes at once, tracks nothing, and grants a rewarded request's reward.
// - Interstitial cooldown: after an interstitial completes, later interstitial requests complete
//   at once for IVInterval seconds of real time (not slowed by the time scale).
// - A rewarded request with no video ready shows an interstitial in its place ("RIV"), which
//   grants the reward when it closes; it is not subject to the cooldown and does not start it.
// - Every request is tracked ("ad"/"noads" and "ad_analysis", QTrackingMgrEx).

#include <functional>
#include <string>

#include "engine/time/routine.h"
#include "sdk/ads/q_ad_mgr.h"

namespace Quarto {

class QTrackingMgrEx;

class QAdMgrEx : public QAdMgr {
 public:
  static constexpr const char* kIVPassKey = "QSDKAd_IsIVPass";
  static constexpr const char* kRVPassKey = "QSDKAd_IsRVPass";

  int curTimes = 0;     // seconds left in the cooldown
  bool isIVCD = false;  // the cooldown is running

  void Init(QSDKBehaviour& mono, std::optional<std::string> userID) override;

  // des: the placement tracked with the request ("IV" from the facade).
  bool ShowInterstitial(std::function<void()> ivCallBack, const std::string& des);
  // des: the placement tracked with the request ("RV" from the facade). False whenever no
  // rewarded video was shown, even when the substitute interstitial is on screen.
  bool ShowRewarded(std::function<void()> rvCallBack, const std::string& des);

  static bool IsIVPass();
  static bool IsRVPass();

 private:
  void StartCooldown();
  engine::Routine Cooldown();
  QTrackingMgrEx* Tracking() const;
};

}  // namespace Quarto
