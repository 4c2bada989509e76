#pragma once
// PlayerInfoPanel: the player's name and flag on the leaderboard ("Prefabs/UI/PlayerInfoPanel"),
// pushed by the top bar's player button.
//
// At creation one flag button per flag of the menu (UIController.list_County) is made from the
// template countryContent's child 0 (btn_item_Country), named by its index, into the grid. Each
// opening shows the saved name in the name field (without its change event), makes temp the
// saved country and puts the selection frame tr_Selected on that flag. Pressing a flag moves the
// frame onto it and makes it temp; OK saves the field's text as SaveData.PlayerName (an empty
// name too) and temp as SaveData.Country, and closes (the top bar follows the save). Without
// OK, or with Escape, nothing changes. It fades in and out over 0.3 s.
//
// The name is typed into nameInputField (the engine's text entry: SDL text input while it has
// the focus), at most kNameLength characters.

#include "core/ui/ui_base.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class InputField;
}  // namespace engine::ui

namespace menus {

class PlayerInfoPanel : public core::UIBase {
 public:
  static constexpr int kNameLength = 16;

  engine::Ref<engine::ui::Button> btn_OK;
  engine::Ref<engine::SceneObject> countryContent;
  engine::Ref<engine::ui::InputField> nameInputField;
  engine::Ref<engine::SceneObject> tr_Selected;
  int temp = 0;

  static void Describe(engine::FieldList<PlayerInfoPanel>& f);

  // Sets SaveData.PlayerName (for the name field's edit events).
  void SetPlayName(const std::string& name);
  // What pressing flag button index does.
  void ChooseCountry(int index);
  void Ok();

  void OnCreated() override;
  void OnEnter() override;
  void OnExit() override;

 private:
  void ShowSaved();
  void MoveFrameOnto(engine::SceneObject& button);
  engine::ui::CanvasGroup* Group();

  engine::TweenPtr fade_;
};

}  // namespace menus
