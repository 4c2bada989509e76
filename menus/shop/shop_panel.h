#pragma once
// ShopPanel: the shop tab (home page 0), the parent of the menu's page. Five money packs, the
// daily gift, money for a rewarded video, and the way to the lucky wheel.
//
// A pack button asks for confirmation (PurchasePanel, with the pack's index); confirmed, the
// pack is granted (money_packs). Nothing is paid for: the game sells nothing.
//
// The daily gift (btn_Free) pays 300 (2 coins) once a calendar day (daily_gift::TakenToday on
// SaveData.gotDailyFreeGift): taken, the button gives way to obj_Received until the check runs
// on another day. The check runs when the page first runs, after each gift, and whenever the
// page is shown again, so a page left open across midnight offers the new day's gift once it
// is opened again. The clock is engine::platform's, which tests replace.
//
// Free money (btn_AdFree) asks for rewarded video 6 (GameManager.ShowRewardAD; at once with
// GameManager.isceshi); the reward (EventTypeEnum::AdFreeMoney, listened for from the first
// frame until the page goes) pays a whole amount drawn from 100 to 1000 (2 coins), shown as
// "+amount" rising from obj_MoneyTween. No daily limit.

#include <vector>

#include "core/ui/ui_base.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace menus {

class ShopPanel : public core::UIBase {
 public:
  static constexpr int kDailyGift = 300, kDailyGiftCoins = 2;
  static constexpr int kFreeMoneyRequest = 6;
  static constexpr int kFreeMoneyLeast = 100, kFreeMoneyMost = 1000, kFreeMoneyCoins = 2;

  std::vector<engine::Ref<engine::ui::Button>> list_PackButtons;  // the first five are the packs
  engine::Ref<engine::ui::Button> btn_Free, btn_AdFree, btn_LuckyWheel;
  engine::Ref<engine::SceneObject> obj_Received;
  engine::Ref<engine::ui::Text> obj_MoneyTween;
  engine::Ref<engine::SceneObject> page;  // the page this component serves

  static void Describe(engine::FieldList<ShopPanel>& f);
  // The menu's shop; null when the menu has none.
  static ShopPanel* Instance();

  // The daily-gift check: the button while today's gift is still to take, else the mark.
  void RefreshDailyGift();
  void TakeDailyGift();
  void AskForFreeMoney();
  // The rewarded video's pay-out.
  void PayFreeMoney();
  // The confirmation of pack index.
  void OfferPack(int index);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowGain(int amount);

  bool listening_ = false;
  bool pageShown_ = false;
  engine::TweenPtr rise_, fade_;
};

}  // namespace menus
