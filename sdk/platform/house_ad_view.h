#pragma once
// HouseAdView: the simulated network's full-screen ad drawn with the engine's UI, from the
// template "QuartoFramework/HouseAd": a backdrop that takes every pointer (the game behind gets
// no clicks), the game's own house ad, a countdown, and a close button that appears when a
// rewarded video has earned its reward or an interstitial may be skipped.
//
// Children of the template, by name: "Countdown" (Text) and "Close" (Button, hidden at first).

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "sdk/platform/ad_network.h"

namespace Quarto::platform {

class HouseAdView : public AdScreenView {
 public:
  static constexpr const char* kTemplate = "QuartoFramework/HouseAd";

  // network: whose Close the button calls; must outlive the view (it owns it).
  explicit HouseAdView(AdNetwork& network) : network_(network) {}
  ~HouseAdView() override { Close(); }

  void Open(const AdPresentation& ad) override;
  void Update(const AdPresentation& ad) override;
  void Close() override;

  engine::SceneObject* Screen() const { return screen_.Get(); }

 private:
  AdNetwork& network_;
  engine::Ref<engine::SceneObject> screen_;
  engine::Ref<engine::SceneObject> close_;
};

}  // namespace Quarto::platform
