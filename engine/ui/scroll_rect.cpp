/*
 * Scrolls a content rectangle inside a viewport by drag, glide, wheel or code. Each of these works
 * out a delta in the content's parent space and hands it to MoveContent, which applies it, pushes
 * the content back within its ends and reports a changed normalized position. Measuring is done in
 * the viewport's local space, so corrections found there pass through ToContentSpace before they
 * are applied. Update turns drag movement into velocity_ and plays the glide; LateUpdate clamps
 * again while no drag is on.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_point.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(ScrollRect);

namespace {

// Below this speed (units per second) a glide has stopped.
constexpr float kGlideStop = 1;
// Gaps smaller than this (units) are rounding, not a content out of place.
constexpr float kSlack = 0.001f;

// The shift along one axis that keeps [lo, hi] covering [viewLo, viewHi]; content shorter
// than the view is held at its low end (alignLow) or its high end.
float AxisCorrection(float lo, float hi, float viewLo, float viewHi, bool alignLow) {
  // Returned without the slack test, so short content is always pulled exactly to its edge.
  if (hi - lo <= viewHi - viewLo) return alignLow ? viewLo - lo : viewHi - hi;
  // Content 10..300 in a view 0..200 leaves a gap of 10 at the low end, so the shift is -10.
  if (lo > viewLo + kSlack) return viewLo - lo;
  if (hi < viewHi - kSlack) return viewHi - hi;
  return 0;
}

float AxisNormalized(float lo, float hi, float viewLo, float viewHi) {
  // Content -50..250 in a view 0..200 hides 100 units, 50 of them below the low end, which reads
  // 0.5. Content that fits would divide by zero or less, hence the early 0.
  const float hidden = (hi - lo) - (viewHi - viewLo);
  if (hidden <= kSlack) return 0;
  return std::clamp((viewLo - lo) / hidden, 0.0f, 1.0f);
}

}  // namespace

void ScrollRect::Describe(FieldList<ScrollRect>& f) {
  f.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

ScrollRect::Box ScrollRect::ViewBox() const {
  const RectTransform* view = View();
  const Rect r = view ? view->GetRect() : Rect{};
  return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

std::optional<ScrollRect::Box> ScrollRect::ContentBox() const {
  const RectTransform* view = View();
  const RectTransform* c = content.Get();
  if (!view || !c) return std::nullopt;
  const Matrix4 toView = view->GetTransform().WorldToLocal();
  // Starts inside out so that the first corner sets both min and max.
  Box box{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (Vector3 corner : c->GetWorldCorners()) {
    const Vector3 p = toView.MultiplyPoint(corner);
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
  }
  return box;
}

Vector2 ScrollRect::ToContentSpace(Vector2 viewDelta) const {
  const RectTransform* view = View();
  const SceneObject* parent = content.Get() ? content.Get()->GetObject().Parent() : nullptr;
  if (!view || !parent) return viewDelta;
  // Transformed as a vector, not a point: a move must not pick up either object's position.
  const Vector3 world = view->GetTransform().LocalToWorld().MultiplyVector({viewDelta.x, viewDelta.y, 0});
  const Vector3 local = parent->GetTransform().WorldToLocal().MultiplyVector(world);
  return {local.x, local.y};
}

Vector2 ScrollRect::ClampCorrection() const {
  std::optional<Box> c = ContentBox();
  if (!c || movementType == ScrollMovement::Unrestricted) return {};
  const Box v = ViewBox();
  // Short content is held left on x (low end) but at the top on y (high end). A disabled axis is
  // never corrected, even if it shows a gap.
  return {horizontal ? AxisCorrection(c->min.x, c->max.x, v.min.x, v.max.x, true) : 0,
          vertical ? AxisCorrection(c->min.y, c->max.y, v.min.y, v.max.y, false) : 0};
}

// The correction is measured after the move, because ClampCorrection reads the content's current
// corners. The returned flags let Update stop the glide on just the axis that hit an end.
std::pair<bool, bool> ScrollRect::MoveContent(Vector2 delta) {
  RectTransform* c = content.Get();
  if (!c) return {false, false};
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  c->SetAnchoredPosition(c->AnchoredPosition() + delta);
  const Vector2 fix = ClampCorrection();
  if (fix.x != 0 || fix.y != 0) c->SetAnchoredPosition(c->AnchoredPosition() + ToContentSpace(fix));
  ReportIfMoved();
  return {fix.x != 0, fix.y != 0};
}

void ScrollRect::ReportIfMoved() {
  const Vector2 now = NormalizedPosition();
  // The first call only records a baseline; later ones notify when the position differs by about a
  // millionth or more.
  if (reported_ && (*reported_ - now).SqrMagnitude() < 1e-12f) return;
  const bool first = !reported_;
  reported_ = now;
  if (!first) onValueChanged.Invoke(now);
}

Vector2 ScrollRect::NormalizedPosition() const {
  std::optional<Box> c = ContentBox();
  if (!c) return {};
  const Box v = ViewBox();
  return {AxisNormalized(c->min.x, c->max.x, v.min.x, v.max.x),
          AxisNormalized(c->min.y, c->max.y, v.min.y, v.max.y)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  std::optional<Box> c = ContentBox();
  if (!c) return;
  const Box v = ViewBox();
  auto shift = [](float n, float lo, float hi, float viewLo, float viewHi) {
    const float hidden = (hi - lo) - (viewHi - viewLo);
    if (hidden <= 0) return 0.0f;
    // The inverse of AxisNormalized: with 100 units hidden, a view starting at 0 and n = 0.25, the
    // low edge belongs at -25; from -50 that is a shift of 25.
    return (viewLo - std::clamp(n, 0.0f, 1.0f) * hidden) - lo;
  };
  velocity_ = {};
  MoveContent(ToContentSpace({shift(position.x, c->min.x, c->max.x, v.min.x, v.max.x),
                              shift(position.y, c->min.y, c->max.y, v.min.y, v.max.y)}));
}

void ScrollRect::Update() {
  RectTransform* c = content.Get();
  if (!c) return;
  // Sets the baseline before any glide step, so that step already counts as a change.
  if (!reported_) reported_ = NormalizedPosition();
  const float dt = time::UnscaledDelta();
  const Vector2 now = c->AnchoredPosition();
  if (dragging_) {
    // The drag moved the content since the last frame: that is the speed a release keeps.
    if (hasPrevious_ && dt > 0) velocity_ = (now - previousContent_) * (1 / dt);
  } else if (inertia && velocity_.SqrMagnitude() > kGlideStop * kGlideStop) {
    // Raising the rate to dt makes the decay independent of frame rate: at 0.135, half a second
    // leaves about 0.37 of the speed.
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
    auto [stoppedX, stoppedY] = MoveContent(velocity_ * dt);
    if (stoppedX) velocity_.x = 0;
    if (stoppedY) velocity_.y = 0;
  } else {
    velocity_ = {};
  }
  previousContent_ = c->AnchoredPosition();
  hasPrevious_ = true;
}

void ScrollRect::LateUpdate() {
  // After this frame's layout: content that changed size is kept within its ends.
  if (!dragging_ && content.Get()) MoveContent({});
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
  const RectTransform* view = View();
  if (!view || !content.Get() || e.button != 0) return;
  // Without a point on the viewport's plane the drag never starts, and OnDrag ignores the events
  // that follow.
  std::optional<Vector2> at = ScreenPointToLocalPoint(*view, e.position, e.pressEventCamera);
  if (!at) return;
  dragging_ = true;
  velocity_ = {};
  dragStartPointer_ = *at;
  dragStartContent_ = content.Get()->AnchoredPosition();
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  const RectTransform* view = View();
  RectTransform* c = content.Get();
  if (!dragging_ || !view || !c) return;
  std::optional<Vector2> at = ScreenPointToLocalPoint(*view, e.position, e.pressEventCamera);
  if (!at) return;
  // Measured from the start of the drag, not the last event, so movement lost to the clamp does
  // not add up: pull 50 units past an end and the content moves again only once the pointer has
  // come back those 50.
  const Vector2 target = dragStartContent_ + ToContentSpace(*at - dragStartPointer_);
  MoveContent(target - c->AnchoredPosition());
}

void ScrollRect::OnEndDrag(const PointerEvent& e) {
  dragging_ = false;
  if (!inertia) velocity_ = {};
}

void ScrollRect::OnScroll(const PointerEvent& e) {
  Vector2 notches = e.scrollDelta;
  // A wheel over a list that only scrolls sideways moves it sideways.
  if (horizontal && !vertical && std::abs(notches.x) < std::abs(notches.y)) notches = {-notches.y, 0};
  velocity_ = {};
  // A notch of y = 1 at sensitivity 40 moves the content down 40. On a sideways list it has become
  // x = -1 above, which moves the content right 40.
  MoveContent(ToContentSpace({-notches.x * scrollSensitivity, -notches.y * scrollSensitivity}));
}

}  // namespace engine::ui
