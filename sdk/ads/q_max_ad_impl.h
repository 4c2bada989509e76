#pragma once
// QMaxAdImpl: the ad platform layer bound to the mediation network (the simulated one of
// sdk/platform/ad_network.h), with the unit ids of the configuration's "max" section.
//
// Construction hands the network its key and [opt] user id and starts its initialisation; once
// the network reports it is initialised, the fifteen ad callbacks are registered, the manager
// hears onInit (so it loads an interstitial and a rewarded video), and the banner view (bottom
// centre) and the MRec view (centre) are created; their clicks and impressions reach the event
// log line only. The banner and the MRec count as always ready; the views go with this layer.
//
// A section that is absent or has no "sdk_key" starts nothing and makes no unit; a unit id
// the section leaves empty makes no unit of that type. Shows of a type without a unit answer
// not ready (QAdImpl::ShowAd).

#include <memory>
#include <optional>
#include <string>

#include "sdk/ads/q_ad_impl.h"
#include "sdk/config/config_sections.h"

namespace Quarto {

namespace platform {
class AdNetwork;
}

class QMaxAdImpl : public QAdImpl {
 public:
  QMaxAdImpl(engine::Behaviour& behaviour, const ConfigMax& max, const std::optional<std::string>& userId);
  ~QMaxAdImpl() override;

  // Opens the network's mediation debugger.
  void EnableDebug() override;

 protected:
  void LoadAdImpl(QAdType adType, const std::string& adUnitId) override;
  bool IsAdLoadedImpl(QAdType adType, const std::string& adUnitId) override;
  void HideAdImpl(QAdType adType, const std::string& adUnitId) override;
  void ShowAdImpl(QAdType adType, const std::string& adUnitId) override;

 private:
  void OnSdkInitialized();

  std::string _adInterstitialId;
  std::string _adRewardedId;
  std::string _adBannerId;
  std::string _adMRecId;
  platform::AdNetwork& network_;
  bool viewsCreated_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Quarto
