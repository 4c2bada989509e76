/*
 * Settles a won stage and pays its reward. OnEnter saves the result, puts the gun away and starts
 * StarShow, which reveals the collect button at its end. Both kinds of payment pass through paid_,
 * which OnEnter opens and the first payment closes, and both finish in ReturnToMenu. The doubled
 * reward can arrive later as an event, so Start subscribes to it and OnDestroy unsubscribes.
 * Payments read NowScore, so they come before ReturnToMenu moves stage select on.
 */
#include "battle/results/success_panel.h"

#include <string>

#include "battle/results/reward_listener.h"
#include "battle/stage_context.h"
#include "core/audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/standins/log_server_manager.h"
#include "core/views/trophy_panel_base.h"
#include "core/star_rule.h"
#include "core/ui/ui_manager.h"
#include "core/views/sdk_base.h"
#include "core/views/stage_panel_base.h"
#include "core/views/ui_controller_base.h"
#include "data/my_data.h"
#include "data/save/save_data.h"
#include "data/save/save_data2.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace battle {
namespace {

constexpr float kGlowLead = 0.5f;   // seconds of glow before the first star
constexpr float kBurstLead = 0.2f;  // from a star's burst to its image
constexpr float kStarPause = 0.5f;  // after each star
constexpr float kBurstScale = 20;
constexpr int kCollectCoins = 5;
constexpr int kDoubleCoins = 10;
constexpr int kCollectsPerOffer = 2;  // the turntable and an interstitial every second collect
constexpr int kTurntableAfterStage = 10;
constexpr int kPromptAfterWins = 3;  // the rating prompt comes on the win after these
constexpr float kReturnAfterReward = 0.5f;

void SetTrophyLook(engine::ui::RawImage* image, engine::Color color) {
  if (image) image->color = color;
}

}  // namespace

void SuccessPanel::Describe(engine::FieldList<SuccessPanel>& f) {
  DescribeBase(f);
  f.Field("guang", &SuccessPanel::guang).Field("array_Star", &SuccessPanel::array_Star);
  f.Field("array_StarObj", &SuccessPanel::array_StarObj).Field("btn_Get", &SuccessPanel::btn_Get);
  f.Field("btn_Double", &SuccessPanel::btn_Double).Field("text_Money", &SuccessPanel::text_Money);
  f.Field("rawImage_Trophy", &SuccessPanel::rawImage_Trophy);
}

void SuccessPanel::OnCreated() {
  UIBase::OnCreated();
  engine::Ref<SuccessPanel> self(this);
  if (btn_Get)
    btn_Get->onClick.AddListener([self] {
      if (self) self->CollectOnce();
    });
  if (btn_Double)
    btn_Double->onClick.AddListener([self] {
      if (self) self->CollectTwice();
    });
}

void SuccessPanel::Start() {
  listening_ = ListenForReward(core::EventTypeEnum::AdDoubleLevelReward,
                               core::CallBack<>::Of(this, &SuccessPanel::OnDoubleReward));
}

void SuccessPanel::OnDestroy() {
  if (listening_)
    StopListening(core::EventTypeEnum::AdDoubleLevelReward,
                  core::CallBack<>::Of(this, &SuccessPanel::OnDoubleReward));
}

void SuccessPanel::OnEnter() {
  UIBase::OnEnter();
  // Stars and the collect button may still be showing from an earlier entry; StarShow brings them
  // back one after the other.
  for (auto& star : array_StarObj)
    if (star) star->SetActive(false);
  if (btn_Get) btn_Get->GetObject().SetActive(false);
  paid_ = false;
  moneycount = StageGoal();
  SetStar();
  SetData();
  Quarto::SDKBase::Instance()->ShowMRec();
  PutTheGunAway();
}

void SuccessPanel::OnExit() {
  ExitAtOnce();
  if (guang) guang->GetObject().SetActive(false);
}

void SuccessPanel::SetStar() {
  core::GameManager& game = Game();
  // The count saved and logged is worked out anew from score and goal, whereas the show below is
  // given game.nowStar. A change to one does not reach the other.
  const int count = core::star_rule::StarsOnSuccess(core::star_rule::Progress(game.NowScore(), StageGoal()));
  data::SaveData2::Instance().SetLevelStarCount(game.NowLevel(), count);
  // A show left over from an earlier entry is stopped first, or two routines would light the same
  // stars.
  StopRoutine(starShow_);
  starShow_ = StartRoutine(StarShow(game.nowStar));
  core::LogServerManager::Instance()->LogMissionPassEvent(std::to_string(game.NowLevel()), count);
}

void SuccessPanel::SetData() {
  core::GameManager& game = Game();
  if (text_Money) text_Money->SetText(std::to_string(game.NowScore()));
  data::SaveData& save = data::SaveData::Instance();
  // Winning a stage that was already completed skips this whole block, so a replay neither moves
  // CompleteLevel nor counts toward the rating prompt.
  if (save.CompleteLevel < game.NowLevel()) {
    save.SetCompleteLevel(game.NowLevel());
    // RateLevel comes from record 1 whatever stage was won, unlike TrophyLevel below, which comes
    // from the stage's own record.
    if (save.CompleteLevel >= data::MyData::GetSceneDataByID(1).RateLevel && !save.RatedGame) {
      save.showEvaluatenum += 1;
      // With a limit of 3, the counts 1, 2 and 3 pass quietly; the fourth win opens the prompt and
      // the count starts again from 0.
      if (save.showEvaluatenum > kPromptAfterWins) {
        core::UIControllerBase::Instance()->ShowRate();
        save.showEvaluatenum = 0;
      }
    }
  }
  engine::ui::RawImage* menuTrophy = core::UIControllerBase::Instance()->rawImage_Trophy.Get();
  if (game.GetTrophy()) {
    if (rawImage_Trophy) rawImage_Trophy->GetObject().SetActive(true);
    SetTrophyLook(rawImage_Trophy.Get(), engine::Color::White());
    SetTrophyLook(menuTrophy, engine::Color::White());
    if (menuTrophy) {
      if (auto* rect = menuTrophy->GetComponent<engine::ui::RectTransform>())
        rect->SetAnchoredPosition({0, 0});
      // The menu's trophy is opaque but has no size, so it stays unseen until its scale is raised
      // again.
      menuTrophy->GetTransform().SetLocalScale(engine::Vector3::Zero());
    }
    const int trophy = data::MyData::GetSceneDataByID(game.NowLevel()).TrophyLevel;
    ShowTrophy(trophy);
    core::TrophyPanelBase::Single()->GetTrophy(trophy);
  } else {
    // Alpha 0 hides both images without touching their active state; the branch above makes them
    // opaque again when a trophy is won.
    SetTrophyLook(rawImage_Trophy.Get(), {1, 1, 1, 0});
    SetTrophyLook(menuTrophy, {1, 1, 1, 0});
  }
  PlayEffect(core::AudioType::胜利);
}

void SuccessPanel::ShowTrophy(int index) {
  Game().SetGetTrophy(true);
  core::UIControllerBase::Instance()->ShowTrophy(index);
}

void SuccessPanel::PutTheGunAway() {
  core::GameManager& game = Game();
  if (game.gunObj) engine::World::Current().Destroy(game.gunObj.Get());
  if (game.sceneCamera) game.sceneCamera->SetEnabled(true);
  core::UIControllerBase::Instance()->ShowHomePage(2);
}

// Still in the result's state, so the next stage's scene loads quietly.
void SuccessPanel::MoveOnToNextStage() { core::StagePanelBase::Instance()->ScrollToLevel(Game().NowLevel() + 1); }

// Three stars take 0.5 + 3 x (0.2 + 0.5) = 2.6 s before the collect button appears; with no stars
// it comes after 0.5 s.
engine::Routine SuccessPanel::StarShow(int stars) {
  if (guang) {
    guang->GetObject().SetActive(true);
    guang->Play();
  }
  co_await engine::WaitSeconds{kGlowLead};
  // The loop is bounded by the star images, so a larger count cannot index past them. A star with
  // no matching entry in array_Star only lacks its burst.
  for (int i = 0; i < stars && i < static_cast<int>(array_StarObj.size()); ++i) {
    if (i < static_cast<int>(array_Star.size()) && array_Star[i]) {
      array_Star[i]->GetTransform().SetLocalScale(engine::Vector3::One() * kBurstScale);
      array_Star[i]->Restart();
    }
    co_await engine::WaitSeconds{kBurstLead};
    if (array_StarObj[i]) array_StarObj[i]->SetActive(true);
    PlayEffect(core::AudioType::星星达成);
    co_await engine::WaitSeconds{kStarPause};
  }
  if (btn_Get) btn_Get->GetObject().SetActive(true);
}

void SuccessPanel::StopStarShow() {
  // The routine is stopped before the stars are hidden, or it could light another one afterwards.
  StopRoutine(starShow_);
  for (auto& burst : array_Star)
    if (burst) burst->Stop(true);
  for (auto& star : array_StarObj)
    if (star) star->SetActive(false);
}

// ---- the reward ----

void SuccessPanel::CollectOnce() {
  if (paid_) return;
  // Closed before any money moves, so a reward event that arrives later finds nothing left to pay.
  paid_ = true;
  core::GameManager& game = Game();
  core::UIControllerBase* menu = core::UIControllerBase::Instance();
  menu->ShowDownPanel(0);
  menu->AddMoney(game.NowScore(), kCollectCoins);
  core::LogServerManager::Instance()->LogMoneyChange(game.NowScore(), "结算单倍");
  ReturnToMenu();
  menu->hasInterstitial = true;
  StopStarShow();
  Quarto::SDKBase::Instance()->HideMRec();
  // The count belongs to the panel and carries over between showings: the first collect makes it 1
  // and returns here, the second makes it 2 and goes on. OnDoubleReward does not add to it.
  if (++turntablenum < kCollectsPerOffer) return;
  turntablenum = 0;
  // The test is strict, so level 10 gives no turntable and level 11 does; the interstitial below
  // follows in both cases. NowLevel is read after ReturnToMenu has scrolled stage select on.
  if (game.NowLevel() > kTurntableAfterStage) menu->ShowTurntable();
  Quarto::SDKBase::Instance()->ShowIV();
}

void SuccessPanel::CollectTwice() {
  if (paid_) return;
  // paid_ is left open while the video runs; closing it here would make OnDoubleReward refuse the
  // reward it is waiting for.
  if (Game().isceshi)
    OnDoubleReward();
  else
    Game().ShowRewardAD(1);
}

void SuccessPanel::OnDoubleReward() {
  if (paid_) return;  // a late video after the single payment, or a second reward
  paid_ = true;
  core::GameManager& game = Game();
  core::UIControllerBase* menu = core::UIControllerBase::Instance();
  menu->hasInterstitial = true;
  // A score of 300 pays 600 with 10 coins here, against 300 with 5 coins in CollectOnce.
  menu->AddMoney(2 * game.NowScore(), kDoubleCoins);
  core::LogServerManager::Instance()->LogMoneyChange(2 * game.NowScore(), "结算双倍");
  Quarto::SDKBase::Instance()->HideMRec();
  // The money is already paid and only the way back waits half a second. Presses during the wait
  // find paid_ set and do nothing.
  StartRoutine(ReturnAfterReward());
}

engine::Routine SuccessPanel::ReturnAfterReward() {
  co_await engine::WaitSeconds{kReturnAfterReward};
  core::UIControllerBase::Instance()->ShowDownPanel(0);
  ReturnToMenu();
}

void SuccessPanel::ReturnToMenu() {
  // Has to stay ahead of the change to Menu below, since the scroll relies on the result's state.
  MoveOnToNextStage();
  core::UIManager* panels = core::UIManager::Instance();
  panels->PopPanel(GetObject().Name());
  panels->PopPanel("BattlePanel(Clone)");
  core::UIControllerBase::Instance()->Enter();
  core::GameManager& game = Game();
  game.gameState = core::GameState::Menu;
  core::AudioManager::Instance()->MuteBgm(false);
  // The panel's members are still read after it was popped, so popping must not destroy it at
  // once. SetData switches the image on again at the next trophy.
  if (game.GetTrophy() && rawImage_Trophy) rawImage_Trophy->GetObject().SetActive(false);
}

ENGINE_REGISTER_COMPONENT(SuccessPanel);

}  // namespace battle
