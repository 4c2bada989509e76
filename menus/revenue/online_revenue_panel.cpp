/*
 * Offers the amount held in GameManager.OnlineRevenue, either as it is or doubled for a rewarded
 * video. Both ways end in Collect, which pays out, empties the counter and closes the panel. The
 * amount is read when it is collected, not when the panel opens, and showing_ keeps a reward event
 * from paying into a closed panel.
 */
#include "menus/revenue/online_revenue_panel.h"

#include <string>

#include "battle/results/reward_listener.h"
#include "core/audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/ui/ui_manager.h"
#include "core/views/ui_controller_base.h"
#include "engine/math/mathf.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace menus {
namespace {
constexpr engine::Vector2 kRaised{0, 60};
}

void OnlineRevenuePanel::Describe(engine::FieldList<OnlineRevenuePanel>& f) {
  DescribeBase(f);
  f.Field("btn_AD", &OnlineRevenuePanel::btn_AD).Field("btn_No", &OnlineRevenuePanel::btn_No);
  f.Field("text_Money", &OnlineRevenuePanel::text_Money);
}

void OnlineRevenuePanel::OnCreated() {
  UIBase::OnCreated();
  engine::Ref<OnlineRevenuePanel> self(this);
  if (btn_AD)
    btn_AD->onClick.AddListener([self] {
      if (self) self->AskForDouble();
    });
  if (btn_No)
    btn_No->onClick.AddListener([self] {
      if (self) self->CollectPlain();
    });
}

void OnlineRevenuePanel::Start() {
  // The subscription lasts until OnDestroy and not just while the panel is open, so the event can
  // also arrive after closing; CollectDouble then ignores it.
  listening_ = battle::ListenForReward(core::EventTypeEnum::AdOnlineRevenue,
                                       core::CallBack<>::Of(this, &OnlineRevenuePanel::CollectDouble));
}

void OnlineRevenuePanel::OnDestroy() {
  if (listening_)
    battle::StopListening(core::EventTypeEnum::AdOnlineRevenue,
                          core::CallBack<>::Of(this, &OnlineRevenuePanel::CollectDouble));
}

void OnlineRevenuePanel::OnEnter() {
  UIBase::OnEnter();
  showing_ = true;
  if (auto* rect = GetComponent<engine::ui::RectTransform>()) rect->SetOffsetMax(kRaised);
  ShowAmount();
}

void OnlineRevenuePanel::OnExit() {
  UIBase::OnExit();
  showing_ = false;
}

void OnlineRevenuePanel::Update() {
  // The amount is read again on each update, so the text follows any change to OnlineRevenue while
  // the panel is open.
  if (showing_) ShowAmount();
}

void OnlineRevenuePanel::ShowAmount() {
  if (text_Money) text_Money->SetText(std::to_string(core::GameManager::Instance()->OnlineRevenue));
}

void OnlineRevenuePanel::CollectPlain() {
  core::AudioManager::Instance()->PlaySound(core::AudioType::按钮点击, 1);
  Collect(false, kPlainCoins);
}

void OnlineRevenuePanel::AskForDouble() {
  core::AudioManager::Instance()->PlaySound(core::AudioType::按钮点击, 1);
  core::GameManager& game = *core::GameManager::Instance();
  // In test mode the doubled amount is paid within this call. Otherwise the panel stays open after
  // the request, and payment waits for the AdOnlineRevenue event to reach CollectDouble.
  if (game.isceshi)
    CollectDouble();
  else
    game.ShowRewardAD(kDoubleRequest);
}

void OnlineRevenuePanel::CollectDouble() {
  if (showing_) Collect(true, kDoubleCoins);
}

// doubled decides the amount; coins has no part in that sum and is only handed on to AddMoney.
void OnlineRevenuePanel::Collect(bool doubled, int coins) {
  core::GameManager& game = *core::GameManager::Instance();
  // With nothing to collect no money is added, but the panel still closes below.
  if (game.OnlineRevenue > 0) {
    const int amount = game.OnlineRevenue;
    // An amount of 30 pays 60 when doubled. The saturating sum stops a very large amount at the
    // integer limit, where a plain addition would overflow.
    core::UIControllerBase::Instance()->AddMoney(doubled ? engine::mathf::SaturatingAdd(amount, amount) : amount,
                                                 coins);
    // Emptying the counter after the payment keeps the same amount from being collected a second
    // time.
    game.OnlineRevenue = 0;
  }
  core::UIManager::Instance()->PopPanel(GetObject().Name());
}

ENGINE_REGISTER_COMPONENT(OnlineRevenuePanel);

}  // namespace menus
