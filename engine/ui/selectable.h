#pragma once
// Selectable: the base of the widgets the player presses (Button, Toggle, Slider, Dropdown,
// InputField). It tints its target graphic by state (normal, highlighted under the pointer,
// pressed, disabled) and can be selected.
//
// A selectable is usable when it is interactable and every canvas group above it allows
// interaction; a press on an unusable one does nothing (it still blocks what lies beneath).
//
// Content: "interactable": true, "targetGraphic": {"ref": "."}, "colors": {"normalColor":
// [1,1,1,1], "highlightedColor": [...], "pressedColor": [...], "disabledColor": [...]}

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  static void Describe(RecordFields<ColorBlock>& f) {
    f.Field("normalColor", &ColorBlock::normalColor).Field("highlightedColor", &ColorBlock::highlightedColor);
    f.Field("pressedColor", &ColorBlock::pressedColor).Field("disabledColor", &ColorBlock::disabledColor);
  }
};

class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // default: the Graphic on this object
  ColorBlock colors;

  bool IsInteractable() const;
  void SetInteractable(bool value) { interactable = value; }
  bool IsPressed() const { return pressed_; }
  bool IsHighlighted() const { return hovered_; }

  void Awake() override;
  void LateUpdate() override;
  void OnPointerEnter(const PointerEvent& e) override { hovered_ = true; }
  void OnPointerExit(const PointerEvent& e) override { hovered_ = false; }
  void OnPointerDown(const PointerEvent& e) override { pressed_ = IsInteractable(); }
  void OnPointerUp(const PointerEvent& e) override { pressed_ = false; }

 protected:
  template <class C>
  static void DescribeSelectable(FieldList<C>& f) {
    f.Field("interactable", static_cast<bool C::*>(&Selectable::interactable));
    f.Field("targetGraphic", static_cast<Ref<Graphic> C::*>(&Selectable::targetGraphic));
    f.Field("colors", static_cast<ColorBlock C::*>(&Selectable::colors));
  }

 private:
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace engine::ui
