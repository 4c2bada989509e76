#pragma once
// RefreshTrophyPanel: the fish tank's refill offer ("Prefabs/UI/RefreshTrophyPanel"), opened
// when a tank button's meter holds less than one purchase. btn_AD asks for rewarded video 11
// (GameManager.ShowRewardAD; at once with GameManager.isceshi); its reward (ADAddenergy,
// listened for from the panel's first frame until it is destroyed) fills all three meters,
// the tank redraws them, and the panel closes. btn_No (and Escape, or the dimmed backdrop)
// closes it.

#include "core/ui/ui_base.h"
#include "engine/core/object.h"

namespace engine::ui {
class Button;
}

namespace menus {

class RefreshTrophyPanel : public core::UIBase {
 public:
  static constexpr int kRefillVideo = 11;

  engine::Ref<engine::ui::Button> btn_AD, btn_No;

  static void Describe(engine::FieldList<RefreshTrophyPanel>& f);

  void OnCreated() override;
  void Start() override;
  void OnDestroy() override;

  void AskForVideo();
  // The video's reward.
  void Refill();

 private:
  void Close();
  bool listening_ = false;
};

}  // namespace menus
