/*
 * Ties a graphic to the RectTransform on its own object, whose rectangle decides hits; without
 * one, nothing is hit.
 */
#include "engine/ui/graphic.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

RectTransform* Graphic::GetRectTransform() const { return GetObject().GetComponent<RectTransform>(); }

bool Graphic::HitTest(Vector2 local) const {
  const RectTransform* rect = GetRectTransform();
  return rect && rect->GetRect().Contains(local);
}

}  // namespace engine::ui
