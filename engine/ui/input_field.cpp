#include "engine/ui/input_field.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/scene_object.h"
#include "engine/time/time.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/utf8.h"

namespace engine::ui {

void InputField::Describe(FieldList<InputField>& f) {
  DescribeSelectable(f);
  f.Field("textComponent", &InputField::textComponent).Field("placeholder", &InputField::placeholder);
  f.Field("characterLimit", &InputField::characterLimit).Field("text", &InputField::text_);
  f.Field("onValueChangedCalls", &InputField::onValueChangedCalls).Field("onEndEditCalls", &InputField::onEndEditCalls);
}
ENGINE_REGISTER_COMPONENT(InputField);

void InputField::SetText(std::string value) {
  std::string old = text_;
  SetTextWithoutNotify(std::move(value));
  if (text_ == old) return;
  onValueChanged.Invoke(text_);
  CallAll(onValueChangedCalls, text_, std::strtof(text_.c_str(), nullptr));
}

void InputField::SetTextWithoutNotify(std::string value) {
  std::erase(value, '\n');
  std::erase(value, '\r');
  while (characterLimit > 0 && utf8::Length(value) > characterLimit) utf8::PopBack(value);
  text_ = std::move(value);
}

void InputField::OnSelect() { focused_ = IsInteractable(); }

void InputField::OnDeselect() {
  if (focused_) EndEdit();
}

void InputField::EndEdit() {
  focused_ = false;
  onEndEdit.Invoke(text_);
  CallAll(onEndEditCalls, text_, std::strtof(text_.c_str(), nullptr));
}

void InputField::OnTextInput(std::string_view utf8) {
  if (focused_) SetText(text_ + std::string(utf8));
}

void InputField::OnEditKey(EditKey key) {
  if (!focused_) return;
  if (key == EditKey::Backspace) {
    std::string shorter = text_;
    utf8::PopBack(shorter);
    SetText(std::move(shorter));
    return;
  }
  EndEdit();
  PointerRouter& router = GetObject().GetWorld()->GetSystem<UISystem>().Pointer();
  if (router.Selected() == &GetObject()) router.SetSelected(nullptr);
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  // A caret blinking twice a second while editing.
  bool caret = focused_ && std::fmod(time::Realtime(), 1.0) < 0.5;
  if (Text* t = textComponent.Get()) t->SetText(caret ? text_ + "|" : text_);
  if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty() && !focused_);
}

}  // namespace engine::ui
