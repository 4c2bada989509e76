#include "engine/ui/graphic.h"

#include "engine/core/scene_object.h"
#include "engine/ui/detail/cached_cast.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

RectTransform* Graphic::GetRectTransform() const { return detail::CachedFind<RectTransform>(GetObject()); }

bool Graphic::HitTest(Vector2 local) const {
  const RectTransform* rect = GetRectTransform();
  return rect && rect->GetRect().Contains(local);
}

}  // namespace engine::ui
