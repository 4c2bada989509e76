/*
 * Binds the ad platform layer to the AdNetwork interface. The constructor registers the configured
 * units and starts the network; once that is up, OnSdkInitialized connects the callbacks, creates
 * the banner and medium rectangle views and reports OnInit, after which the manager begins to
 * load. From then on the Impl operations carry requests to the network by ad type, and its
 * callbacks return as OnAdPlatformEvent calls. viewsCreated_ tells the two phases apart for the
 * views.
 */
#include "sdk/ads/q_max_ad_impl.h"

#include "engine/core/log.h"
#include "sdk/platform/ad_network.h"

namespace Quarto {

using platform::AdNetwork;
using platform::FullscreenAdCallbacks;

namespace {
// Why the network cannot run on this section; empty when it can.
std::string Unusable(const ConfigMax& max) {
  // The section is checked before its key, so the log names the more basic reason when both are
  // missing.
  if (!max.Vaild) return "no max section";
  if (max.SdkKey.empty()) return "no sdk_key";
  return "";
}
}  // namespace

QMaxAdImpl::QMaxAdImpl(engine::Behaviour& behaviour, const ConfigMax& max,
                       const std::optional<std::string>& userId)
    : QAdImpl(behaviour),
      _adInterstitialId(max.InterstitialAdUnitId),
      _adRewardedId(max.RewardedAdUnitId),
      _adBannerId(max.BannerAdUnitId),
      _adMRecId(max.MRecAdUnitId),
      network_(AdNetwork::Current()) {
  interstitialRequestDelay = 10;
  // Without a key the network is never started and no unit exists, so every show answers not
  // ready instead of playing an ad nobody can pay for.
  if (std::string why = Unusable(max); !why.empty()) {
    engine::log::Error("QMaxAdImpl: the configuration has no usable ad section, ads are off (" + why + ")");
    return;
  }
  const std::pair<QAdType, const std::string*> units[] = {{QAdType::Interstitial, &_adInterstitialId},
                                                          {QAdType::Rewarded, &_adRewardedId},
                                                          {QAdType::Banner, &_adBannerId},
                                                          {QAdType::MRec, &_adMRecId}};
  for (const auto& [type, id] : units) {
    // A type with an empty id gets no entry, so UnitOf finds nothing and ShowAd answers not ready
    // for that type alone while the others keep working.
    if (!id->empty())
      _DefaultAdUnitId[type] = *id;
    else
      engine::log::Error("QMaxAdImpl: the configuration gives no ad unit, none is made (" +
                         std::string(Name(type)) + ")");
  }
  // The network may finish starting after this object is gone. The callback holds only a weak_ptr,
  // so it does not keep alive_ in existence and can tell when this must not be touched.
  std::weak_ptr<bool> alive = alive_;
  // The key and the user id are handed over before InitializeSdk, so they are in place when the
  // start begins.
  network_.SetSdkKey(max.SdkKey);
  if (userId) network_.SetUserId(*userId);
  network_.InitializeSdk([this, alive] {
    if (!alive.expired()) OnSdkInitialized();
  });
}

QMaxAdImpl::~QMaxAdImpl() {
  // The callbacks set in OnSdkInitialized hold this, so they are replaced with empty ones before
  // the object goes.
  network_.SetInterstitialCallbacks({});
  network_.SetRewardedCallbacks({});
  network_.SetBannerCallbacks({});
  network_.SetMRecCallbacks({});
  // The same two conditions under which the view was created, so no view is destroyed that was
  // never made.
  if (viewsCreated_ && UnitOf(QAdType::Banner)) network_.DestroyBanner(_adBannerId);
  if (viewsCreated_ && UnitOf(QAdType::MRec)) network_.DestroyMRec(_adMRecId);
}

void QMaxAdImpl::OnSdkInitialized() {
  network_.SetIsAgeRestrictedUser(false);
  network_.SetDoNotSell(false);
  // Makes one callback for each pair of type and event. The inner lambda copies both, so it stays
  // valid after this method returns. The unit comes from the network and must equal a configured
  // id, or OnAdPlatformEvent ignores the event; the error text is empty, for failures too.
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
  // No rewardReceived is set for interstitials, so one shown in place of a video can only complete
  // through this close event.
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
  // The views' clicks and impressions end in the event log line, as the full-screen ones do.
  auto view = [&raise](QAdType type) {
    platform::AdViewCallbacks callbacks;
    callbacks.clicked = raise(type, QAdEvent::AdClick);
    callbacks.revenuePaid = raise(type, QAdEvent::AdRevenuePaid);
    return callbacks;
  };
  network_.SetBannerCallbacks(view(QAdType::Banner));
  network_.SetMRecCallbacks(view(QAdType::MRec));
  // The views first: the manager shows a banner it was asked for before now from OnInit.
  if (UnitOf(QAdType::Banner)) network_.CreateBanner(_adBannerId, platform::AdViewPosition::BottomCenter);
  if (UnitOf(QAdType::MRec)) network_.CreateMRec(_adMRecId, platform::AdViewPosition::Centered);
  // Set before OnInit, because a banner the manager shows from there passes through ShowAdImpl,
  // which skips the views while this is false.
  viewsCreated_ = true;
  OnInit();
}

// Banner and medium rectangle need no branch: IsAdLoadedImpl reports them as loaded, so LoadAd
// returns before it gets here.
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
      // The views count as ready at all times, so ShowAd goes straight on to ShowAdImpl and never
      // answers not ready for a configured view.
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

// ShowAd returns true once this has been called, even when a view is skipped because the network
// is not up yet.
void QMaxAdImpl::ShowAdImpl(QAdType adType, const std::string& adUnitId) {
  switch (adType) {
    case QAdType::Interstitial:
      network_.ShowInterstitial(_adInterstitialId);
      break;
    case QAdType::Rewarded:
      network_.ShowRewardedAd(_adRewardedId);
      break;
    // Before the network is up there is no view yet: the manager asks again once it is.
    case QAdType::Banner:
      if (viewsCreated_) network_.ShowBanner(_adBannerId);
      break;
    case QAdType::MRec:
      if (viewsCreated_) network_.ShowMRec(_adMRecId);
      break;
    // The cross promotion types have no unit, so ShowAd turns them away before this point.
    default:
      break;
  }
}

void QMaxAdImpl::EnableDebug() { network_.ShowMediationDebugger(); }

}  // namespace Quarto
