#include "sdk/ads/q_max_ad_impl.h"

#include "sdk/platform/ad_network.h"

namespace Quarto {

using platform::AdNetwork;
using platform::FullscreenAdCallbacks;

QMaxAdImpl::QMaxAdImpl(engine::Behaviour& behaviour, const ConfigMax& max,
                       const std::optional<std::string>& userId)
    : QAdImpl(behaviour),
      _adInterstitialId(max.InterstitialAdUnitId),
      _adRewardedId(max.RewardedAdUnitId),
      _adBannerId(max.BannerAdUnitId),
      _adMRecId(max.MRecAdUnitId),
      network_(AdNetwork::Current()) {
  interstitialRequestDelay = 10;
  _DefaultAdUnitId = {{QAdType::Interstitial, _adInterstitialId},
                      {QAdType::Rewarded, _adRewardedId},
                      {QAdType::Banner, _adBannerId},
                      {QAdType::MRec, _adMRecId}};
  std::weak_ptr<bool> alive = alive_;
  network_.SetSdkKey(max.SdkKey);
  if (userId) network_.SetUserId(*userId);
  network_.InitializeSdk([this, alive] {
    if (!alive.expired()) OnSdkInitialized();
  });
}

QMaxAdImpl::~QMaxAdImpl() {
  network_.SetInterstitialCallbacks({});
  network_.SetRewardedCallbacks({});
}

void QMaxAdImpl::OnSdkInitialized() {
  network_.SetIsAgeRestrictedUser(false);
  network_.SetDoNotSell(false);
  auto raise = [this](QAdType type, QAdEvent event) {
    return [this, type, event](const std::string& unit) { OnAdPlatformEvent(type, event, unit, ""); };
  };
  FullscreenAdCallbacks iv;
  iv.loaded = raise(QAdType::Interstitial, QAdEvent::AdLoaded);
  iv.loadFailed = raise(QAdType::Interstitial, QAdEvent::AdLoadedFail);
  iv.displayed = raise(QAdType::Interstitial, QAdEvent::AdStart);
  iv.displayFailed = raise(QAdType::Interstitial, QAdEvent::AdShowFailed);
  iv.clicked = raise(QAdType::Interstitial, QAdEvent::AdClick);
  iv.revenuePaid = raise(QAdType::Interstitial, QAdEvent::AdRevenuePaid);
  iv.hidden = raise(QAdType::Interstitial, QAdEvent::AdClose);
  network_.SetInterstitialCallbacks(std::move(iv));
  FullscreenAdCallbacks rv;
  rv.loaded = raise(QAdType::Rewarded, QAdEvent::AdLoaded);
  rv.loadFailed = raise(QAdType::Rewarded, QAdEvent::AdLoadedFail);
  rv.displayed = raise(QAdType::Rewarded, QAdEvent::AdStart);
  rv.displayFailed = raise(QAdType::Rewarded, QAdEvent::AdShowFailed);
  rv.clicked = raise(QAdType::Rewarded, QAdEvent::AdClick);
  rv.revenuePaid = raise(QAdType::Rewarded, QAdEvent::AdRevenuePaid);
  rv.rewardReceived = raise(QAdType::Rewarded, QAdEvent::AdReward);
  rv.hidden = raise(QAdType::Rewarded, QAdEvent::AdClose);
  network_.SetRewardedCallbacks(std::move(rv));
  OnInit();
  network_.CreateBanner(_adBannerId, platform::AdViewPosition::BottomCenter);
  network_.CreateMRec(_adMRecId, platform::AdViewPosition::Centered);
}

void QMaxAdImpl::LoadAdImpl(QAdType adType, const std::string& adUnitId) {
  if (adType == QAdType::Interstitial)
    network_.LoadInterstitial(_adInterstitialId);
  else if (adType == QAdType::Rewarded)
    network_.LoadRewardedAd(_adRewardedId);
}

bool QMaxAdImpl::IsAdLoadedImpl(QAdType adType, const std::string& adUnitId) {
  switch (adType) {
    case QAdType::Interstitial:
      return network_.IsInterstitialReady(_adInterstitialId);
    case QAdType::Rewarded:
      return network_.IsRewardedAdReady(_adRewardedId);
    case QAdType::Banner:
    case QAdType::MRec:
      return true;
    default:
      return false;
  }
}

void QMaxAdImpl::HideAdImpl(QAdType adType, const std::string& adUnitId) {
  if (adType == QAdType::Banner)
    network_.HideBanner(_adBannerId);
  else if (adType == QAdType::MRec)
    network_.HideMRec(_adMRecId);
}

void QMaxAdImpl::ShowAdImpl(QAdType adType, const std::string& adUnitId) {
  switch (adType) {
    case QAdType::Interstitial:
      network_.ShowInterstitial(_adInterstitialId);
      break;
    case QAdType::Rewarded:
      network_.ShowRewardedAd(_adRewardedId);
      break;
    case QAdType::Banner:
      network_.ShowBanner(_adBannerId);
      break;
    case QAdType::MRec:
      network_.ShowMRec(_adMRecId);
      break;
    default:
      break;
  }
}

void QMaxAdImpl::EnableDebug() { network_.ShowMediationDebugger(); }

}  // namespace Quarto
