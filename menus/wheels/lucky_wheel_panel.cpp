/*
 * Draws the wheel's amounts, picks the winning segment before the wheel moves, animates the turn
 * to it and pays its amount. OnEnter starts a spin, Update turns real time into fixed steps, and
 * Step clears isRotate at the end, which both a new spin and a payout need. The amount is held
 * only in the segment's label: DrawAmounts writes it and PayOut parses it back.
 */
#include "menus/wheels/lucky_wheel_panel.h"

#include <charconv>
#include <cmath>
#include <string>

#include "battle/results/reward_listener.h"
#include "core/audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/ui/ui_manager.h"
#include "core/views/ui_controller_base.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace menus {
namespace {
// Four whole turns of 360 degrees, so they lengthen the spin without changing where it stops.
constexpr float kTurnsBeforeLanding = 1440;
constexpr int kSpinSteps = 200;
constexpr float kEdgeMargin = 3;
constexpr int kTopSegment = 6;

void WheelClick() { core::AudioManager::Instance()->PlaySound(core::AudioType::按钮点击, 1); }
}  // namespace

void LuckyWheelPanel::Describe(engine::FieldList<LuckyWheelPanel>& f) {
  DescribeBase(f);
  f.Field("btn_Again", &LuckyWheelPanel::btn_Again).Field("btn_AD", &LuckyWheelPanel::btn_AD);
  f.Field("btn_Close", &LuckyWheelPanel::btn_Close).Field("tr_Wheel", &LuckyWheelPanel::tr_Wheel);
  f.Field("list_WheelText", &LuckyWheelPanel::list_WheelText);
}

void LuckyWheelPanel::OnCreated() {
  UIBase::OnCreated();
  engine::Ref<LuckyWheelPanel> self(this);
  if (btn_Again)
    btn_Again->onClick.AddListener([self] {
      if (self) self->Again();
    });
  if (btn_AD)
    btn_AD->onClick.AddListener([self] {
      if (self) self->Collect();
    });
  if (btn_Close)
    btn_Close->onClick.AddListener([self] {
      if (!self) return;
      WheelClick();
      core::UIManager::Instance()->PopPanel(self->GetObject().Name());
    });
}

void LuckyWheelPanel::Start() {
  // The result tells OnDestroy whether there is a listener to remove. The callback is built from
  // this, so it must not stay registered after the panel is destroyed.
  listening_ = battle::ListenForReward(core::EventTypeEnum::AdLuckyWheel,
                                       core::CallBack<>::Of(this, &LuckyWheelPanel::PayOut));
}

void LuckyWheelPanel::OnDestroy() {
  if (listening_)
    battle::StopListening(core::EventTypeEnum::AdLuckyWheel, core::CallBack<>::Of(this, &LuckyWheelPanel::PayOut));
}

void LuckyWheelPanel::OnEnter() {
  UIBase::OnEnter();
  showing_ = true;
  core::GameManager::Instance()->isPause = true;
  // Spin adds one, so the count is 2 after the opening spin; presses of Again with the wheel at
  // rest then take it to 3, 1, 2, 3 and so on.
  rotateTimes = 1;
  DrawAmounts();
  Spin();
}

void LuckyWheelPanel::OnExit() {
  UIBase::OnExit();
  showing_ = false;
  EndPause();
}

void LuckyWheelPanel::AutoPopEvent() {
  showing_ = false;
  EndPause();
}

void LuckyWheelPanel::EndPause() {
  core::GameManager& game = *core::GameManager::Instance();
  game.isPause = false;
  game.CantMoveScreen = false;
}

void LuckyWheelPanel::DrawAmounts() {
  for (int k = 0; k < kSegments && k < static_cast<int>(list_WheelText.size()); ++k) {
    // The upper bound is exclusive, hence the + 1: k = 2 draws from 601 to 900.
    const int amount = k < kTopSegment ? engine::random::RangeInt(1 + 300 * k, 300 + 300 * k + 1)
                                       : engine::random::RangeInt(2500, 3001);
    if (list_WheelText[k]) list_WheelText[k]->SetText(std::to_string(amount));
  }
}

void LuckyWheelPanel::Spin() {
  if (isRotate) return;
  isRotate = true;
  rotateTimes += 1;
  // Each spin starts again from 0, because the landing angle is measured from rest and not from
  // the last stop.
  turned_ = 0;
  ShowTurn();
  engine::log::Info("LuckyWheelPanel: the wheel at rest (0)");
  whichReward = engine::random::RangeInt(0, kSegments);
  // Segment 2 covers 102.84 to 154.26 degrees; with the margin the landing is drawn between 105.84
  // and 151.26, which keeps the pointer off the borders.
  const float from = kSegmentDegrees * static_cast<float>(whichReward) + kEdgeMargin;
  const float landing = engine::random::RangeFloat(from, from + kSegmentDegrees - 2 * kEdgeMargin);
  engine::log::Info("LuckyWheelPanel: segment " + std::to_string(whichReward) + " at " + std::to_string(landing) +
                    " degrees");
  // The steps shrink evenly from a first step a to 0, and their sum is 100a, so a is the whole
  // turn divided by 100. A landing of 128 makes 1568 degrees: the first step is 15.68 and each
  // later one about 0.079 less.
  TotalZEuler = (landing + kTurnsBeforeLanding) * 2 / kSpinSteps;
  stepShrink_ = TotalZEuler / (kSpinSteps - 1);
  pendingSteps_ = 0;
  core::AudioManager::Instance()->PlaySound(core::AudioType::RotatePrize, 1);
  engine::log::Info("LuckyWheelPanel: spin starts at " + std::to_string(engine::time::Realtime()) + " s");
}

void LuckyWheelPanel::Update() {
  if (!isRotate) return;
  // The part of a step left over is carried to the next frame: 0.025 s makes 1.5 steps, so one
  // runs now and half a step waits.
  pendingSteps_ += engine::time::UnscaledDelta() * kStepsPerSecond;
  // isRotate is tested again after each step, so a long frame cannot turn the wheel past its
  // landing.
  while (isRotate && pendingSteps_ >= 1) {
    pendingSteps_ -= 1;
    Step();
  }
}

void LuckyWheelPanel::Step() {
  turned_ += TotalZEuler;
  ShowTurn();
  TotalZEuler -= stepShrink_;
  // Rounding may leave a tiny rest above 0 after step 199; one more step then adds next to nothing
  // and ends the spin.
  if (TotalZEuler > 0) return;
  isRotate = false;
  engine::log::Info("LuckyWheelPanel: spin ends at " + std::to_string(engine::time::Realtime()) + " s");
}

void LuckyWheelPanel::ShowTurn() {
  if (tr_Wheel)
    tr_Wheel->GetTransform().SetLocalRotation(
        engine::Quaternion::Euler(0, 0, static_cast<float>(std::fmod(turned_, 360.0))));
}

void LuckyWheelPanel::Again() {
  WheelClick();
  if (rotateTimes > 2) rotateTimes = 0;
  Spin();
}

void LuckyWheelPanel::Collect() {
  WheelClick();
  core::GameManager& game = *core::GameManager::Instance();
  if (game.isceshi)
    PayOut();
  else
    game.ShowRewardAD(kRewardRequest);
}

void LuckyWheelPanel::PayOut() {
  // The reward may arrive after the panel has closed or during another spin. whichReward already
  // names the new segment while the wheel turns, so paying then would give a prize not yet shown.
  if (!showing_ || isRotate) return;
  if (whichReward < 0 || whichReward >= static_cast<int>(list_WheelText.size()) || !list_WheelText[whichReward])
    return;
  const std::string& label = list_WheelText[whichReward]->text();
  int amount = 0;
  // Parsing fails when the label does not begin with a number or the number is too large for an
  // int; text after the digits is ignored.
  if (std::from_chars(label.data(), label.data() + label.size(), amount).ec != std::errc{}) {
    engine::log::Error("LuckyWheelPanel: the segment's label is no amount (" + label + ")");
    return;
  }
  engine::log::Info("加钱" + std::to_string(amount));
  core::UIControllerBase::Instance()->AddMoney(amount, kRewardCoins);
  core::UIManager::Instance()->PopPanel(GetObject().Name());
}

ENGINE_REGISTER_COMPONENT(LuckyWheelPanel);

}  // namespace menus
