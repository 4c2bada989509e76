#pragma once
// The ad platform layer's vocabulary: ad types, the platform's events, and the listener that
// receives the layer's event stream (the ad manager).
//
// adUserId is a request tag, not a person: the text the requester passed with the last show
// request of that ad unit ("IV", "RV", "RIV", "Banner", "MRec"); empty when there is none.

#include <string>
#include <string_view>

namespace Quarto {

enum class QAdType : int {
  Interstitial = 0,
  Rewarded = 1,
  CrossPromotionInterstitial = 2,  // no ad unit, never requested
  CrossPromotionRewarded = 3,      // no ad unit, never requested
  Banner = 4,
  MRec = 5,
};
std::string_view Name(QAdType type);

enum class QAdEvent : int {
  AdNotReady = 0,
  AdLoaded = 1,
  AdLoadedFail = 2,
  AdStart = 3,
  AdShowFailed = 4,
  AdClick = 5,
  AdExpired = 6,
  AdRevenuePaid = 7,
  AdClose = 8,
  AdReward = 9,
};
std::string_view Name(QAdEvent event);

class IAdPlatformListener {
 public:
  virtual ~IAdPlatformListener() = default;
  virtual void onInit() = 0;
  virtual void onAdLoaded(QAdType adType, const std::string& adUnitId) = 0;
  virtual void AdLoadedFail(QAdType adType, const std::string& adUnitId, const std::string& error) = 0;
  virtual void onAdNotReady(QAdType adType, const std::string& adUnitId, const std::string& adUserId) = 0;
  virtual void onAdStart(QAdType adType, const std::string& adUnitId, const std::string& adUserId) = 0;
  virtual void onAdShowFailed(QAdType adType, const std::string& adUnitId, const std::string& adUserId,
                              const std::string& error) = 0;
  virtual void onAdClosed(QAdType adType, const std::string& adUnitId, const std::string& adUserId) = 0;
  virtual void onAdRewarded(QAdType adType, const std::string& adUnitId, const std::string& adUserId) = 0;
};

}  // namespace Quarto
