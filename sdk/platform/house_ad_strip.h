#pragma once
// HouseAdStrip: a banner or medium-rectangle view of the simulated network, drawn with the
// engine's UI in the house ad's look (its dark backdrop, the game's title in gold, the
// tagline, an "Ad" badge). The templates "QuartoFramework/HouseBanner" and
// "QuartoFramework/HouseMRec" hold the look and the size, in the units of the game's own
// screens (the 1080 x 1920 reference), so the views scale with them: a banner 960 x 150, across
// the bottom as a phone's is, and an MRec at its nominal 300 x 250, which fits the success
// screen's gap between its stars and its buttons, so those stay in reach. The requested
// position places the strip: a banner flush with the bottom centre of the screen, an MRec in
// the centre. Only the strip takes the pointer, and a click on it is the ad's click. Made
// hidden; kept across scene loads; destroyed with this object.

#include <functional>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "sdk/platform/ad_network.h"

namespace Quarto::platform {

class HouseAdStrip {
 public:
  static constexpr const char* kBannerTemplate = "QuartoFramework/HouseBanner";
  static constexpr const char* kMRecTemplate = "QuartoFramework/HouseMRec";

  // format: Banner or MRec. onClick runs when the player clicks the strip.
  HouseAdStrip(engine::World& world, AdFormat format, AdViewPosition position, std::function<void()> onClick);
  ~HouseAdStrip();
  HouseAdStrip(const HouseAdStrip&) = delete;
  HouseAdStrip& operator=(const HouseAdStrip&) = delete;

  void SetShown(bool shown);
  bool Shown() const;
  // The strip's element (the drawn rectangle); null when the template could not be made.
  engine::SceneObject* Strip() const { return strip_.Get(); }

 private:
  engine::World& world_;
  engine::Ref<engine::SceneObject> canvas_;
  engine::Ref<engine::SceneObject> strip_;
};

}  // namespace Quarto::platform
