/*
 * Runs the shop page: Start wires the buttons and registers for the advert reward, and OnDestroy
 * takes that registration back. Packs go through PurchasePanel, which does the paying, while the
 * daily gift and the free money are paid here through the menu's AddMoney. The saved gift date
 * decides whether the gift button or the received mark is shown, and it is checked again at each
 * press. Free money arrives by the reward event or directly, and both ways end in PayFreeMoney.
 */
#include "menus/shop/shop_panel.h"

#include <string>

#include "battle/results/reward_listener.h"
#include "core/audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/ui/ui_manager.h"
#include "core/views/ui_controller_base.h"
#include "data/save/save_data.h"
#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "menus/shop/daily_gift.h"
#include "menus/shop/money_packs.h"
#include "menus/shop/purchase_panel.h"
#include "menus/ui_controller.h"
#include "menus/ui_tweens.h"

namespace menus {
namespace {
constexpr float kGainRise = 70, kGainSeconds = 1.2f;

void ShopClick() { core::AudioManager::Instance()->PlaySound(core::AudioType::按钮点击, 1); }
}  // namespace

void ShopPanel::Describe(engine::FieldList<ShopPanel>& f) {
  DescribeBase(f);
  f.Field("list_PackButtons", &ShopPanel::list_PackButtons);
  f.Field("btn_Free", &ShopPanel::btn_Free).Field("btn_AdFree", &ShopPanel::btn_AdFree);
  f.Field("btn_LuckyWheel", &ShopPanel::btn_LuckyWheel).Field("obj_Received", &ShopPanel::obj_Received);
  f.Field("obj_MoneyTween", &ShopPanel::obj_MoneyTween).Field("page", &ShopPanel::page);
}

ShopPanel* ShopPanel::Instance() {
  UIController* menu = UIController::Instance();
  // Null too when there is no menu yet, or when the panel under that type is of another class.
  return menu ? dynamic_cast<ShopPanel*>(menu->GetPanel(core::UIPanelType::ShopPanel)) : nullptr;
}

void ShopPanel::Start() {
  engine::Ref<ShopPanel> self(this);
  // The smaller count wins, so extra buttons stay unwired and each wired button's index is a valid
  // pack.
  const size_t packs = std::min(list_PackButtons.size(), money_packs::kPacks.size());
  for (size_t i = 0; i < packs; ++i)
    if (list_PackButtons[i])
      list_PackButtons[i]->onClick.AddListener([self, i] {
        if (self) self->OfferPack(static_cast<int>(i));
      });
  if (btn_Free)
    btn_Free->onClick.AddListener([self] {
      if (self) self->TakeDailyGift();
    });
  if (btn_AdFree)
    btn_AdFree->onClick.AddListener([self] {
      if (self) self->AskForFreeMoney();
    });
  if (btn_LuckyWheel)
    btn_LuckyWheel->onClick.AddListener([] {
      ShopClick();
      core::UIManager::Instance()->PushPanel(core::UIPanelType::LuckyWheelPanel);
    });
  engine::log::Info("ShopPanel: daily gift last taken " + data::SaveData::Instance().gotDailyFreeGift);
  RefreshDailyGift();
  // The result is kept so that OnDestroy removes the listener only if this call registered it. The
  // callback is bound to this object, so it must not outlive the component.
  listening_ = battle::ListenForReward(core::EventTypeEnum::AdFreeMoney,
                                       core::CallBack<>::Of(this, &ShopPanel::PayFreeMoney));
  // Hidden until ShowGain has an amount to show.
  if (obj_MoneyTween) obj_MoneyTween->GetObject().SetActive(false);
}

void ShopPanel::OnDestroy() {
  if (listening_)
    battle::StopListening(core::EventTypeEnum::AdFreeMoney, core::CallBack<>::Of(this, &ShopPanel::PayFreeMoney));
}

void ShopPanel::Update() {
  const bool shown = page && page->ActiveInHierarchy();
  // Checked only on the frame the page goes from hidden to shown, which spares parsing the saved
  // date every frame.
  if (shown && !pageShown_) RefreshDailyGift();
  pageShown_ = shown;
}

void ShopPanel::RefreshDailyGift() {
  const bool taken =
      daily_gift::TakenToday(data::SaveData::Instance().gotDailyFreeGift, engine::platform::DateTime::Now());
  // Exactly one of the two is active, as both follow the same answer.
  if (btn_Free) btn_Free->GetObject().SetActive(!taken);
  if (obj_Received) obj_Received->SetActive(taken);
}

void ShopPanel::TakeDailyGift() {
  // A second press in the same frame, or a button shown by mistake, pays nothing more.
  if (daily_gift::TakenToday(data::SaveData::Instance().gotDailyFreeGift, engine::platform::DateTime::Now()))
    return RefreshDailyGift();
  core::UIControllerBase::Instance()->AddMoney(kDailyGift, kDailyGiftCoins);
  // The date is stored before the refresh, which reads it back and swaps the button for the mark.
  data::SaveData::Instance().gotDailyFreeGift = engine::platform::DateTime::Now().ToIso8601();
  RefreshDailyGift();
}

void ShopPanel::AskForFreeMoney() {
  ShopClick();
  core::GameManager& game = *core::GameManager::Instance();
  if (game.isceshi)
    PayFreeMoney();
  else
    game.ShowRewardAD(kFreeMoneyRequest);
}

void ShopPanel::PayFreeMoney() {
  // The upper bound is exclusive, so 1 is added to let the full 1000 be drawn.
  const int amount = engine::random::RangeInt(kFreeMoneyLeast, kFreeMoneyMost + 1);
  ShowGain(amount);
  core::UIControllerBase::Instance()->AddMoney(amount, kFreeMoneyCoins);
}

void ShopPanel::ShowGain(int amount) {
  if (!obj_MoneyTween) return;
  engine::ui::Text& gain = *obj_MoneyTween;
  gain.SetText("+" + std::to_string(amount));
  gain.GetObject().SetActive(true);
  gain.color.a = 1;
  auto* rect = gain.GetRectTransform();
  if (!rect) return;
  // A gain still running from an earlier reward would move and fade the same text, so both tweens
  // are stopped before new ones start.
  for (engine::TweenPtr* tween : {&rise_, &fade_})
    if (*tween) (*tween)->Kill();
  // Back to height 0, since the last rise may have left it at up to 70; x keeps its place.
  rect->SetAnchoredPosition({rect->AnchoredPosition().x, 0});
  rise_ = TweenAnchoredY(*rect, kGainRise, kGainSeconds);
  engine::Ref<engine::ui::Text> text(&gain);
  fade_ = TweenAlpha(gain, 0, kGainSeconds);
  // The quadratic ease fades slowly at first, so the amount stays readable: halfway, at 0.6
  // seconds, a quarter of the fade is done and alpha is 0.75.
  fade_->SetEase(engine::Ease::InQuad).OnComplete([text] {
    if (text) text->GetObject().SetActive(false);
  });
}

void ShopPanel::OfferPack(int index) {
  ShopClick();
  // Must be set before the push, because PurchasePanel reads it when it is entered.
  PurchasePanel::offeredPack = index;
  core::UIManager::Instance()->PushPanel(core::UIPanelType::PurchasePanel);
}

ENGINE_REGISTER_COMPONENT(ShopPanel);

}  // namespace menus
