#pragma once
// Dropdown: one choice among options. The caption shows the chosen option; a click opens
// the option list (the template object, shown with one copy of its item per option) and a
// click on an item chooses it and closes the list.
//
// Setting the value to a different option calls the onValueChanged listeners (the settings
// page relies on this when it selects the saved language); SetValueWithoutNotify does not.
// Values are clamped to the options.
//
// Content: {"type": "Dropdown", "options": [{"text": "English"}, ...], "value": 0,
//           "captionText": {"ref": "Label"}, "template": {"ref": "Template"},
//           "item": {"ref": "Template/Viewport/Content/Item"},
//           "onValueChangedCalls": [{"target": ..., "component": ..., "method": ...}]}
// The item's first Text shows the option; the template starts hidden. Content calls get the
// chosen index (see method_call.h).

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/method_call.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_signal.h"

namespace engine::ui {

class Text;
class Image;

struct OptionData {
  std::string text;
  std::shared_ptr<Sprite> image;
  static void Describe(RecordFields<OptionData>& f) {
    f.Field("text", &OptionData::text).Field("image", &OptionData::image);
  }
};

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  std::vector<OptionData> options;
  Ref<Text> captionText;
  Ref<Image> captionImage;
  Ref<SceneObject> listTemplate;
  Ref<SceneObject> item;
  Signal<int> onValueChanged{this, "onValueChanged"};
  std::vector<MethodCall> onValueChangedCalls;

  static void Describe(FieldList<Dropdown>& f);

  int Value() const { return value_; }
  void SetValue(int v);
  void SetValueWithoutNotify(int v);
  // Shows the chosen option in the caption (after options changed).
  void RefreshShownValue();
  void Show();
  void Hide();
  bool IsShown() const;

  void Awake() override;
  void OnPointerClick(const PointerEvent& e) override;

 private:
  int value_ = 0;
  std::vector<Ref<SceneObject>> shownItems_;
};

}  // namespace engine::ui
