/*
 * Collects the graphics under a screen point by walking a canvas depth first, parents before
 * children and siblings in child order. The walk carries two things down: whether canvas groups
 * let raycasts through, passed by value so that siblings do not affect each other, and a stack of
 * the masks above the current element.
 */
#include "engine/ui/detail/raycaster.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_point.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

namespace {

struct HitWalk {
  Canvas& canvas;
  Vector2 screen;
  const render::Camera* camera;
  std::vector<const RectTransform*> masks;
  std::vector<RaycastHit>& out;

  // Nested masks intersect: the point must lie in every one, and an empty stack accepts it.
  bool InsideMasks() const {
    for (const RectTransform* m : masks)
      if (!RectangleContainsScreenPoint(*m, screen, camera)) return false;
    return true;
  }

  void Visit(SceneObject& o, bool blocks) {
    if (!o.ActiveInHierarchy()) return;
    // An element scaled to nothing (a closed panel) has no area, and nor has anything under it.
    const Vector3 scale = o.GetTransform().LocalScale();
    if (scale.x == 0 || scale.y == 0) return;
    const RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;
    bool mask = false;
    for (const auto& c : o.Components()) {
      Component* comp = c.get();
      if (!rect && (rect = ComponentCast<RectTransform>(comp))) continue;
      if (!graphic && (graphic = ComponentCast<Graphic>(comp))) continue;
      if (!comp->Enabled()) continue;
      // With ignoreParentGroups a group replaces the inherited state, so it can turn hits back on
      // beneath a group that blocks none; otherwise both must allow them.
      if (auto* group = ComponentCast<CanvasGroup>(comp))
        blocks = group->ignoreParentGroups ? group->blocksRaycasts : blocks && group->blocksRaycasts;
      else if (ComponentCast<RectMask>(comp))
        mask = true;
    }
    if (graphic && graphic->Enabled() && graphic->raycastTarget && blocks && rect) {
      auto local = ScreenPointToLocalPoint(*rect, screen, camera);
      if (local && graphic->HitTest(*local) && InsideMasks()) out.push_back({graphic, &canvas});
    }
    // Pushed after the element's own test, so a mask clips its descendants but not its own
    // graphic, and popped before the walk returns to siblings.
    if (mask && rect) masks.push_back(rect);
    for (SceneObject* child : o.Children()) Visit(*child, blocks);
    if (mask && rect) masks.pop_back();
  }
};

}  // namespace

void CollectHits(Canvas& canvas, Vector2 screen, std::vector<RaycastHit>& out) {
  HitWalk walk{canvas, screen, canvas.IsOverlay() ? nullptr : canvas.worldCamera.Get(), {}, out};
  walk.Visit(canvas.GetObject(), true);
}

}  // namespace engine::ui
