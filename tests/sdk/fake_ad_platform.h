/*
 * Lets the ad tests drive the shared ad layer with no network behind it. Requests come down
 * through the Impl overrides and are only noted; reports go up through Raise, from which the layer
 * calls its listener. Nothing is reported by itself, so a test plays both sides: load, raise
 * AdLoaded, show, raise AdStart, raise AdClose.
 */
#pragma once
// An ad platform whose readiness the test decides, that records what it was asked, and a
// listener that records the layer's event stream.

#include <map>
#include <string>
#include <vector>

#include "sdk/ads/q_ad_impl.h"

namespace sdk_test {

class FakeAdPlatform : public Quarto::QAdImpl {
 public:
  explicit FakeAdPlatform(engine::Behaviour& behaviour) : QAdImpl(behaviour) {
    using Quarto::QAdType;
    // Requests that name only a type find their unit here; a type without an entry has nothing to
    // load or show.
    _DefaultAdUnitId = {{QAdType::Interstitial, "iv"},
                        {QAdType::Rewarded, "rv"},
                        {QAdType::Banner, "b"},
                        {QAdType::MRec, "m"}};
  }
  // Tests may also set this directly, which makes a unit ready without an AdLoaded event.
  std::map<std::string, bool> ready;
  std::vector<std::string> loads, shows, hides;
  bool debugOpened = false;

  void EnableDebug() override { debugOpened = true; }
  // The network's report, as a binding would raise it.
  void Raise(Quarto::QAdType type, Quarto::QAdEvent event, const std::string& unit) {
    // Readiness changes before the event goes up, so the layer sees the new state if it asks while
    // handling it. A started ad is used up.
    if (event == Quarto::QAdEvent::AdLoaded) ready[unit] = true;
    if (event == Quarto::QAdEvent::AdStart) ready[unit] = false;
    OnAdPlatformEvent(type, event, unit, "");
  }

 protected:
  void LoadAdImpl(Quarto::QAdType, const std::string& unit) override { loads.push_back(unit); }
  bool IsAdLoadedImpl(Quarto::QAdType type, const std::string& unit) override {
    // A unit not seen before counts as not ready, since the map lookup inserts false.
    return type == Quarto::QAdType::Banner || type == Quarto::QAdType::MRec || ready[unit];
  }
  void HideAdImpl(Quarto::QAdType, const std::string& unit) override { hides.push_back(unit); }
  void ShowAdImpl(Quarto::QAdType, const std::string& unit) override { shows.push_back(unit); }
};

// Empty values keep their spaces: no unit gives "notready  RIV" and no tag gives "closed rv ".
// Error texts are dropped.
struct RecordingListener : Quarto::IAdPlatformListener {
  std::vector<std::string> calls;
  void onInit() override { calls.push_back("init"); }
  void onAdLoaded(Quarto::QAdType, const std::string& u) override { calls.push_back("loaded " + u); }
  void AdLoadedFail(Quarto::QAdType, const std::string& u, const std::string&) override {
    calls.push_back("loadfail " + u);
  }
  void onAdNotReady(Quarto::QAdType, const std::string& u, const std::string& tag) override {
    calls.push_back("notready " + u + " " + tag);
  }
  void onAdStart(Quarto::QAdType, const std::string& u, const std::string& tag) override {
    calls.push_back("start " + u + " " + tag);
  }
  void onAdShowFailed(Quarto::QAdType, const std::string& u, const std::string& tag,
                      const std::string&) override {
    calls.push_back("showfail " + u + " " + tag);
  }
  void onAdClosed(Quarto::QAdType, const std::string& u, const std::string& tag) override {
    calls.push_back("closed " + u + " " + tag);
  }
  void onAdRewarded(Quarto::QAdType, const std::string& u, const std::string& tag) override {
    calls.push_back("rewarded " + u + " " + tag);
  }
};

}  // namespace sdk_test
