/*
 * Keeps at most one ad screen: Open builds it and fills it through Update, which writes the
 * countdown and reveals the close button. That button does not remove the screen itself but calls
 * the network's Close. If the template cannot be made, screen_ stays null and Update returns at
 * once.
 */
#include "sdk/platform/house_ad_view.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Quarto::platform {

void HouseAdView::Open(const AdPresentation& ad) {
  // Destroys an earlier ad's screen first; otherwise it would stay in the world once screen_
  // points to the new one.
  Close();
  engine::World& world = engine::World::Current();
  engine::SceneObject* screen = world.Instantiate(kTemplate);
  if (!screen) {
    engine::log::Error(std::string("ads: no house ad screen (") + kTemplate + ")");
    return;
  }
  world.DontDestroyOnLoad(*screen);
  screen_.Reset(screen);
  close_.Reset(screen->FindDescendant("Close"));
  if (close_) {
    close_->SetActive(false);
    if (auto* button = close_->GetComponent<engine::ui::Button>()) {
      AdNetwork* network = &network_;
      button->onClick.AddListener([network] { network->Close(); });
    }
  }
  Update(ad);
}

void HouseAdView::Update(const AdPresentation& ad) {
  if (!screen_) return;
  if (engine::SceneObject* countdown = screen_->FindDescendant("Countdown"))
    if (auto* text = countdown->GetComponent<engine::ui::Text>()) {
      // Seconds are rounded up, so 4.2 left reads 5 and 0 appears only when no time is left.
      if (ad.closeButtonShown)
        text->SetText(ad.format == AdFormat::Rewarded ? "Reward earned" : "");
      else
        text->SetText(std::to_string(static_cast<int>(std::ceil(ad.remainingSeconds))));
    }
  // Only ever reveals the button; it is hidden again by Open, on a new screen.
  if (close_ && ad.closeButtonShown && !close_->ActiveSelf()) close_->SetActive(true);
}

void HouseAdView::Close() {
  if (screen_) engine::World::Current().Destroy(screen_.Get());
  screen_.Reset();
  close_.Reset();
}

}  // namespace Quarto::platform
