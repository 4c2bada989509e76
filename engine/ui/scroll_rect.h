#pragma once
// ScrollRect: a viewport through which a larger content element is dragged, flung and
// wheeled (shop lists, the weapon gallery, settings pages).
//
// Set-up: the content is a child of the viewport (directly, or through objects that neither
// turn nor scale it); the viewport is usually masked (RectMask) and the ScrollRect needs a
// raycast target under the pointer (an Image on the viewport, transparent if need be) to get
// the drag. Buttons inside the content still click; a press that moves dragThreshold pixels
// becomes a drag of the list instead.
//
// Movement: dragging moves the content with the pointer along the enabled axes. It is
// clamped: the content never leaves a gap at either end of the viewport; content smaller
// than the viewport sits at its top (vertical) or left (horizontal) edge. After release it
// glides on with the release speed, which decelerationRate is the share of left after one
// second (0.135: mostly gone in a second), and stops at an end. The wheel scrolls by
// scrollSensitivity canvas units a notch: away from the user shows what lies above (or, for
// a horizontal-only rect, to the left). Motion runs in real time (not slowed by the time
// scale).
//
// Position: normalizedPosition per axis, 0 at the left or bottom end, 1 at the right or top
// end; an axis whose content fits in the viewport reads 0. onValueChanged gets the new
// normalized position whenever the content moves.
//
// Content: {"type": "ScrollRect", "content": {"ref": "Viewport/Content"}, "viewport":
// {"ref": "Viewport"}, "horizontal": false, "vertical": true, "movementType": 2,
// "inertia": true, "decelerationRate": 0.135, "scrollSensitivity": 40}
// ("movementType" 0 is unrestricted; any other value clamps.)

#include <optional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/render/rect.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_signal.h"

namespace engine::ui {

class RectTransform;

enum class ScrollMovement { Unrestricted = 0, Clamped = 2 };

class ScrollRect : public Behaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // null: this element's own rectangle
  bool horizontal = true;
  bool vertical = true;
  ScrollMovement movementType = ScrollMovement::Clamped;
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the glide's speed left after one second
  float scrollSensitivity = 40;     // canvas units per wheel notch
  Signal<Vector2> onValueChanged{this, "onValueChanged"};

  static void Describe(FieldList<ScrollRect>& f);

  Vector2 NormalizedPosition() const;
  // Moves the content there (each axis clamped to 0..1) and stops any glide.
  void SetNormalizedPosition(Vector2 position);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }

  // The glide's speed, canvas units per second in the content's parent space.
  Vector2 Velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }

  void Update() override;
  void LateUpdate() override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnScroll(const PointerEvent& e) override;

 private:
  struct Box {
    Vector2 min, max;
  };
  RectTransform* View() const;
  // Both in the viewport's local space; empty without content or viewport.
  std::optional<Box> ContentBox() const;
  Box ViewBox() const;
  // A move in the viewport's space, turned into the content's parent space.
  Vector2 ToContentSpace(Vector2 viewDelta) const;
  // Moves the content by delta (content parent space, masked to the enabled axes), then
  // clamps it; returns the axes the clamp had to push back.
  std::pair<bool, bool> MoveContent(Vector2 delta);
  // The move (viewport space) that puts the content back within its ends.
  Vector2 ClampCorrection() const;
  void ReportIfMoved();

  bool dragging_ = false;
  Vector2 dragStartPointer_{};  // viewport space
  Vector2 dragStartContent_{};  // anchored position
  Vector2 velocity_{};
  Vector2 previousContent_{};
  bool hasPrevious_ = false;
  std::optional<Vector2> reported_;
};

}  // namespace engine::ui
