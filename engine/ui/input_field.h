#pragma once
// InputField: a line of text the player types. Pressing it selects it and starts editing;
// while it edits, the window's text entry is on (InputSystem::SetTextEntry) and what the
// player types, pastes or commits through an input method goes in at the caret. Backspace and
// Delete remove the character before and after the caret, Left, Right, Home and End move it;
// Enter or Escape or selecting something else ends the edit. An input method's composition
// shows at the caret until it is committed. Each change calls onValueChanged; the end of an
// edit calls onEndEdit. SetText notifies, SetTextWithoutNotify does not (used to show a saved
// name); both put the caret at the end.
//
// The text shows in textComponent with a blinking caret "|" while editing; the placeholder
// shows while the text is empty and no edit runs. characterLimit 0 is unlimited; line breaks
// are dropped, and characters past the limit are not taken.
//
// Content: {"type": "InputField", "textComponent": {"ref": "Text"}, "placeholder":
//           {"ref": "Placeholder"}, "characterLimit": 12, "text": "",
//           "onValueChangedCalls": [...], "onEndEditCalls": [...]}
// (content calls get the text; see method_call.h).

#include <string>
#include <string_view>
#include <vector>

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
  // In characters from the start of the text.
  int CaretPosition() const { return caret_; }
  // What the input method is composing (not part of the text yet).
  const std::string& Composition() const { return composition_; }
  // The text as shown: the composition at the caret, and the caret itself when showCaret.
  std::string ShownText(bool showCaret) const;

  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(std::string_view utf8) override;
  void OnComposition(std::string_view utf8, int cursor) override;
  void OnEditKey(EditKey key) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Edit(std::u32string text, int caret);
  void EndEdit();
  void ShowTextEntry(bool active);
  std::string text_;
  int caret_ = 0;
  std::string composition_;
  bool focused_ = false;
};

}  // namespace engine::ui
