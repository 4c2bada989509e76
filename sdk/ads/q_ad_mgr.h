#pragma once
// QAdMgr: shows rewarded videos, interstitials, the banner and the medium rectangle through the
// ad platform layer, and calls the requester back when a video has earned its reward or ended.
//
// Completions (each cleared right after it runs):
//   interstitial ("IV")              on close, on a failed show, or at once when none is ready
//   rewarded video ("RV")            only on its reward event
//   interstitial for a video ("RIV") on close
// A failed show shows the "AdShowFail" tip and clears both completions. Before Init there is
// no platform: every request answers false and shows nothing. Main thread only.
//
// The banner is a standing wish, not a one-off request: asked for before the platform is ready
// (the menu asks a fifth of a second after it opens, the network may take seconds to start), it
// is shown when the platform reports that it is ready, unless HideBanner came in between.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "sdk/ads/q_ad_types.h"
#include "sdk/config/config_sections.h"

namespace Quarto {

class QAdImpl;
class QSDKBehaviour;

class QAdMgr : public IAdPlatformListener {
 public:
  QAdMgr();
  ~QAdMgr() override;

  bool IsInit = false;

  // Starts the platform chosen by the setting "sdk.ad_impl" ("max", the default: the mediation
  // binding on the simulated network; "stub": the simulated platform), with [opt] userID.
  virtual void Init(QSDKBehaviour& mono, std::optional<std::string> userID);

  bool ShowInterstitial(std::function<void()> ivCallBack);
  bool ShowRewarded(std::function<void()> rvCallBack);
  bool ShowRIV(std::function<void()> rvCallBack);
  bool PlayBanner() { return ShowBanner(); }
  bool ShowBanner();
  bool HideBanner();
  bool ShowMRec();
  bool HideMRec();
  void EnableDebug();
  void OnApplicationPause(bool isPaused);

  // The platform, null before Init. Not owned by the caller.
  QAdImpl* Platform() const { return _adMgr.get(); }

  void onInit() override;
  void onAdLoaded(QAdType adType, const std::string& adUnitId) override {}
  void AdLoadedFail(QAdType adType, const std::string& adUnitId, const std::string& error) override {}
  void onAdNotReady(QAdType adType, const std::string& adUnitId, const std::string& adUserId) override;
  void onAdStart(QAdType adType, const std::string& adUnitId, const std::string& adUserId) override {}
  void onAdClosed(QAdType adType, const std::string& adUnitId, const std::string& adUserId) override;
  void onAdRewarded(QAdType adType, const std::string& adUnitId, const std::string& adUserId) override;
  void onAdShowFailed(QAdType adType, const std::string& adUnitId, const std::string& adUserId,
                      const std::string& error) override;

 protected:
  // Makes the platform for Init; tests hand in their own.
  virtual std::unique_ptr<QAdImpl> CreatePlatform(QSDKBehaviour& mono, const ConfigMax& max,
                                                  const std::optional<std::string>& userID);
  void UsePlatform(std::unique_ptr<QAdImpl> platform);

  engine::Ref<QSDKBehaviour> _behaviour;

 private:
  static void Run(std::function<void()>& callback);

  std::unique_ptr<QAdImpl> _adMgr;
  bool bannerWanted_ = false;
  std::function<void()> ivCallBack;
  std::function<void()> rvCallBack;
};

}  // namespace Quarto
