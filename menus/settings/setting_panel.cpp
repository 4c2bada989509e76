/*
 * Ties the volume, sensitivity and language controls to the shared SaveData. Start shows the saved
 * values and then wires the listeners, which write each change back and refresh the value texts.
 * Music takes a second step: Update compares the slider with LastAudioValue and passes a
 * difference to the audio manager. Update also follows the saved language, and the two free
 * functions at the end manage a dropdown's open list for this page and for DesktopSettings.
 */
#include "menus/settings/setting_panel.h"

#include <algorithm>

#include "core/audio/audio_manager.h"
#include "data/m_text_add.h"
#include "data/save/save_data.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "menus/settings/language_menu.h"
#include "menus/settings/setting_values.h"

namespace menus {

void SettingPanel::Describe(engine::FieldList<SettingPanel>& f) {
  f.Field("musicSlider", &SettingPanel::musicSlider).Field("effectSlider", &SettingPanel::effectSlider);
  f.Field("sensitivitySlider", &SettingPanel::sensitivitySlider);
  f.Field("dropdown_Language", &SettingPanel::dropdown_Language);
  f.Field("text_Music", &SettingPanel::text_Music).Field("text_Effect", &SettingPanel::text_Effect);
  f.Field("text_Sensitivity", &SettingPanel::text_Sensitivity).Field("page", &SettingPanel::page);
}

void SettingPanel::Start() {
  data::SaveData& save = data::SaveData::Instance();
  // A saved volume outside the range is only shown clamped: 1.5 puts the slider at 1 and leaves
  // the save alone, because nothing is notified.
  if (musicSlider) musicSlider->SetValueWithoutNotify(std::clamp(save.BgmVolume, 0.0f, 1.0f));
  if (effectSlider) effectSlider->SetValueWithoutNotify(std::clamp(save.EffectVolume, 0.0f, 1.0f));
  if (sensitivitySlider) sensitivitySlider->SetValueWithoutNotify(save.SensitivityVolume);
  engine::Ref<SettingPanel> self(this);
  if (musicSlider)
    musicSlider->onValueChanged.AddListener([self](float v) {
      // The save is shared, so it is written even if the panel has gone; only the texts need self.
      data::SaveData::Instance().BgmVolume = v;
      if (self) self->ShowValues();
    });
  if (effectSlider)
    effectSlider->onValueChanged.AddListener([self](float v) {
      data::SaveData::Instance().EffectVolume = v;
      if (self) self->ShowValues();
    });
  if (sensitivitySlider)
    sensitivitySlider->onValueChanged.AddListener([self](float v) {
      data::SaveData::Instance().SensitivityVolume = v;
      if (self) self->ShowValues();
    });
  if (dropdown_Language) {
    dropdown_Language->onValueChanged.AddListener([self](int index) {
      if (self) self->ChangeLanguage(index);
    });
    CloseListOnPressBeside(*dropdown_Language);
    dropdown_Language->SetValue(language_menu::EntryOfCode(save.language));
  }
  // Starting from the value shown keeps the first Update from treating the loaded volume as a
  // change.
  LastAudioValue = musicSlider ? musicSlider->Value() : save.BgmVolume;
  ShowValues();
}

void SettingPanel::Update() {
  if (musicSlider && musicSlider->Value() != LastAudioValue) {
    LastAudioValue = musicSlider->Value();
    core::AudioManager::Instance()->ChangeBgmVolume(LastAudioValue);
  }
  if (!dropdown_Language) return;
  CloseListWhenHidden(*dropdown_Language, page.Get());
  // The language may change without the menu (data::ChangeLanguage from elsewhere): it shows the one in use.
  const int entry = language_menu::EntryOfCode(data::SaveData::Instance().language);
  // An open list is left alone so the player's selection is not moved. Comparing entries, not
  // codes, lets a saved 40 rest on entry 1 without being reset each frame.
  if (entry != dropdown_Language->Value() && !dropdown_Language->IsShown())
    dropdown_Language->SetValueWithoutNotify(entry);
}

void SettingPanel::ChangeLanguage(int index) {
  // An index outside the menu falls back to the current code, so the language is applied again
  // unchanged.
  const int code = language_menu::CodeOfEntry(index).value_or(data::SaveData::Instance().language);
  data::ChangeLanguage(code);
}

void SettingPanel::ShowValues() {
  if (musicSlider && text_Music) text_Music->SetText(setting_values::Percent(musicSlider->Value()));
  if (effectSlider && text_Effect) text_Effect->SetText(setting_values::Percent(effectSlider->Value()));
  if (sensitivitySlider && text_Sensitivity)
    text_Sensitivity->SetText(setting_values::Factor(sensitivitySlider->Value()));
}

void CloseListOnPressBeside(engine::ui::Dropdown& dropdown) {
  // The listener goes on the template's own child, found by name; without a template, a "Blocker"
  // or a Button on it, nothing is wired.
  engine::SceneObject* blocker = dropdown.listTemplate ? dropdown.listTemplate->Find("Blocker") : nullptr;
  auto* button = blocker ? blocker->GetComponent<engine::ui::Button>() : nullptr;
  if (!button) return;
  engine::Ref<engine::ui::Dropdown> list(&dropdown);
  button->onClick.AddListener([list] {
    if (list) list->Hide();
  });
}

void CloseListWhenHidden(engine::ui::Dropdown& dropdown, const engine::SceneObject* page) {
  // A null page counts as no page to follow, so the list is left as it is.
  if (page && !page->ActiveInHierarchy() && dropdown.IsShown()) dropdown.Hide();
}

ENGINE_REGISTER_COMPONENT(SettingPanel);

}  // namespace menus
