// The HUD's panel life, its widgets and the operations other screens call.

#include "battle/hud/battle_panel.h"

#include <string>

#include "battle/results/reward_listener.h"
#include "battle/stage_context.h"
#include "core/events/event_center.h"
#include "core/game_manager.h"
#include "core/star_rule.h"
#include "core/ui/ui_manager.h"
#include "core/views/ui_controller_base.h"
#include "data/my_data.h"
#include "data/save/save_data2.h"
#include "engine/core/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "hunt/spawner/wave_manager.h"

namespace battle {
namespace {

constexpr float kBackButtonDelay = 2.5f;  // seconds before the back button shows
constexpr float kBarSeconds = 1;
constexpr float kSignSeconds = 1;  // each of the ready and go signs

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

// The string is the key a widget is set by and the pointer its member, so a member can be renamed
// as long as its string stays.
void BattlePanel::Describe(engine::FieldList<BattlePanel>& f) {
  DescribeBase(f);
  f.Field("pointTxt", &BattlePanel::pointTxt).Field("bulletContent", &BattlePanel::bulletContent);
  f.Field("item_Bullet", &BattlePanel::item_Bullet).Field("image_Score", &BattlePanel::image_Score);
  f.Field("image_AddScore", &BattlePanel::image_AddScore).Field("list_Goal", &BattlePanel::list_Goal);
  f.Field("list_StarParticle", &BattlePanel::list_StarParticle);
  f.Field("gameObject_ReadyTween", &BattlePanel::gameObject_ReadyTween);
  f.Field("gameObject_FinishTween", &BattlePanel::gameObject_FinishTween);
  f.Field("btn_Back", &BattlePanel::btn_Back).Field("infraredbtn", &BattlePanel::infraredbtn);
  f.Field("infraredTime", &BattlePanel::infraredTime);
  f.Field("infraredactivesprite", &BattlePanel::infraredactivesprite);
  f.Field("infraredinactivesprite", &BattlePanel::infraredinactivesprite);
  f.Field("joystickA", &BattlePanel::joystickA).Field("joystickB", &BattlePanel::joystickB);
  f.Field("joystickC", &BattlePanel::joystickC).Field("Text_BulletNum", &BattlePanel::Text_BulletNum);
  f.Field("ready", &BattlePanel::ready).Field("go", &BattlePanel::go);
  f.Field("_starParent", &BattlePanel::_starParent).Field("_starLight", &BattlePanel::_starLight);
  f.Field("list_ExpImage", &BattlePanel::list_ExpImage).Field("_starInitPos", &BattlePanel::_starInitPos);
  f.Field("marker", &BattlePanel::marker);
}

BattlePanel* BattlePanel::Instance() { return dynamic_cast<BattlePanel*>(instance.Get()); }

// ---- panel life ----

void BattlePanel::OnCreated() {
  UIBase::OnCreated();
  engine::Ref<BattlePanel> self(this);
  game_.Reset(&Game());
  // The callback holds a Ref instead of a bare `this`, so a change announced after the HUD is gone
  // does nothing. OnDestroy needs the returned id to unsubscribe.
  propertySubscription_ = game_->PropertyChanged.Add([self](const void*, std::string_view property) {
    if (self) self->Display(property);
  });
  instance.Reset(this);
  if (_starParent)
    for (engine::SceneObject* star : _starParent->Children()) star->SetActive(false);
  if (infraredbtn)
    infraredbtn->onClick.AddListener([self] {
      if (self) self->StartNightVision();
    });
}

void BattlePanel::Start() {
  if (pointTxt && pointTxt->GetObject().Parent()) pointTxt->GetObject().Parent()->SetActive(false);
  core::EventCenter::AddListener(core::EventTypeEnum::AddScore,
                                 core::CallBack<int>::Of(this, &BattlePanel::AddScoreTween));
  core::EventCenter::AddListener(core::EventTypeEnum::Text_BulletNumByString,
                                 core::CallBack<int, int>::Of(this, &BattlePanel::Text_BulletNumByString));
  subscribed_ = true;
  engine::Ref<BattlePanel> self(this);
  if (btn_Back)
    btn_Back->onClick.AddListener([self] {
      if (self) self->BackAction();
    });
  // GameFailure holds a single function, so the one already there is wrapped and runs first; plain
  // assignment would drop it. Should the wrapper outlast the HUD, the empty `self` leaves only the
  // earlier function to run.
  std::function<void()> previous = Game().GameFailure;
  Game().GameFailure = [previous, self] {
    if (previous) previous();
    if (self) self->HitAttackExit();
  };
  // The stars start from where the layout puts these images, so lay out first.
  engine::World::Current().GetSystem<engine::ui::UISystem>().LayoutNow();
  _list_exp_temp.clear();
  // A missing image still adds a zero entry, so position i belongs to image i: with the second
  // image absent, the third position stays at index 2.
  for (size_t i = 0; i < list_ExpImage.size() && i < 3; ++i)
    _list_exp_temp.push_back(list_ExpImage[i] ? list_ExpImage[i]->GetTransform().Position()
                                              : engine::Vector3{});
}

void BattlePanel::OnDestroy() {
  // Another HUD may have registered itself since, and its entry must not be cleared.
  if (instance.Get() == this) instance.Reset();
  if (game_) game_->PropertyChanged.Remove(propertySubscription_);
  // Set in Start, so a HUD destroyed before Start has no bus listeners to take off. The property
  // subscription above dates from OnCreated and has its own check.
  if (!subscribed_) return;
  // The bus outlives every world; a HUD that goes must not be called afterwards.
  StopListening(core::EventTypeEnum::AddScore, core::CallBack<int>::Of(this, &BattlePanel::AddScoreTween));
  StopListening(core::EventTypeEnum::Text_BulletNumByString,
                core::CallBack<int, int>::Of(this, &BattlePanel::Text_BulletNumByString));
}

void BattlePanel::OnEnter() {
  // The HUD fills the screen: grown with the panels' overshoot it would spill past the edges.
  GrowIn(engine::Ease::OutQuad);
  InitGoal();
  SetActive(gameObject_ReadyTween, true);
  // Left over from the last stage's win; this stage has not finished yet.
  SetActive(gameObject_FinishTween, false);
  // SetGoalStar may have switched this off when the bar filled up in the last stage.
  SetBackCatchesTouches(true);
  WinDoScale();
  CanotGetPrice();
  StartRoutine(ShowBackLater());
  ResetForStage();
  ShowStageControls();
  // Display runs only when a property changes, so the row and count are filled by hand here; a
  // stage entered with the number unchanged would otherwise keep what it showed before.
  SetBulletNumber(Game().BulletNumber());
  ShowBulletCount();
}

void BattlePanel::OnExit() {
  ExitAtOnce();
  engine::SceneObject* banner = pointTxt ? pointTxt->GetObject().Parent() : nullptr;
  if (banner) banner->SetActive(false);
  StopNightVision();
  // Stops a ShowBackLater still waiting, which would otherwise bring up the back button after the
  // HUD has left.
  StopAllRoutines();
  // Ends a bar tween in progress, since SetGoalStar names this object as its owner. The banner is
  // a separate object and needs its own call.
  engine::tween::KillTweensOf(&GetObject());
  if (banner) engine::tween::KillTweensOf(banner);
  startCheckBullet = false;
}

engine::Routine BattlePanel::ShowBackLater() {
  co_await engine::WaitSeconds{kBackButtonDelay};
  if (btn_Back) btn_Back->GetObject().SetActive(true);
}

// The same panel object serves later stages, so whatever must not carry over is put back here:
// star count and flags, danger warning, night vision, the marker's wait. A new per-stage member
// needs a line here too.
void BattlePanel::ResetForStage() {
  core::GameManager& game = Game();
  game.nowStar = 0;
  donefillamount = false;
  flag_star_1 = flag_star_2 = flag_star_3 = false;
  last_flag_star_1 = last_flag_star_2 = last_flag_star_3 = false;
  game.hasattacking = false;
  if (waring) waring->GetObject().SetActive(false);
  game.canShowDanger = true;
  game.CantMoveScreen = false;
  startCheckBullet = false;
  hasbullet = true;
  StopNightVision();
  if (infraredbtn) {
    infraredbtn->SetInteractable(true);
    if (auto* look = infraredbtn->GetComponent<engine::ui::Image>()) look->sprite = infraredactivesprite;
  }
  if (infraredTime) infraredTime->fillAmount = 1;
  sinceShot_ = 0;
  bulletsSeen_ = game.BulletNumber();
  SetActive(marker, false);
}

void BattlePanel::ShowStageControls() {
  const bool underwater = Game().IsUnderwaterStage();
  SetActive(joystickA, underwater);
  SetActive(joystickB, underwater);
  SetActive(joystickC, underwater);
  // Nothing is shot under water: the row goes with its panel and count, and night vision too.
  if (bulletContent && bulletContent->Parent()) bulletContent->Parent()->SetActive(!underwater);
  if (infraredbtn) infraredbtn->GetObject().SetActive(!underwater);
  if (!underwater || !joystickB) return;
  if (auto* rect = joystickB->GetComponent<engine::ui::RectTransform>()) {
    // Written on each underwater entry, so it overrides the template's layout. The size keeps a
    // width to height ratio of 9 to 16: 800 x 16 / 9 = 1422.222.
    rect->SetAnchoredPosition3D({540, 960, 0});
    rect->SetSizeDelta({800, 1422.222f});
  }
}

void BattlePanel::SetBackCatchesTouches(bool catches) {
  if (!btn_Back) return;
  // Only the image's touch target changes: the button stays visible and keeps its listener.
  if (auto* image = btn_Back->GetComponent<engine::ui::Image>()) image->raycastTarget = catches;
}

// ---- widgets ----

void BattlePanel::InitGoal() {
  if (image_Score) image_Score->fillAmount = 0;
  const int goal = StageGoal();
  // Each mark goes back to its unearned look, star hidden and number shown. A mark without an
  // "Image" child still gets its star hidden, but no number.
  for (size_t i = 0; i < list_Goal.size() && i < 3; ++i) {
    engine::SceneObject* mark = list_Goal[i].Get();
    if (!mark) continue;
    if (engine::SceneObject* star = mark->Find("Star")) star->SetActive(false);
    engine::SceneObject* image = mark->Find("Image");
    if (!image) continue;
    image->SetActive(true);
    if (engine::SceneObject* text = image->Find("Text"))
      if (auto* label = text->GetComponent<engine::ui::Text>())
        label->SetText(std::to_string(core::star_rule::GoalMark(goal, static_cast<int>(i))));
  }
}

// Names are compared as text and must match what GameManager announces; others are ignored. A
// bullet change redraws row and count together, a score change only moves the bar.
void BattlePanel::Display(std::string_view property) {
  if (property == "BulletNumber") {
    SetBulletNumber(Game().BulletNumber());
    ShowBulletCount();
  } else if (property == "NowScore")
    SetGoalStar();
}

void BattlePanel::SetGoalStar() {
  if (!image_Score) return;
  const float target = core::star_rule::Progress(Game().NowScore(), StageGoal());
  engine::Ref<engine::ui::Image> bar = image_Score;
  engine::Ref<BattlePanel> self(this);
  // The first function gives the tween its start, so the bar moves on from the fill it shows now,
  // not from zero. Both functions test `bar`, as the image may go while the tween runs.
  engine::tween::To<float>([bar] { return bar ? bar->fillAmount : 0.0f; },
                           [bar](float v) {
                             if (bar) bar->fillAmount = v;
                           },
                           target, kBarSeconds, &GetObject())
      ->OnUpdate([self, bar] {
        // Goes on only once the bar is full, and then acts while the third star is still hidden:
        // from there the back button's image no longer catches touches. A fill of 0.95 changes
        // nothing, nor does a panel with fewer than three marks.
        if (!self || !bar || bar->fillAmount < 1 || self->list_Goal.size() < 3 || !self->list_Goal[2]) return;
        engine::SceneObject* lastStar = self->list_Goal[2]->Find("Star");
        if (lastStar && !lastStar->ActiveSelf()) self->SetBackCatchesTouches(false);
      });
}

// From 5 icons to 3, the two front ones are destroyed; from 3 to 5, two copies join at the end. A
// negative count empties the row.
void BattlePanel::SetBulletNumber(int count) {
  if (count < 0) count = 0;
  // The template and the row are part of the condition because without them no icon can be added
  // and the loop would never end.
  while (static_cast<int>(list_Bullet.size()) < count && item_Bullet && bulletContent) {
    engine::SceneObject* icon = engine::World::Current().Instantiate(*item_Bullet, bulletContent.Get());
    icon->SetActive(true);
    list_Bullet.emplace_back(icon);
  }
  while (static_cast<int>(list_Bullet.size()) > count) {
    // An icon already destroyed elsewhere leaves an empty reference; its entry is erased all the
    // same, so the loop still moves on.
    if (engine::SceneObject* icon = list_Bullet.front().Get()) engine::World::Current().Destroy(icon);
    list_Bullet.erase(list_Bullet.begin());
  }
}

// The count follows the bullets as the row does, out of the weapon's full load.
void BattlePanel::ShowBulletCount() {
  const core::WeaponScriptBase* weapon = Game().nowWeapon.Get();
  if (weapon && weapon->mData) Text_BulletNumByString(Game().BulletNumber(), weapon->mData->bulletCount);
}

void BattlePanel::Text_BulletNumByString(int nowBulletNum, int sumBulletNum) {
  if (Text_BulletNum)
    Text_BulletNum->SetText(std::to_string(nowBulletNum) + "/" + std::to_string(sumBulletNum));
}

// Shows the signs one after the other: ready grows from zero to full size and vanishes, and only
// its completion starts go. At 1 second each the pair takes 2 seconds. If either sign is missing,
// neither is animated.
void BattlePanel::WinDoScale() {
  if (!ready || !go) return;
  engine::Ref<engine::SceneObject> readySign = ready, goSign = go;
  readySign->GetTransform().SetLocalScale(engine::Vector3::Zero());
  goSign->GetTransform().SetLocalScale(engine::Vector3::Zero());
  // In real time: a first shot's slow motion would hold "Go!" over the flight for seconds.
  engine::tween::Scale(readySign->GetTransform(), 1, kSignSeconds)
      ->SetUnscaled()
      .OnComplete([readySign, goSign] {
        if (readySign) readySign->GetTransform().SetLocalScale(engine::Vector3::Zero());
        if (!goSign) return;
        engine::tween::Scale(goSign->GetTransform(), 1, kSignSeconds)->SetUnscaled().OnComplete([goSign] {
          if (goSign) goSign->GetTransform().SetLocalScale(engine::Vector3::Zero());
        });
      });
}

// ---- calls from the flow ----

void BattlePanel::StopOtherPop() {
  StopNightVision();
  StopAllRoutines();
  core::UIManager::Instance()->PopPanel("FailPanel(Clone)");
}

// The way back once the death move has ended. A menu with a failure overlay of its own has
// shown it since the attack and goes back at once; without one the fail panel tells the loss,
// and its Back takes the same way.
void BattlePanel::HitAttackExit() {
  if (core::UIControllerBase::Instance()->HasFailureOverlay())
    Game().FailBackToMain();
  else
    core::UIManager::Instance()->PushPanel(core::UIPanelType::FailPanel);
}

void BattlePanel::ShowTrophy(int index) { Game().SetGetTrophy(true); }

// Raises the trophy flag when the stage has a trophy the player does not own yet. A `TrophyLevel`
// of 0 means there is none; a trophy missing from the owned list counts the same as one stored as
// false.
void BattlePanel::CanotGetPrice() {
  const int trophy = data::MyData::GetSceneDataByID(Game().NowLevel()).TrophyLevel;
  if (trophy == 0) return;
  const auto& owned = data::SaveData2::Instance().List_TrophyGet();
  auto it = owned.find(trophy);
  if (it == owned.end() || !it->second) ShowTrophy(trophy);
}

void BattlePanel::BackAction() {
  PlayEffect(core::AudioType::按钮点击);
  core::UIManager::Instance()->PopPanel(GetObject().Name());
  Game().FailBackToMain();
  // Hidden again, so the next entry starts without it until ShowBackLater brings it back.
  if (btn_Back) btn_Back->GetObject().SetActive(false);
  if (hunt::WaveManager* spawner = hunt::WaveManager::_instance.Get()) spawner->StopFishGame();
}

ENGINE_REGISTER_COMPONENT(BattlePanel);

}  // namespace battle
