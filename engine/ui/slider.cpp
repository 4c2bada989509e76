/*
 * Keeps a number within a range and shows it by moving the anchors of a fill and a handle. Pointer
 * input becomes a 0..1 fraction, then a value, and ends in SetValue, which notifies only on a real
 * change. Every write here goes through SetValueWithoutNotify, so the stored value and the picture
 * stay in step.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/math/mathf.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_point.h"

namespace engine::ui {

void Slider::Describe(FieldList<Slider>& f) {
  DescribeSelectable(f);
  f.Field("fillRect", &Slider::fillRect).Field("handleRect", &Slider::handleRect);
  f.Field("direction", &Slider::direction)
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue);
  f.Field("wholeNumbers", &Slider::wholeNumbers).Field("value", &Slider::value_);
  f.Field("onValueChangedCalls", &Slider::onValueChangedCalls);
}
ENGINE_REGISTER_COMPONENT(Slider);

float Slider::Clamped(float v) const {
  // Sorted because minValue may be the larger one, which std::clamp does not accept.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  float old = value_;
  SetValueWithoutNotify(v);
  // Compared after clamping, so dragging on past an end notifies nobody.
  if (value_ == old) return;
  onValueChanged.Invoke(value_);
  CallAllWithNumber(onValueChangedCalls, value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamped(v);
  ShowValue();
}

float Slider::NormalizedValue() const {
  if (mathf::Approximately(minValue, maxValue)) return 0;
  return mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::SetNormalizedValue(float n) {
  // Runs from minValue to maxValue even when they are reversed: 0.25 of 10..0 gives 7.5.
  SetValue(mathf::LerpUnclamped(minValue, maxValue, mathf::Clamp01(n)));
}

void Slider::Awake() {
  Selectable::Awake();
  // The described field is the raw value_, so it is clamped and drawn here, without calling
  // listeners.
  SetValueWithoutNotify(value_);
}

void Slider::ShowValue() {
  float n = NormalizedValue();
  bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
  if (RectTransform* fill = fillRect.Get()) {
    Vector2 lo{0, 0}, hi{1, 1};
    // Only one edge of the fill moves. At n = 0.3, left to right sets hi.x to 0.3, while right to
    // left sets lo.x to 0.7.
    float& end = axis == 0 ? (reverse ? lo.x : hi.x) : (reverse ? lo.y : hi.y);
    end = reverse ? 1 - n : n;
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handleRect.Get()) {
    float at = reverse ? 1 - n : n;
    // Both anchors coincide along the slider's axis and span the full area across it.
    handle->SetAnchors(axis == 0 ? Vector2{at, 0} : Vector2{0, at},
                       axis == 0 ? Vector2{at, 1} : Vector2{1, at});
  }
}

void Slider::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  SetFromPointer(e);
}

void Slider::OnDrag(const PointerEvent& e) { SetFromPointer(e); }

void Slider::SetFromPointer(const PointerEvent& e) {
  if (!IsInteractable()) return;
  // Measured along the area the handle (or fill) moves in.
  RectTransform* area = handleRect ? handleRect->ParentRect() : fillRect ? fillRect->ParentRect() : nullptr;
  if (!area) area = GetComponent<RectTransform>();
  if (!area) return;
  auto local = ScreenPointToLocalPoint(*area, e.position, e.pressEventCamera);
  if (!local) return;
  Rect r = area->GetRect();
  bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  // The rectangle's low edge is subtracted because local coordinates start at the pivot: in an
  // area from -100, 200 wide, x = 50 gives 0.75. The floor on the size avoids dividing by zero,
  // and SetNormalizedValue clamps pointers beyond the ends.
  float n =
      horizontal ? (local->x - r.x) / std::max(r.width, 1e-3f) : (local->y - r.y) / std::max(r.height, 1e-3f);
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) n = 1 - n;
  SetNormalizedValue(n);
}

}  // namespace engine::ui
