/*
 * Builds the flag grid once, at creation, and edits the saved profile through it. OnEnter loads
 * the saved name and country into the field and temp, ChooseCountry changes only temp and the
 * frame, and Ok writes both values back before it pops the panel. The child order of
 * countryContent ties these steps together: child 0 is the hidden template, so the flag of country
 * k is expected at child k + 1.
 */
#include "menus/rank/player_info_panel.h"

#include <charconv>
#include <string>

#include "core/audio/audio_manager.h"
#include "core/transform_extensions.h"
#include "core/ui/ui_event_listener.h"
#include "core/ui/ui_manager.h"
#include "data/save/save_data.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "menus/ui_controller.h"
#include "menus/ui_tweens.h"

namespace menus {
namespace {
constexpr float kPlayerInfoFade = 0.3f;
}

void PlayerInfoPanel::Describe(engine::FieldList<PlayerInfoPanel>& f) {
  DescribeBase(f);
  f.Field("btn_OK", &PlayerInfoPanel::btn_OK).Field("countryContent", &PlayerInfoPanel::countryContent);
  f.Field("nameInputField", &PlayerInfoPanel::nameInputField).Field("tr_Selected", &PlayerInfoPanel::tr_Selected);
}

void PlayerInfoPanel::OnCreated() {
  UIBase::OnCreated();
  engine::Ref<PlayerInfoPanel> self(this);
  const UIController* menu = UIController::Instance();
  if (!countryContent || countryContent->Children().empty() || !menu) return;
  engine::SceneObject& proto = *countryContent->Children().front();
  // The template itself is never shown; each copy is switched on below once it has its name and
  // picture.
  proto.SetActive(false);
  for (int k = 0; k < static_cast<int>(menu->list_County.size()); ++k) {
    engine::SceneObject* flag = GetObject().GetWorld()->Instantiate(proto, countryContent.Get());
    flag->SetName(std::to_string(k));
    if (auto* picture = flag->GetComponentInChildren<engine::ui::Image>(true)) picture->sprite = menu->list_County[k];
    flag->SetActive(true);
    // The click handler keeps Refs to the panel and the flag and tests both at each press, because
    // either may be gone by then.
    engine::Ref<engine::SceneObject> pressed(flag);
    core::UIEventListener::GET(*flag)->OnClick.Add([self, pressed](engine::SceneObject&) {
      if (!self || !pressed) return;
      // The flag named "12" chooses country 12. If the name cannot be read as a number, from_chars
      // leaves index at 0, which is the first flag.
      int index = 0;
      const std::string& name = pressed->Name();
      std::from_chars(name.data(), name.data() + name.size(), index);
      self->ChooseCountry(index);
    });
  }
  if (nameInputField) nameInputField->characterLimit = kNameLength;
  if (btn_OK)
    btn_OK->onClick.AddListener([self] {
      if (self) self->Ok();
    });
}

void PlayerInfoPanel::ShowSaved() {
  const data::SaveData& save = data::SaveData::Instance();
  if (nameInputField) nameInputField->SetTextWithoutNotify(save.PlayerName());
  temp = save.Country();
  // The conditional yields a temporary vector, and binding it to a const reference keeps it alive
  // until the function returns.
  const auto& flags = countryContent ? countryContent->Children() : std::vector<engine::SceneObject*>{};
  // The + 1 skips the template. With the template and 3 flags there are 4 children: country 2 uses
  // child 3, and country 3 is refused. The frame then stays where it was, though temp still holds
  // the saved value.
  if (temp >= 0 && temp + 1 < static_cast<int>(flags.size())) MoveFrameOnto(*flags[temp + 1]);
}

engine::ui::CanvasGroup* PlayerInfoPanel::Group() { return GetComponent<engine::ui::CanvasGroup>(); }

void PlayerInfoPanel::OnEnter() {
  GetObject().SetActive(true);
  GetTransform().SetLocalScale(engine::Vector3::One());
  if (engine::Transform* content = Content()) content->SetLocalScale(engine::Vector3::One());
  // A closing fade that is still running would deactivate the panel on completion, just after it
  // was opened again, so it is stopped first.
  if (fade_) fade_->Kill();
  if (engine::ui::CanvasGroup* group = Group()) {
    group->alpha = 0;
    fade_ = TweenGroupAlpha(*group, 1, kPlayerInfoFade);
  }
  ShowSaved();
}

// The object stays active until the fade completes, since it has to be drawn meanwhile. Without a
// canvas group there is nothing to fade and it is switched off at once.
void PlayerInfoPanel::OnExit() {
  if (fade_) fade_->Kill();
  engine::ui::CanvasGroup* group = Group();
  if (!group) return GetObject().SetActive(false);
  engine::Ref<PlayerInfoPanel> self(this);
  fade_ = TweenGroupAlpha(*group, 0, kPlayerInfoFade);
  fade_->OnComplete([self] {
    if (self) self->GetObject().SetActive(false);
  });
}

void PlayerInfoPanel::MoveFrameOnto(engine::SceneObject& button) {
  if (!tr_Selected) return;
  // As a child of the flag, the frame moves with it in the grid; its local transform is then reset
  // so that no offset from the previous flag remains.
  tr_Selected->SetParent(&button, false);
  core::TransformExtensions::InitTransformLocal(tr_Selected->GetTransform());
}

void PlayerInfoPanel::ChooseCountry(int index) {
  const auto& flags = countryContent ? countryContent->Children() : std::vector<engine::SceneObject*>{};
  // The same child k + 1 rule as in ShowSaved. A refused index returns before the sound, leaving
  // temp and the frame untouched.
  if (index < 0 || index + 1 >= static_cast<int>(flags.size())) return;
  core::AudioManager::Instance()->PlaySound(core::AudioType::按钮点击, 1);
  MoveFrameOnto(*flags[index + 1]);
  temp = index;
}

void PlayerInfoPanel::SetPlayName(const std::string& name) { data::SaveData::Instance().SetPlayerName(name); }

void PlayerInfoPanel::Ok() {
  core::AudioManager::Instance()->PlaySound(core::AudioType::按钮点击, 1);
  data::SaveData& save = data::SaveData::Instance();
  if (nameInputField) save.SetPlayerName(nameInputField->text());
  // If no flag was pressed, temp still holds the country ShowSaved read, so confirming changes
  // only the name.
  save.SetCountry(temp);
  core::UIManager::Instance()->PopPanel(GetObject().Name());
}

ENGINE_REGISTER_COMPONENT(PlayerInfoPanel);

}  // namespace menus
