#pragma once
// TrophyPanel_texture: the fish tank's view on the tank page, a raw image showing the tank
// camera's render texture. It ties the tank to the page: shown, the tank's scene comes up
// (TrophyPanel.enable); hidden, it goes (disable); every frame between, the tank is framed in
// the view (update). A press on the view is a tap on the tank,
// at the press's point of the texture (TrophyPanel.TapAt); presses on the page's buttons
// and icons above it are theirs.
//
// Content: {"type": "TrophyPanel_texture"} on a RawImage under the TrophyPanel's page.

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector.h"
#include "engine/ui/pointer_events.h"

namespace menus {

class TrophyPanel;

class TrophyPanel_texture : public engine::Behaviour, public engine::ui::IPointerDownHandler {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnPointerDown(const engine::ui::PointerEvent& e) override;

 private:
  TrophyPanel* Tank() const;
  // The view's rectangle on screen: x, y (bottom left, pixels), width, height.
  engine::Vector4 ViewRect() const;
};

}  // namespace menus
