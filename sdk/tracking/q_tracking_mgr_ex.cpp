/*
 * Turns ad and start-up moments into named events with text parameters and sends them through the
 * base class's TrackEvent.
 */
#include "sdk/tracking/q_tracking_mgr_ex.h"

namespace Quarto {

std::string_view Name(QTrackingMgrEx::AdState state) {
  using S = QTrackingMgrEx::AdState;
  switch (state) {
    case S::RV_OK:
      return "RV_OK";
    case S::RV_NoFill:
      return "RV_NoFill";
    case S::IV_OK:
      return "IV_OK";
    case S::IV_NoFill:
      return "IV_NoFill";
    case S::RV_to_IV:
      return "RV_to_IV";
    case S::IV_InCold:
      return "IV_InCold";
  }
  return "Unknown";
}

// Takes the overload without parameters, so the global pairs are not added.
void QTrackingMgrEx::TrackOpen() { TrackEvent("open"); }

void QTrackingMgrEx::TrackAdEvent(bool isRv, bool isOk, const std::string& placement) {
  TrackEvent(isOk ? "ad" : "noads", {{"id", placement}, {"type", isRv ? "1" : "0"}});
}

// For example, (RV_to_IV, "shop", false) sends ("id", "shop"), ("name", "RV_to_IV"), ("type",
// "0"), after any global pairs.
void QTrackingMgrEx::TrackAdTrackingEvent(AdState adState, const std::string& placement,
                                          bool hasWatchVideoBack) {
  TrackEvent(
      "ad_analysis",
      {{"id", placement}, {"name", std::string(Name(adState))}, {"type", hasWatchVideoBack ? "1" : "0"}});
}

}  // namespace Quarto
