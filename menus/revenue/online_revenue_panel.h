#pragma once
// OnlineRevenuePanel: the idle income waiting to be collected ("Prefabs/UI/OnlineRevenuePanel"),
// pushed by the menu's idle-income button. GameManager gathers it (200 at start, 60 more for
// every minute of game time, lost when the game quits).
//
// Opening: the common grow-in, the panel's rectangle raised to offset-max (0, 60), and
// text_Money showing the amount waiting (kept up to date while the panel is open, so the
// amount shown is the amount paid). btn_No collects it plain (5 coins); btn_AD asks for
// rewarded video 5 (at once with GameManager.isceshi), whose reward (AdOnlineRevenue, heard
// from the first frame until the panel goes) collects twice the amount (10 coins). Either
// closes the panel; with nothing waiting nothing is paid. A reward while the panel is closed
// pays nothing.

#include "core/ui/ui_base.h"
#include "engine/core/object.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace menus {

class OnlineRevenuePanel : public core::UIBase {
 public:
  static constexpr int kDoubleRequest = 5;
  static constexpr int kPlainCoins = 5, kDoubleCoins = 10;

  engine::Ref<engine::ui::Button> btn_AD, btn_No;
  engine::Ref<engine::ui::Text> text_Money;

  static void Describe(engine::FieldList<OnlineRevenuePanel>& f);

  void CollectPlain();
  void AskForDouble();
  void CollectDouble();

  void OnCreated() override;
  void OnEnter() override;
  void OnExit() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Collect(bool doubled, int coins);
  void ShowAmount();

  bool showing_ = false;
  bool listening_ = false;
};

}  // namespace menus
