#pragma once
// QTrackingMgrEx: the SDK layer's own events on top of QTrackingMgr.
//
//   TrackOpen()                       "open", no parameters
//   TrackAdEvent(isRv, isOk, p)       "ad" (isOk) or "noads": ("id", p), ("type", "1"|"0" for isRv)
//   TrackAdTrackingEvent(s, p, back)  "ad_analysis": ("id", p), ("name", s's name),
//                                     ("type", "1"|"0" for back: called from a completion)

#include <string>
#include <string_view>

#include "sdk/tracking/q_tracking_mgr.h"

namespace Quarto {

class QTrackingMgrEx : public QTrackingMgr {
 public:
  enum class AdState : int {
    RV_OK = 0,
    RV_NoFill = 1,
    IV_OK = 2,
    IV_NoFill = 3,
    RV_to_IV = 4,
    IV_InCold = 5
  };

  void TrackOpen();
  void TrackAdEvent(bool isRv, bool isOk, const std::string& placement);
  void TrackAdTrackingEvent(AdState adState, const std::string& placement, bool hasWatchVideoBack);
};

std::string_view Name(QTrackingMgrEx::AdState state);

}  // namespace Quarto
