#pragma once
// HookPanel: the fish catalogue, home page 4 of the main menu (the component on the page's
// parent). It shows one kind of the enemy table at a time, by id from 0 to
// MyData.EnemyMaxCount - 1: its 3D model on a display of its own
// (EnemyPrefabDisplay, a camera drawing into the page's picture, shown only while the page is
// open), swimming with its swim clip (a ground animal walking, kind_model.h), its English name,
// its money value and its description. The arrows step left and right with the click sound,
// wrapping at either end; every opening of the page starts at the first kind.
//
// The model is a holder under the display at (0, 0.619, -1.717), turned -90 degrees about y,
// that takes the kind's model fitted to displayLength and centred there, and an animator
// playing the kind's swim clip in the slot "1" of anmController, dressed in the kind's
// texture (gloss 1.1). Stepping replaces it: the display holds one model at a time.
// A kind with no model shows its picture (image_Kind, "Sprites/Kinds/" + img) instead.

#include <memory>

#include "core/ui/ui_base.h"
#include "engine/core/object.h"

namespace engine {
struct AnimatorController;
}
namespace engine::ui {
class Button;
class RawImage;
class Text;
}  // namespace engine::ui

namespace menus {

class HookPanel : public core::UIBase {
 public:
  static constexpr int kNameFontSize = 60;

  engine::Ref<engine::ui::Text> Text_Name, Text_Money, Text_Describe;
  engine::Ref<engine::ui::Button> Button_Left, Button_Right;
  engine::Ref<engine::SceneObject> EnemyPrefabDisplay;
  engine::Ref<engine::ui::RawImage> image_Kind;
  std::shared_ptr<engine::AnimatorController> anmController;
  float displayLength = 1.6f;

  engine::Ref<engine::SceneObject> fishmode, lastobj;
  int index = 0;

  static void Describe(engine::FieldList<HookPanel>& f);

  void Awake() override;
  void OnEnter() override;
  // Shows kind x (its texts and model).
  void SetHookItemData(int x);
  // The display comes up (x is not used) / goes.
  void Show(int x);
  void CloseAll();
  void Left();
  void Right();

 private:
  void changemodel(int x);
  void Step(int by);
};

}  // namespace menus
