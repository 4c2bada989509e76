#pragma once
// QAdImpl: the ad platform layer between the ad manager and an ad network. It keeps each ad
// unit's state (loading, on screen, a pending delayed reload), retries failed loads every
// interstitialRequestDelay seconds of game time (one pending reload per unit), replaces ads
// that were shown, closed, failed or expired at once, and turns the network's callbacks into one
// stream of events for a single listener.
//
// Subclasses bind a network by supplying the five *Impl operations; they report what the
// network says through OnAdPlatformEvent and OnInit, on the main thread. An event for a unit
// this layer does not know changes nothing and is logged.

#include <map>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "sdk/ads/q_ad_types.h"

namespace Quarto {

class QAdImpl {
 public:
  // behaviour runs the delayed reloads; it must outlive the layer (the SDK root does).
  explicit QAdImpl(engine::Behaviour& behaviour);
  virtual ~QAdImpl();

  // The listener of the event stream; not owned (the ad manager owns this layer).
  void SetListener(IAdPlatformListener* listener) { listener1 = listener; }

  // False when the unit is on screen (nothing else happens), or not ready or not configured
  // (the listener hears onAdNotReady before this returns; unit "" for a type without a unit);
  // true when the network was asked to show it.
  bool ShowAd(QAdType adType, const std::string& adUserId);
  bool HideAd(QAdType adType);
  bool IsAdLoaded(QAdType adType);
  bool LoadAd(QAdType adType);
  // False when the unit is loaded or loading, or (dealy) a delayed reload is already pending.
  bool LoadAd(QAdType adType, const std::string& adUnitId, bool dealy);

  virtual void EnableDebug() = 0;
  virtual void OnApplicationPause(bool isPaused) {}

  // The network's reports.
  void OnAdPlatformEvent(QAdType adType, QAdEvent adEvent, const std::string& adUnitId,
                         const std::string& error);
  void OnInit();

  // State, for the debugger and tests.
  bool IsLoading(const std::string& adUnitId) const;
  bool IsPlaying(const std::string& adUnitId) const;
  bool HasPendingReload(const std::string& adUnitId) const;
  std::optional<std::string> Tag(const std::string& adUnitId) const;
  std::optional<std::string> UnitOf(QAdType adType) const;

  float interstitialRequestDelay = 10;

 protected:
  virtual void LoadAdImpl(QAdType adType, const std::string& adUnitId) = 0;
  virtual bool IsAdLoadedImpl(QAdType adType, const std::string& adUnitId) = 0;
  virtual void HideAdImpl(QAdType adType, const std::string& adUnitId) = 0;
  virtual void ShowAdImpl(QAdType adType, const std::string& adUnitId) = 0;

  std::map<QAdType, std::string> _DefaultAdUnitId;
  engine::Ref<engine::Behaviour> mBehaviour;

 private:
  engine::Routine DelayedReload(QAdType adType, std::string adUnitId);
  void StopDelayedReload(const std::string& adUnitId);
  bool KnowsUnit(const std::string& adUnitId) const;

  std::map<std::string, std::string> _userData;
  std::map<std::string, engine::RoutineHandle> isAdRequestingDelayed;
  std::map<std::string, bool> isAdLoading;
  std::map<std::string, bool> isAdPlaying;
  IAdPlatformListener* listener1 = nullptr;
};

}  // namespace Quarto
