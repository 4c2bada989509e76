/*
 * Edits a single line of text and mirrors it into a Text component. The text is stored as UTF-8
 * while the caret counts characters, so edits decode to UTF-32, change that and encode again.
 * Typed text and deletions pass through Edit and SetText, which notifies listeners; OnSelect
 * starts an edit and EndEdit finishes it. LateUpdate pushes the result to the visible components.
 */
#include "engine/ui/input_field.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/scene_object.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/utf8.h"

namespace engine::ui {

namespace {

std::u32string WithoutLineBreaks(std::string_view utf8) {
  std::u32string out = utf8::Decode(utf8);
  std::erase_if(out, [](char32_t c) { return c == U'\n' || c == U'\r'; });
  return out;
}

}  // namespace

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
  // Compared after the limit and line break rules are applied, so input that leaves the stored
  // text the same notifies nobody.
  if (text_ == old) return;
  onValueChanged.Invoke(text_);
  // Content calls also get the text as a number: "12.5" passes 12.5, and text that does not start
  // with a number passes 0.
  CallAll(onValueChangedCalls, text_, std::strtof(text_.c_str(), nullptr));
}

void InputField::SetTextWithoutNotify(std::string value) {
  std::u32string chars = WithoutLineBreaks(value);
  if (characterLimit > 0 && static_cast<int>(chars.size()) > characterLimit) chars.resize(characterLimit);
  text_ = utf8::Encode(chars);
  caret_ = static_cast<int>(chars.size());
}

// A change made by typing: the new text and where the caret goes in it.
void InputField::Edit(std::u32string chars, int caret) {
  SetText(utf8::Encode(chars));
  // Set after SetText, which puts the caret at the end. Listeners have run by then and may have
  // shortened the text, hence the clamp to its present length.
  caret_ = std::clamp(caret, 0, utf8::Length(text_));
}

// For text "abcd", caret 2 and composition "xy", the result with the caret is "abxy|cd".
std::string InputField::ShownText(bool showCaret) const {
  const std::u32string chars = utf8::Decode(text_);
  const size_t at = std::min(chars.size(), static_cast<size_t>(caret_));
  return utf8::Encode(chars.substr(0, at)) + composition_ + (showCaret ? "|" : "") + utf8::Encode(chars.substr(at));
}

void InputField::OnSelect() {
  // A field that is not interactable can be selected but takes no input, as the input handlers
  // check focused_.
  focused_ = IsInteractable();
  caret_ = utf8::Length(text_);
  if (focused_) ShowTextEntry(true);
}

void InputField::OnDeselect() {
  if (focused_) EndEdit();
}

// Drops the edit without calling onEndEdit; text typed so far stays.
void InputField::OnDisable() {
  Selectable::OnDisable();
  if (focused_) {
    focused_ = false;
    composition_.clear();
    ShowTextEntry(false);
  }
}

void InputField::EndEdit() {
  // Cleared before listeners run, so a deselection caused by them does not end the edit a second
  // time.
  focused_ = false;
  composition_.clear();
  ShowTextEntry(false);
  onEndEdit.Invoke(text_);
  CallAll(onEndEditCalls, text_, std::strtof(text_.c_str(), nullptr));
}

void InputField::OnTextInput(std::string_view utf8) {
  if (!focused_) return;
  composition_.clear();  // a commit ends the composition
  std::u32string chars = utf8::Decode(text_);
  std::u32string typed = WithoutLineBreaks(utf8);
  // With limit 12 and 10 characters present, a paste of 5 keeps its first 2. The max with 0
  // matters when the text is already over the limit: a negative count would become a huge size.
  if (characterLimit > 0)
    typed.resize(std::min(typed.size(), static_cast<size_t>(std::max(0, characterLimit - static_cast<int>(chars.size())))));
  if (typed.empty()) return;
  const size_t at = std::min(chars.size(), static_cast<size_t>(caret_));
  chars.insert(at, typed);
  Edit(std::move(chars), static_cast<int>(at + typed.size()));
}

// Composed text is kept apart from text_, so it neither notifies nor counts towards
// characterLimit.
void InputField::OnComposition(std::string_view utf8, int) {
  if (focused_) composition_ = utf8::Encode(WithoutLineBreaks(utf8));
}

void InputField::OnEditKey(EditKey key) {
  if (!focused_) return;
  std::u32string chars = utf8::Decode(text_);
  const int length = static_cast<int>(chars.size());
  switch (key) {
    case EditKey::Backspace:
      // With "abc" and caret 2 this removes "b" and leaves the caret at 1. At caret 0 nothing
      // happens.
      if (caret_ > 0) chars.erase(static_cast<size_t>(caret_ - 1), 1), Edit(std::move(chars), caret_ - 1);
      return;
    case EditKey::Delete:
      if (caret_ < length) chars.erase(static_cast<size_t>(caret_), 1), Edit(std::move(chars), caret_);
      return;
    case EditKey::Left: caret_ = std::max(0, caret_ - 1); return;
    case EditKey::Right: caret_ = std::min(length, caret_ + 1); return;
    case EditKey::Home: caret_ = 0; return;
    case EditKey::End: caret_ = length; return;
    case EditKey::Enter:
    case EditKey::Escape: break;
  }
  EndEdit();
  PointerRouter& router = GetObject().GetWorld()->GetSystem<UISystem>().Pointer();
  // A listener of onEndEdit may have selected another object already; that selection must not be
  // cleared.
  if (router.Selected() == &GetObject()) router.SetSelected(nullptr);
}

// Text entry follows the edit; the input method's window goes beside the field.
void InputField::ShowTextEntry(bool active) {
  World* world = GetObject().GetWorld();
  if (!world) return;
  input::InputSystem::TextArea area;
  if (auto* rect = GetComponent<RectTransform>(); rect && active) {
    const Canvas* canvas = GetComponentInParent<Canvas>();
    const render::Camera* camera = canvas ? canvas->EventCamera() : nullptr;
    // Starts inverted, so the first corner sets both bounds and the others widen them. Without an
    // event camera, corners are used as screen positions directly.
    area.min = {INFINITY, INFINITY}, area.max = {-INFINITY, -INFINITY};
    for (Vector3 corner : rect->GetWorldCorners()) {
      const Vector3 p = camera ? camera->WorldToScreenPoint(corner) : corner;
      area.min = {std::min(area.min.x, p.x), std::min(area.min.y, p.y)};
      area.max = {std::max(area.max.x, p.x), std::max(area.max.y, p.y)};
    }
  }
  world->GetSystem<input::InputSystem>().SetTextEntry(active, area);
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  // A caret blinking twice a second while editing.
  bool caret = focused_ && std::fmod(time::Realtime(), 1.0) < 0.5;
  // Written on every update, so text set directly on the component is replaced; change it through
  // the field.
  if (Text* t = textComponent.Get()) t->SetText(focused_ ? ShownText(caret) : text_);
  if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty() && !focused_);
}

}  // namespace engine::ui
