/*
 * Gives ad types and events the names that appear in the log. Neither switch has a default, so a
 * compiler that warns about unhandled enumerators can point out a newly added one. The views refer
 * to string literals, which stay valid for the whole run.
 */
#include "sdk/ads/q_ad_types.h"

namespace Quarto {

std::string_view Name(QAdType type) {
  switch (type) {
    case QAdType::Interstitial:
      return "Interstitial";
    case QAdType::Rewarded:
      return "Rewarded";
    case QAdType::CrossPromotionInterstitial:
      return "CrossPromotionInterstitial";
    case QAdType::CrossPromotionRewarded:
      return "CrossPromotionRewarded";
    case QAdType::Banner:
      return "Banner";
    case QAdType::MRec:
      return "MRec";
  }
  // Reached only for a value that is no enumerator, such as a cast integer.
  return "Unknown";
}

std::string_view Name(QAdEvent event) {
  switch (event) {
    case QAdEvent::AdNotReady:
      return "AdNotReady";
    case QAdEvent::AdLoaded:
      return "AdLoaded";
    case QAdEvent::AdLoadedFail:
      return "AdLoadedFail";
    case QAdEvent::AdStart:
      return "AdStart";
    case QAdEvent::AdShowFailed:
      return "AdShowFailed";
    case QAdEvent::AdClick:
      return "AdClick";
    case QAdEvent::AdExpired:
      return "AdExpired";
    case QAdEvent::AdRevenuePaid:
      return "AdRevenuePaid";
    case QAdEvent::AdClose:
      return "AdClose";
    case QAdEvent::AdReward:
      return "AdReward";
  }
  return "Unknown";
}

}  // namespace Quarto
