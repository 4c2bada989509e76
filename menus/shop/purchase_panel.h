#pragma once
// PurchasePanel: the confirmation of a money pack ("Prefabs/UI/PurchasePanel"), pushed by the
// shop with offeredPack set. It shows the pack's money (and, for pack 0, that adverts go) and
// says that nothing is paid: "Get" grants the pack and closes, "Cancel" (or a press beside
// the card, or Escape) closes without it.

#include "core/ui/ui_base.h"
#include "engine/core/object.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace menus {

class PurchasePanel : public core::UIBase {
 public:
  static inline int offeredPack = 0;  // the pack of the next showing

  engine::Ref<engine::ui::Button> btn_Yes, btn_No;
  engine::Ref<engine::ui::Text> text_Money;
  engine::Ref<engine::SceneObject> obj_NoAds;

  static void Describe(engine::FieldList<PurchasePanel>& f);

  void OnCreated() override;
  void OnEnter() override;
  void Confirm();
  void Cancel();

 private:
  int pack_ = 0;
  bool granted_ = false;  // this showing's pack is granted
};

}  // namespace menus
