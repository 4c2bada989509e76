/*
 * Keeps the index of the chosen option, shows it in the caption and builds the list of choices on
 * demand. SetValue and Awake both go through SetValueWithoutNotify, which clamps and refreshes the
 * caption; SetValue then adds the notifications. A click toggles between Show, which copies the
 * item object once per option, and Hide, which destroys those copies.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_listener.h"
#include "engine/ui/text.h"

namespace engine::ui {

void Dropdown::Describe(FieldList<Dropdown>& f) {
  DescribeSelectable(f);
  f.Field("options", &Dropdown::options).Field("value", &Dropdown::value_);
  f.Field("captionText", &Dropdown::captionText).Field("captionImage", &Dropdown::captionImage);
  f.Field("template", &Dropdown::listTemplate).Field("item", &Dropdown::item);
  f.Field("onValueChangedCalls", &Dropdown::onValueChangedCalls);
}
ENGINE_REGISTER_COMPONENT(Dropdown);

void Dropdown::Awake() {
  Selectable::Awake();
  if (SceneObject* t = listTemplate.Get()) t->SetActive(false);
  // Clamps the starting value and fills the caption without calling listeners.
  SetValueWithoutNotify(value_);
}

void Dropdown::SetValue(int v) {
  int old = value_;
  SetValueWithoutNotify(v);
  // Compares after clamping: with three options and value 2, SetValue(9) ends at 2 again and
  // notifies nobody.
  if (value_ == old) return;
  onValueChanged.Invoke(value_);
  CallAllWithNumber(onValueChangedCalls, static_cast<float>(value_));
}

void Dropdown::SetValueWithoutNotify(int v) {
  value_ = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  const OptionData* chosen = options.empty() ? nullptr : &options[value_];
  if (Text* t = captionText.Get()) t->SetText(chosen ? chosen->text : "");
  if (Image* i = captionImage.Get()) {
    i->sprite = chosen ? chosen->image : nullptr;
    // Without a sprite the image is switched off rather than left enabled with nothing to show.
    i->SetEnabled(i->sprite != nullptr);
  }
}

bool Dropdown::IsShown() const { return listTemplate && listTemplate->ActiveSelf(); }

void Dropdown::Show() {
  SceneObject* list = listTemplate.Get();
  SceneObject* proto = item.Get();
  if (!list || !proto) return;
  // Clears rows from an earlier Show so they do not pile up. It also deactivates the list, so it
  // has to come before the activation below.
  Hide();
  list->SetActive(true);
  // The item is only a pattern for the rows; each copy is activated once its label and click
  // listener are set.
  proto->SetActive(false);
  World& world = *GetObject().GetWorld();
  for (size_t i = 0; i < options.size(); ++i) {
    SceneObject* row = world.Instantiate(*proto, proto->Parent());
    row->SetName("Item " + std::to_string(i) + ": " + options[i].text);
    if (Text* label = row->GetComponentInChildren<Text>(true)) label->SetText(options[i].text);
    // Captured by value, so each row keeps its own option index.
    int index = static_cast<int>(i);
    PointerListener::Get(*row)->onClick.push_back([this, index](SceneObject&, const PointerEvent&) {
      SetValue(index);
      Hide();
    });
    row->SetActive(true);
    shownItems_.emplace_back(row);
  }
}

void Dropdown::Hide() {
  World& world = *GetObject().GetWorld();
  for (auto& row : shownItems_)
    if (SceneObject* r = row.Get()) world.Destroy(r);
  shownItems_.clear();
  if (SceneObject* list = listTemplate.Get()) list->SetActive(false);
}

void Dropdown::OnPointerClick(const PointerEvent& e) {
  if (!IsInteractable()) return;
  if (IsShown())
    Hide();
  else
    Show();
}

}  // namespace engine::ui
