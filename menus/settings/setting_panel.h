#pragma once
// SettingPanel: the settings tab (home page 5), a plain component on the page's parent.
// Music and effect volume, aim sensitivity and the language; the desktop's own choices are
// DesktopSettings, beside it.
//
// When it first runs: the music and effect sliders show the saved volumes (clamped to 0..1),
// the sensitivity slider the saved aim sensitivity; their changes are saved as they happen
// (SaveData.BgmVolume, EffectVolume, SensitivityVolume). The language menu then selects the
// saved language (language_menu::EntryOfCode: English for one it does not offer); its
// listener is already wired, so a change of entry here runs the language change and stores
// that entry's code.
//
// Every frame a music value different from the one last applied goes to the music at once
// (AudioManager::ChangeBgmVolume); the effect volume is only saved, and effects started
// afterwards play at it.
//
// Language change (menu entry v): SaveData.language = the entry's code (an entry outside the
// menu leaves it), then every localised label under "DontDestroy", hidden ones included,
// shows its text in the new language (data::ChangeLanguage).
//
// Each slider has a value text beside it (volumes in percent, sensitivity as a factor), and a
// dropdown's open list closes on a press beside it (its template's child "Blocker") or when
// the page goes.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace engine::ui {
class Dropdown;
class Slider;
class Text;
}  // namespace engine::ui

namespace menus {

class SettingPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Slider> musicSlider, effectSlider, sensitivitySlider;
  engine::Ref<engine::ui::Dropdown> dropdown_Language;
  engine::Ref<engine::ui::Text> text_Music, text_Effect, text_Sensitivity;  // the values shown
  engine::Ref<engine::SceneObject> page;  // the page this component serves
  float LastAudioValue = 1;

  static void Describe(engine::FieldList<SettingPanel>& f);

  // The language change for menu entry index.
  void ChangeLanguage(int index);

  void Start() override;
  void Update() override;

 private:
  void ShowValues();
};

// Wires a dropdown's "Blocker" (a transparent button under its open list) to close the list.
void CloseListOnPressBeside(engine::ui::Dropdown& dropdown);
// Closes the dropdown's list when page is no longer shown.
void CloseListWhenHidden(engine::ui::Dropdown& dropdown, const engine::SceneObject* page);

}  // namespace menus
