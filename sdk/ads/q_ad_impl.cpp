/*
 * Passes ad requests to the network binding and keeps what is known of each unit: its tag, whether
 * it is loading or playing, and its pending reload. Requests go out through the Impl operations of
 * the subclass, and the results come back through OnAdPlatformEvent, which updates those records,
 * starts a reload where one is due and tells listener1. A failed load is retried after a wait,
 * while a closed, expired or unshowable ad is reloaded at once.
 */
#include "sdk/ads/q_ad_impl.h"

#include "engine/core/log.h"

namespace Quarto {

QAdImpl::QAdImpl(engine::Behaviour& behaviour) : mBehaviour(&behaviour) {}

QAdImpl::~QAdImpl() {
  // The waiting routines resume inside this object, so they have to be stopped before it is gone.
  for (auto& [unit, handle] : isAdRequestingDelayed)
    if (mBehaviour) mBehaviour->StopRoutine(handle);
}

std::optional<std::string> QAdImpl::UnitOf(QAdType adType) const {
  auto it = _DefaultAdUnitId.find(adType);
  if (it == _DefaultAdUnitId.end()) return std::nullopt;
  return it->second;
}

bool QAdImpl::KnowsUnit(const std::string& adUnitId) const {
  for (const auto& [type, unit] : _DefaultAdUnitId)
    if (unit == adUnitId) return true;
  return false;
}

bool QAdImpl::ShowAd(QAdType adType, const std::string& adUserId) {
  auto unit = UnitOf(adType);
  if (!unit) {
    // As for a unit that is not ready, so an interstitial's completion still runs and a
    // rewarded request still tells the player.
    engine::log::Error("QAdImpl: no ad unit, answered not ready (" + std::string(Name(adType)) + ")");
    if (listener1) listener1->onAdNotReady(adType, "", adUserId);
    return false;
  }
  engine::log::Info(*unit);
  // Checked before the tag is stored, so a refused request does not overwrite the tag that the
  // later events of the ad on screen still need.
  if (IsPlaying(*unit)) return false;
  // Stored before the readiness check, because the not-ready event below and the events of a shown
  // ad both look the tag up by unit.
  _userData[*unit] = adUserId;
  if (IsAdLoadedImpl(adType, *unit)) {
    ShowAdImpl(adType, *unit);
    return true;
  }
  OnAdPlatformEvent(adType, QAdEvent::AdNotReady, *unit, "");
  return false;
}

bool QAdImpl::HideAd(QAdType adType) {
  if (auto unit = UnitOf(adType)) HideAdImpl(adType, *unit);
  // The answer is true even for a type without a unit, where nothing was hidden.
  return true;
}

bool QAdImpl::IsAdLoaded(QAdType adType) {
  auto unit = UnitOf(adType);
  return unit && IsAdLoadedImpl(adType, *unit);
}

bool QAdImpl::LoadAd(QAdType adType) {
  auto unit = UnitOf(adType);
  return unit && LoadAd(adType, *unit, false);
}

bool QAdImpl::LoadAd(QAdType adType, const std::string& adUnitId, bool dealy) {
  if (IsAdLoadedImpl(adType, adUnitId) || IsLoading(adUnitId)) return false;
  if (!dealy) {
    // An immediate load takes the place of a waiting one, so the end of the wait does not bring a
    // second attempt.
    StopDelayedReload(adUnitId);
    // Set before the call, so that a result reported from inside LoadAdImpl can clear it; set
    // afterwards, the flag would stay true and block later loads.
    isAdLoading[adUnitId] = true;
    LoadAdImpl(adType, adUnitId);
    return true;
  }
  if (HasPendingReload(adUnitId) || !mBehaviour) return false;
  // A wait never ends inside StartRoutine, so the entry is in place before the reload runs.
  isAdRequestingDelayed[adUnitId] = mBehaviour->StartRoutine(DelayedReload(adType, adUnitId));
  return true;
}

// The unit id is taken by value because the coroutine lives on after the call that started it,
// when a reference might no longer be valid.
engine::Routine QAdImpl::DelayedReload(QAdType adType, std::string adUnitId) {
  co_await engine::WaitSeconds{interstitialRequestDelay};
  // Removed before LoadAd, which calls StopDelayedReload and would otherwise find this entry and
  // stop the very routine that is running.
  isAdRequestingDelayed.erase(adUnitId);
  LoadAd(adType, adUnitId, false);
}

void QAdImpl::StopDelayedReload(const std::string& adUnitId) {
  auto it = isAdRequestingDelayed.find(adUnitId);
  if (it == isAdRequestingDelayed.end()) return;
  if (mBehaviour) mBehaviour->StopRoutine(it->second);
  isAdRequestingDelayed.erase(it);
}

void QAdImpl::OnAdPlatformEvent(QAdType adType, QAdEvent adEvent, const std::string& adUnitId,
                                const std::string& error) {
  auto tag = Tag(adUnitId);
  // Only an ad that failed is an error; loading, showing and closing are the normal course.
  const bool failed = adEvent == QAdEvent::AdLoadedFail || adEvent == QAdEvent::AdShowFailed;
  engine::log::Write(failed ? engine::log::Level::Error : engine::log::Level::Info,
                     "OnAdPlatformEvent: adType:" + std::string(Name(adType)) +
                         ", adEvent:" + std::string(Name(adEvent)) + ", adUnitId:" + adUnitId +
                         ", adUserId:" + tag.value_or(""));
  if (!KnowsUnit(adUnitId)) {
    engine::log::Error("QAdImpl: event for an unknown ad unit ignored (" + adUnitId + ")");
    return;
  }
  // The listener gets this copy, so a new request placed from its callback can rewrite the stored
  // tag without changing the one being reported.
  const std::string userId = tag.value_or("");
  switch (adEvent) {
    case QAdEvent::AdNotReady:
      if (listener1) listener1->onAdNotReady(adType, adUnitId, userId);
      break;
    case QAdEvent::AdLoaded:
      isAdLoading[adUnitId] = false;
      if (listener1) listener1->onAdLoaded(adType, adUnitId);
      break;
    case QAdEvent::AdLoadedFail:
      // Cleared before LoadAd, which refuses a unit still marked as loading and would then
      // schedule no retry.
      isAdLoading[adUnitId] = false;
      LoadAd(adType, adUnitId, true);
      if (listener1) listener1->AdLoadedFail(adType, adUnitId, error);
      break;
    case QAdEvent::AdStart:
      isAdPlaying[adUnitId] = true;
      if (listener1) listener1->onAdStart(adType, adUnitId, userId);
      break;
    case QAdEvent::AdShowFailed:
      LoadAd(adType, adUnitId, false);
      if (listener1) listener1->onAdShowFailed(adType, adUnitId, userId, error);
      break;
    case QAdEvent::AdExpired:
      LoadAd(adType, adUnitId, false);
      break;
    case QAdEvent::AdClose:
      // Cleared before the listener is told, or a show request placed from its completion would be
      // refused as already playing.
      isAdPlaying[adUnitId] = false;
      LoadAd(adType, adUnitId, false);
      if (listener1) listener1->onAdClosed(adType, adUnitId, userId);
      break;
    case QAdEvent::AdReward:
      if (listener1) listener1->onAdRewarded(adType, adUnitId, userId);
      // The reward uses up the tag, so a close event that follows it carries an empty one.
      _userData.erase(adUnitId);
      break;
    case QAdEvent::AdClick:
    case QAdEvent::AdRevenuePaid:
      break;
  }
}

void QAdImpl::OnInit() {
  if (listener1) listener1->onInit();
}

bool QAdImpl::IsLoading(const std::string& adUnitId) const {
  auto it = isAdLoading.find(adUnitId);
  // A unit without an entry has not been asked to load yet and counts as not loading.
  return it != isAdLoading.end() && it->second;
}

bool QAdImpl::IsPlaying(const std::string& adUnitId) const {
  auto it = isAdPlaying.find(adUnitId);
  return it != isAdPlaying.end() && it->second;
}

bool QAdImpl::HasPendingReload(const std::string& adUnitId) const {
  return isAdRequestingDelayed.contains(adUnitId);
}

std::optional<std::string> QAdImpl::Tag(const std::string& adUnitId) const {
  auto it = _userData.find(adUnitId);
  if (it == _userData.end()) return std::nullopt;
  return it->second;
}

}  // namespace Quarto
