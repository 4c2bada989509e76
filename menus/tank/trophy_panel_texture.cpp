#include "menus/tank/trophy_panel_texture.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "menus/tank/trophy_panel.h"

namespace menus {

TrophyPanel* TrophyPanel_texture::Tank() const { return GetObject().GetComponentInParent<TrophyPanel>(); }

void TrophyPanel_texture::OnEnable() {
  if (TrophyPanel* tank = Tank()) tank->enable();
}

void TrophyPanel_texture::OnDisable() {
  if (TrophyPanel* tank = Tank()) tank->disable();
}

engine::Vector4 TrophyPanel_texture::ViewRect() const {
  const auto* rect = GetComponent<engine::ui::RectTransform>();
  if (!rect) return {};
  const auto corners = rect->GetWorldCorners();  // [0] bottom left, [2] top right, screen pixels
  return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

void TrophyPanel_texture::Update() {
  if (TrophyPanel* tank = Tank()) tank->update(ViewRect());
}

void TrophyPanel_texture::OnPointerDown(const engine::ui::PointerEvent& e) {
  if (TrophyPanel* tank = Tank()) tank->TapAt(e.position, ViewRect());
}

ENGINE_REGISTER_COMPONENT(TrophyPanel_texture);

}  // namespace menus
