/*
 * Keeps the anchored layout values and the Transform's local x, y in step in both directions.
 * Apply computes the local position from the last parent rectangle and records what it wrote; a
 * local position that later differs from that record is taken as an outside write and converted
 * back by AdoptTransformWrite. Setters that leave the position alone must therefore adopt before
 * they apply, or Apply would overwrite the outside write.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/scene_object.h"

namespace engine::ui {

void RectTransform::Describe(FieldList<RectTransform>& f) {
  f.Field("anchorMin", &RectTransform::anchorMin_).Field("anchorMax", &RectTransform::anchorMax_);
  f.Field("anchoredPosition", &RectTransform::anchoredPosition_)
      .Field("sizeDelta", &RectTransform::sizeDelta_);
  f.Field("pivot", &RectTransform::pivot_);
}
ENGINE_REGISTER_COMPONENT(RectTransform);

namespace {
Vector2 LocalXY(const Transform& t) { return {t.LocalPosition().x, t.LocalPosition().y}; }
}  // namespace

Vector2 RectTransform::AnchoredPosition() const {
  Vector2 local = LocalXY(GetTransform());
  // Reports an outside write before it has been adopted, without changing any state.
  if (writtenValid_ && !(local == written_)) return local - reference_;
  return anchoredPosition_;
}

Vector3 RectTransform::AnchoredPosition3D() const {
  Vector2 p = AnchoredPosition();
  return {p.x, p.y, GetTransform().LocalPosition().z};
}

Vector2 RectTransform::OffsetMin() const {
  Vector2 p = AnchoredPosition();
  return {p.x - sizeDelta_.x * pivot_.x, p.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::OffsetMax() const {
  Vector2 p = AnchoredPosition();
  return {p.x + sizeDelta_.x * (1 - pivot_.x), p.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  AdoptTransformWrite();
  anchorMin_ = min;
  anchorMax_ = max;
  Apply();
}

void RectTransform::SetPivot(Vector2 v) {
  AdoptTransformWrite();
  pivot_ = v;
  Apply();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  AdoptTransformWrite();
  sizeDelta_ = v;
  Apply();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  // No adoption is needed, since both coordinates are replaced anyway.
  anchoredPosition_ = v;
  Apply();
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
  Vector3 local = GetTransform().LocalPosition();
  if (local.z != v.z) GetTransform().SetLocalPosition({local.x, local.y, v.z});
  SetAnchoredPosition({v.x, v.y});
}

// Derives the size from the fixed upper-right corner, then places the pivot inside it. With pivot
// 0.5, size 100 and position 0, the x offsets are -50 and 50; setting the minimum to -30 gives
// size 80 and position 10, so the maximum stays 50.
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 max = OffsetMax();
  sizeDelta_ = max - v;
  SetAnchoredPosition({v.x + sizeDelta_.x * pivot_.x, v.y + sizeDelta_.y * pivot_.y});
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 min = OffsetMin();
  sizeDelta_ = v - min;
  SetAnchoredPosition({min.x + sizeDelta_.x * pivot_.x, min.y + sizeDelta_.y * pivot_.y});
}

// Subtracts the part of the size that comes from the anchors. In a parent 400 wide with anchors 0
// to 1, a size of 300 stores a delta of -100, which GetRect adds back to 400. Before any layout
// the parent counts as 0, so the delta is the size itself.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  float parent = axis == 0 ? parentRect_.width : parentRect_.height;
  if (!hasParentRect_) parent = 0;
  Vector2 d = sizeDelta_;
  if (axis == 0)
    d.x = size - parent * (anchorMax_.x - anchorMin_.x);
  else
    d.y = size - parent * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(d);
}

Rect RectTransform::GetRect() const {
  float w = sizeDelta_.x, h = sizeDelta_.y;
  if (hasParentRect_) {
    w += parentRect_.width * (anchorMax_.x - anchorMin_.x);
    h += parentRect_.height * (anchorMax_.y - anchorMin_.y);
  }
  return {-pivot_.x * w, -pivot_.y * h, w, h};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  Rect r = GetRect();
  const Transform& t = GetTransform();
  return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.y + r.height, 0}),
          t.TransformPoint({r.x + r.width, r.y + r.height, 0}), t.TransformPoint({r.x + r.width, r.y, 0})};
}

RectTransform* RectTransform::ParentRect() const {
  SceneObject* parent = GetObject().Parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::LayoutIn(const Rect& parentRect) {
  AdoptTransformWrite();
  parentRect_ = parentRect;
  hasParentRect_ = true;
  Apply();
}

void RectTransform::LayoutAsRoot() {
  // Without a parent rectangle Apply does nothing, so setters on a root only store values and its
  // Transform is not moved; clearing the record stops its placement being taken for an outside
  // write.
  hasParentRect_ = false;
  writtenValid_ = false;
}

void RectTransform::AdoptTransformWrite() {
  if (!writtenValid_) return;
  Vector2 local = LocalXY(GetTransform());
  if (local == written_) return;
  // With the reference at 100 and 120 last written, an outside write of 150 becomes an anchored
  // position of 50.
  anchoredPosition_ = local - reference_;
  written_ = local;
}

void RectTransform::Apply() {
  if (!hasParentRect_) return;
  const Rect& p = parentRect_;
  Vector2 lo{p.x + anchorMin_.x * p.width, p.y + anchorMin_.y * p.height};
  Vector2 hi{p.x + anchorMax_.x * p.width, p.y + anchorMax_.y * p.height};
  // For a parent from -200 to 200, anchors 0.5 to 1 span 0 to 200 and a pivot of 0.5 puts the
  // reference at 100; an anchored position of 20 then gives local x 120.
  reference_ = {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
  Vector2 target = reference_ + anchoredPosition_;
  Transform& t = GetTransform();
  Vector3 local = t.LocalPosition();
  // The Transform is written only when x or y changes, and its z is kept.
  if (local.x != target.x || local.y != target.y) t.SetLocalPosition({target.x, target.y, local.z});
  written_ = target;
  writtenValid_ = true;
}

}  // namespace engine::ui
