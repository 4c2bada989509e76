#pragma once
// InputField: a line of text the player types. Pressing it selects it and starts editing;
// typed text (PointerRouter::TypeText, fed by the input layer's text events) is appended,
// Backspace removes the last character, Enter or Escape or selecting something else ends the
// edit. Each change calls onValueChanged; the end of an edit calls onEndEdit. SetText
// notifies, SetTextWithoutNotify does not (used to show a saved name).
//
// The text shows in textComponent (with a caret while editing); the placeholder shows while
// the text is empty. characterLimit 0 is unlimited; line breaks are not accepted.
//
// Content: {"type": "InputField", "textComponent": {"ref": "Text"}, "placeholder":
//           {"ref": "Placeholder"}, "characterLimit": 12, "text": "",
//           "onValueChangedCalls": [...], "onEndEditCalls": [...]}
// (content calls get the text; see method_call.h).

#include <string>
#include <string_view>

#include "engine/ui/method_call.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_signal.h"

namespace engine::ui {

class Text;

class InputField : public Selectable, public ITextInputHandler {
 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  int characterLimit = 0;
  Signal<const std::string&> onValueChanged{this, "onValueChanged"};
  Signal<const std::string&> onEndEdit{this, "onEndEdit"};
  std::vector<MethodCall> onValueChangedCalls;
  std::vector<MethodCall> onEndEditCalls;

  static void Describe(FieldList<InputField>& f);

  const std::string& text() const { return text_; }
  void SetText(std::string value);
  void SetTextWithoutNotify(std::string value);
  bool IsFocused() const { return focused_; }

  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(std::string_view utf8) override;
  void OnEditKey(EditKey key) override;
  void LateUpdate() override;

 private:
  void EndEdit();
  std::string text_;
  bool focused_ = false;
};

}  // namespace engine::ui
