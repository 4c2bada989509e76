/*
 * Builds the ad view from its template once, in the constructor; after that only the canvas is
 * switched on and off. The canvas is the root that is shown, hidden and destroyed, while the strip
 * inside it is the rectangle that is placed and clicked. Without a template both references stay
 * null, SetShown does nothing and Shown answers false.
 */
#include "sdk/platform/house_ad_strip.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace Quarto::platform {

namespace {
void Place(engine::ui::RectTransform& rect, AdViewPosition position) {
  // Anchors and pivot share one point, so a zero offset lays the strip's own point on the
  // parent's: {0.5, 0} joins bottom centre to bottom centre. Any position but BottomCenter is
  // centred.
  const engine::Vector2 at =
      position == AdViewPosition::BottomCenter ? engine::Vector2{0.5f, 0} : engine::Vector2{0.5f, 0.5f};
  rect.SetAnchors(at, at);
  rect.SetPivot(at);
  rect.SetAnchoredPosition({0, 0});
}
}  // namespace

HouseAdStrip::HouseAdStrip(engine::World& world, AdFormat format, AdViewPosition position,
                           std::function<void()> onClick)
    : world_(world) {
  const char* path = format == AdFormat::MRec ? kMRecTemplate : kBannerTemplate;
  engine::SceneObject* canvas = world.Instantiate(path);
  if (!canvas) {
    engine::log::Error(std::string("ads: no ad view template (") + path + ")");
    return;
  }
  world.DontDestroyOnLoad(*canvas);
  canvas->SetActive(false);
  canvas_.Reset(canvas);
  strip_.Reset(canvas->FindDescendant("Strip"));
  // The canvas is already held, so it can still be shown and is still destroyed when the template
  // has no strip.
  if (!strip_) return;
  if (auto* rect = strip_->GetComponent<engine::ui::RectTransform>()) Place(*rect, position);
  if (auto* button = strip_->GetComponent<engine::ui::Button>())
    button->onClick.AddListener(std::move(onClick));
}

HouseAdStrip::~HouseAdStrip() {
  if (canvas_) world_.Destroy(canvas_.Get());
}

void HouseAdStrip::SetShown(bool shown) {
  if (canvas_) canvas_->SetActive(shown);
}

bool HouseAdStrip::Shown() const { return canvas_ && canvas_->ActiveSelf(); }

}  // namespace Quarto::platform
