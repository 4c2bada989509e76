#pragma once
// Slider: a value between minValue and maxValue shown by a fill rectangle and a handle, set
// by pressing or dragging along it, or by code. Usable as a plain display bar (bullets left,
// power) with interactable off.
//
// Setting the value clamps it (and rounds it with wholeNumbers); a change calls the
// onValueChanged listeners, SetValueWithoutNotify does not.
//
// Content: {"type": "Slider", "fillRect": {"ref": "Fill Area/Fill"}, "handleRect":
//           {"ref": "Handle Slide Area/Handle"}, "direction": 0, "minValue": 0,
//           "maxValue": 1, "wholeNumbers": false, "value": 0.5,
//           "onValueChangedCalls": [{"target": ..., "component": ..., "method": ...}]}
// (content calls get the value; see method_call.h).

#include <vector>

#include "engine/ui/method_call.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_signal.h"

namespace engine::ui {

class RectTransform;

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable, public IDragHandler {
 public:
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Signal<float> onValueChanged{this, "onValueChanged"};
  std::vector<MethodCall> onValueChangedCalls;

  static void Describe(FieldList<Slider>& f);

  float Value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // 0..1 between minValue and maxValue.
  float NormalizedValue() const;
  void SetNormalizedValue(float n);

  void Awake() override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

 private:
  float Clamped(float v) const;
  void ShowValue();
  void SetFromPointer(const PointerEvent& e);
  float value_ = 0;
};

}  // namespace engine::ui
