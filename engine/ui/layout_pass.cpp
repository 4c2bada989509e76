/*
 * Lays out one canvas and, when asked, builds its draw list in the same depth-first walk.
 * LayoutCanvas places the canvas and fills in the list's header, then Walker handles each active
 * object before its children, because a child is laid out in its parent's rectangle. Clip and
 * alpha are passed down by value, so a change reaches descendants but not siblings.
 */
#include "engine/ui/detail/layout_pass.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {

// The UI parts of one object, found in one pass over its components.
struct Parts {
  // Borrowed pointers, used only during the object's visit; null when it has no such part.
  RectTransform* rect = nullptr;
  Graphic* graphic = nullptr;
  CanvasGroup* group = nullptr;
  LayoutGroup* layout = nullptr;
  ContentSizeFitter* fitter = nullptr;
  bool mask = false;
};

enum class Kind : uint8_t { Other, Rect, Graphic, Group, Layout, Fitter, Mask };

Kind Classify(Component* c) {
  if (dynamic_cast<RectTransform*>(c)) return Kind::Rect;
  if (dynamic_cast<Graphic*>(c)) return Kind::Graphic;
  if (dynamic_cast<CanvasGroup*>(c)) return Kind::Group;
  if (dynamic_cast<LayoutGroup*>(c)) return Kind::Layout;
  if (dynamic_cast<ContentSizeFitter*>(c)) return Kind::Fitter;
  if (dynamic_cast<RectMask*>(c)) return Kind::Mask;
  return Kind::Other;
}

// What part a component plays, remembered per component type: dynamic_cast across shared
// libraries compares type names as strings, which for every component of every element
// every frame was most of the layout's cost.
Kind KindOf(Component* c) {
  // The map has no lock, so layout must run on one thread at a time.
  static std::unordered_map<const TypeInfo*, Kind> kinds;
  const TypeInfo* type = c->Type();
  // Components without type information are classified every time, since unrelated types would
  // share a null key.
  if (!type) return Classify(c);
  auto [it, added] = kinds.try_emplace(type, Kind::Other);
  if (added) it->second = Classify(c);
  return it->second;
}

Parts PartsOf(const SceneObject& o) {
  Parts p;
  for (const auto& c : o.Components()) {
    Component* comp = c.get();
    const Kind kind = KindOf(comp);
    if (kind == Kind::Other) continue;
    if (kind == Kind::Rect) {
      if (!p.rect) p.rect = static_cast<RectTransform*>(comp);
      continue;
    }
    if (kind == Kind::Graphic) {
      // The first graphic is kept even when disabled, and Visit checks that before drawing. The
      // parts below count only while enabled.
      if (!p.graphic) p.graphic = static_cast<Graphic*>(comp);
      continue;
    }
    if (!comp->Enabled()) continue;
    if (kind == Kind::Group && !p.group) p.group = static_cast<CanvasGroup*>(comp);
    if (kind == Kind::Layout && !p.layout) p.layout = static_cast<LayoutGroup*>(comp);
    if (kind == Kind::Fitter && !p.fitter) p.fitter = static_cast<ContentSizeFitter*>(comp);
    if (kind == Kind::Mask) p.mask = true;
  }
  return p;
}

Rect Intersect(const std::optional<Rect>& a, const Rect& b) {
  // No clip means unlimited, unlike an empty one: disjoint rectangles give a width or height of
  // zero, never a negative one.
  if (!a) return b;
  float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  float x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The canvas-space bounds of a local rectangle.
Rect CanvasBounds(const Matrix4& toCanvas, const Rect& r) {
  // All four corners are needed because the element may be rotated: a 2x2 square turned 45 degrees
  // is about 2.83 wide here.
  Vector3 a = toCanvas.MultiplyPoint({r.x, r.y, 0});
  Vector3 b = toCanvas.MultiplyPoint({r.x + r.width, r.y + r.height, 0});
  Vector3 c = toCanvas.MultiplyPoint({r.x, r.y + r.height, 0});
  Vector3 d = toCanvas.MultiplyPoint({r.x + r.width, r.y, 0});
  float x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
  float y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
  return {x0, y0, x1 - x0, y1 - y0};
}

class Walker {
 public:
  Walker(CanvasDrawList& list, const Matrix4& worldToCanvas, bool mesh)
      : list_(list), worldToCanvas_(worldToCanvas), mesh_(mesh) {}

  void Visit(SceneObject& o, const Rect* parentRect, std::optional<Rect> clip, float alpha) {
    if (!o.ActiveInHierarchy()) return;
    Parts parts = PartsOf(o);
    if (parts.rect) {
      // The fitter sets the size before the element is laid out in its parent's rectangle.
      if (parts.fitter) parts.fitter->Fit(*parts.rect);
      if (parentRect) parts.rect->LayoutIn(*parentRect);
    }
    Rect rect = parts.rect ? parts.rect->GetRect() : (parentRect ? *parentRect : Rect{});
    // Group alpha multiplies down the tree: 0.5 inside 0.5 gives 0.25, or 0.5 when the inner group
    // ignores its parents.
    if (parts.group)
      alpha = parts.group->ignoreParentGroups ? parts.group->alpha : alpha * parts.group->alpha;
    if (parts.layout && parts.rect) parts.layout->Arrange(*parts.rect);
    if (mesh_) {
      Matrix4 toCanvas = worldToCanvas_ * o.GetTransform().LocalToWorld();
      // Zero alpha skips only this graphic; the children are still visited, since a group among
      // them may ignore its parents.
      if (parts.graphic && parts.graphic->Enabled() && alpha > 0) {
        Color c = parts.graphic->color * parts.graphic->Tint();
        c.a *= alpha;
        builder_.Begin(list_, toCanvas, clip);
        parts.graphic->Build(builder_, c);
      }
      // Narrowed after the object's own graphic is built, so a mask clips its descendants and not
      // itself.
      if (parts.mask) clip = Intersect(clip, CanvasBounds(toCanvas, rect));
    }
    for (SceneObject* child : o.Children()) Visit(*child, &rect, clip, alpha);
  }

 private:
  CanvasDrawList& list_;
  Matrix4 worldToCanvas_;
  bool mesh_;
  MeshBuilder builder_;
};

}  // namespace

void LayoutCanvas(Canvas& canvas, CanvasDrawList& list, int screenWidth, int screenHeight, bool mesh) {
  // Comes first, as the matrices read below depend on where the canvas is.
  canvas.PlaceOnScreen(screenWidth, screenHeight);
  const Transform& t = canvas.GetTransform();
  list.Clear();
  list.canvas = &canvas;
  list.overlay = canvas.IsOverlay();
  list.camera = list.overlay ? nullptr : canvas.worldCamera.Get();
  list.sortingOrder = canvas.sortingOrder;
  list.canvasToWorld = t.LocalToWorld();
  // Without mesh the walker never uses the matrix, so its value does not matter, and the list gets
  // no geometry.
  Walker walker(list, mesh ? t.WorldToLocal() : Matrix4{}, mesh);
  walker.Visit(canvas.GetObject(), nullptr, std::nullopt, 1.0f);
}

}  // namespace engine::ui
