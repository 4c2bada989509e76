#pragma once
// RectTransform: the rectangle of a UI element inside its parent's rectangle, which drives
// the element's Transform.
//
// Units are canvas units (reference pixels: a 1080x1920 portrait reference makes a full
// screen 1080 wide or 1920 tall, see CanvasScaler). The anchors are fractions of the parent's
// rectangle (0,0 bottom left, 1,1 top right); the pivot is a fraction of the element's own
// rectangle. anchoredPosition is where the pivot sits relative to the anchors' reference
// point (the anchors' rectangle at the pivot fraction); sizeDelta is how much larger the
// element is than the anchors' rectangle (its size when both anchors are the same point).
//
// The UI system lays every canvas out once a frame (Phase::Layout, before LateUpdate) and
// writes the local x, y of the object's Transform; the local z, rotation and scale are the
// Transform's own. A game write to the Transform's local position is adopted: the anchored
// position follows it. Setters apply at once to the Transform when the parent's rectangle is
// known from the last layout, so world positions read right after a write are current.
//
// Content: {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
//           "anchoredPosition": [0, 0], "sizeDelta": [0, 0], "pivot": [0.5, 0.5]}

#include <array>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector.h"
#include "engine/render/rect.h"

namespace engine::ui {

class RectTransform : public Component {
 public:
  static void Describe(FieldList<RectTransform>& f);

  Vector2 AnchorMin() const { return anchorMin_; }
  Vector2 AnchorMax() const { return anchorMax_; }
  Vector2 Pivot() const { return pivot_; }
  Vector2 SizeDelta() const { return sizeDelta_; }
  Vector2 AnchoredPosition() const;
  // x, y as anchoredPosition, z the Transform's local z.
  Vector3 AnchoredPosition3D() const;
  // The lower-left and upper-right corners relative to the anchors (Unity's offsets).
  Vector2 OffsetMin() const;
  Vector2 OffsetMax() const;

  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetAnchoredPosition3D(Vector3 v);
  // Keep the other corner where it is.
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Sets the size along one axis (0 = x, 1 = y) keeping the anchors, like Unity's
  // SetSizeWithCurrentAnchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The rectangle in local space (x, y of its bottom-left corner relative to the pivot),
  // as of the last layout or setter.
  Rect GetRect() const;
  Vector2 Size() const { return {GetRect().width, GetRect().height}; }
  // World positions of the corners: bottom left, top left, top right, bottom right.
  std::array<Vector3, 4> GetWorldCorners() const;
  // The nearest RectTransform among the parents; null at a canvas root.
  RectTransform* ParentRect() const;

  // ---- for the layout pass ----
  // Computes the rectangle from the parent's rectangle and writes the Transform.
  void LayoutIn(const Rect& parentRect);
  // A root of a canvas: its size is sizeDelta, and its Transform is placed by its owner.
  void LayoutAsRoot();

 private:
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100, 100};
  Vector2 pivot_{0.5f, 0.5f};

  // What the last layout knew, to apply setters at once and to notice game writes.
  Rect parentRect_{};
  bool hasParentRect_ = false;
  Vector2 reference_{};  // the anchors' reference point in the parent's space
  Vector2 written_{};    // the local x, y last written to the Transform
  bool writtenValid_ = false;

  void AdoptTransformWrite();
  void Apply();
};

}  // namespace engine::ui
