#include "engine/ui/selectable.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"

namespace engine::ui {

bool Selectable::IsInteractable() const { return interactable && GroupStateOf(GetObject()).interactable; }

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic.Reset(GetComponent<Graphic>());
}

// The tint follows the state once a frame, before layout reads the colours of the next.
void Selectable::LateUpdate() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  Color tint = !IsInteractable() ? colors.disabledColor
               : pressed_        ? colors.pressedColor
               : hovered_        ? colors.highlightedColor
                                 : colors.normalColor;
  g->SetTint(tint);
}

}  // namespace engine::ui
