// The HUD as the stage's referee: bullets, stars, and the success and failure endings.

#include <array>

#include "battle/hud/battle_panel.h"
#include "battle/results/fail_panel.h"
#include "battle/stage_context.h"
#include "core/assets/game_object_pool.h"
#include "core/events/event_center.h"
#include "core/game_manager.h"
#include "core/star_rule.h"
#include "core/ui/ui_manager.h"
#include "data/my_data.h"
#include "data/save/save_data.h"
#include "engine/input/input.h"
#include "engine/platform/app_info.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "hunt/spawner/wave_manager.h"

namespace battle {
namespace {

constexpr float kStarGrowSeconds = 0.2f;
constexpr float kStarFlightSeconds = 0.5f;
constexpr float kStarLandedScale = 0.1f;
constexpr float kSparkleSeconds = 1;
constexpr float kSparkleStartScale = 0.6f;
constexpr float kSparkleEndScale = 1.6f;
constexpr float kSuccessDelay = 0.8f;   // after the third star has landed
constexpr float kEmptyGunPause = 0.5f;  // then kEmptyGunWait more before the verdict
constexpr float kEmptyGunWait = 1;
constexpr float kFailPanelDelay = 0.5f;
constexpr int kDevelopmentScore = 1000;

}  // namespace

void BattlePanel::Update() {
  Referee();
  UpdateMarker();
}

// Nothing is judged until the gun has been seen loaded once, since a count of 0 before that would
// read as an empty gun. After that startCheckBullet stays set here, and an empty count is taken at
// its word.
void BattlePanel::Referee() {
  core::GameManager& game = Game();
  if (game.BulletNumber() > 0)
    startCheckBullet = true;
  else if (!startCheckBullet)
    return;

  if (game.gameState == core::GameState::Battle) {
    if (game.BulletNumber() > 0) {
      hasbullet = true;
      if (image_Score && image_Score->fillAmount >= 1) {
        SetBackCatchesTouches(false);
        // The first frame with a full bar carries on to UpdateStarFlags, which launches the stars
        // it earns. Later frames of the battle with bullets left return here, before the banner
        // hook and the star check.
        if (donefillamount) return;
        donefillamount = true;
      }
    } else if (hasbullet) {
      // hasbullet makes this fire on the change from loaded to empty and not on every empty frame;
      // bullets gained later in the battle arm it again.
      StartRoutine(OutOfBulletsSequence());
      hasbullet = false;
    }
    // Judged on the score itself, whereas the full-bar test above reads the fill the bar is
    // showing.
    if (core::star_rule::Progress(game.NowScore(), StageGoal()) >= 1) game.CantMoveScreen = true;
  }

  // A development key: not for players (a Debug build or the setting "app.development").
  if (engine::platform::app::IsDevelopmentBuild() && engine::input::GetKeyDown(engine::input::KeyCode::V)) {
    PlayEffect(core::AudioType::按钮点击);
    core::EventCenter::Broadcast<int>(core::EventTypeEnum::AddScore, kDevelopmentScore);
  }

  // Looked up on each pass, so a spawner that appears after the panel still gets its handler,
  // while a handler already set is left alone. The Ref lets the handler outlive the panel and then
  // do nothing.
  if (hunt::WaveManager* spawner = hunt::WaveManager::_instance.Get(); spawner && !spawner->OnDeathEvent) {
    engine::Ref<BattlePanel> self(this);
    spawner->OnDeathEvent = [self](int score) {
      if (self) self->ShowScoreBanner(score);
    };
  }
  UpdateStarFlags();
}

// Launches a star when its flag goes from false to true between the copy taken first and the flags
// raised from the bar. A bar that falls back clears no flag, so no star flies twice for it. A jump
// from none to two stars in one frame launches 1 and then 2, leaving nowStar at 2.
void BattlePanel::UpdateStarFlags() {
  last_flag_star_1 = flag_star_1;
  last_flag_star_2 = flag_star_2;
  last_flag_star_3 = flag_star_3;
  const int stars = core::star_rule::StarsForBarFill(image_Score ? image_Score->fillAmount : 0);
  const std::array<bool*, 3> flags{&flag_star_1, &flag_star_2, &flag_star_3};
  for (int k = 1; k <= stars; ++k) *flags[k - 1] = true;
  const std::array<bool, 3> before{last_flag_star_1, last_flag_star_2, last_flag_star_3};
  for (int k = 1; k <= 3; ++k)
    if (*flags[k - 1] && !before[k - 1]) StartStarFlight(k);
}

void BattlePanel::StartStarFlight(int k) {
  // Set at launch rather than on landing, and before the early return below: OutOfBulletsSequence
  // reads it to learn that the third star is on its way.
  Game().nowStar = k;
  engine::SceneObject* star = _starParent ? _starParent->Child(k - 1) : nullptr;
  if (!star) return;
  star->SetActive(true);
  if (k - 1 < static_cast<int>(_list_exp_temp.size()))
    star->GetTransform().SetPosition(_list_exp_temp[k - 1]);
  star->GetTransform().SetLocalScale(engine::Vector3::Zero());
  engine::Ref<engine::SceneObject> flying(star);
  engine::Ref<BattlePanel> self(this);
  // Grows in place for 0.2 s, then shrinks to a tenth while flying for 0.5 s, so LandStar comes
  // about 0.7 s after launch. Each callback checks its Refs again because the panel or the star
  // may be gone by then.
  engine::tween::Scale(star->GetTransform(), 1, kStarGrowSeconds)->OnComplete([self, flying, k] {
    if (!self || !flying) return;
    engine::Transform& t = flying->GetTransform();
    engine::tween::Scale(t, kStarLandedScale, kStarFlightSeconds)->SetEase(engine::Ease::InSine);
    engine::SceneObject* mark =
        k - 1 < static_cast<int>(self->_starInitPos.size()) ? self->_starInitPos[k - 1].Get() : nullptr;
    // Without a mark the star moves to where it already is; the tween still runs its time, so
    // LandStar is still reached and the third star can still end the stage.
    const engine::Vector3 to = mark ? mark->GetTransform().Position() : t.Position();
    engine::tween::Move(t, to, kStarFlightSeconds)
        ->SetEase(engine::Ease::InSine)
        .OnComplete([self, flying, k] {
          if (self && flying) self->LandStar(k, *flying);
        });
  });
}

// The sparkle's burst, and its picture flaring up and fading over the sparkle's life (a copy
// from the pool starts again from full colour).
void BattlePanel::PlaySparkle(engine::SceneObject& sparkle) {
  for (engine::render::ParticleSystem* burst :
       sparkle.GetComponentsInChildren<engine::render::ParticleSystem>(true))
    burst->Restart();
  // A pooled copy may still carry tweens from its last use, which would fight the scale set next.
  engine::tween::KillTweensOf(&sparkle);
  sparkle.GetTransform().SetLocalScale(engine::Vector3::One() * kSparkleStartScale);
  engine::tween::Scale(sparkle.GetTransform(), kSparkleEndScale, kSparkleSeconds);
  auto* picture = sparkle.GetComponent<engine::ui::Image>();
  if (!picture) return;
  engine::Color full = picture->color;
  full.a = 1;
  picture->color = full;
  engine::Ref<engine::ui::Image> image(picture);
  // Tied to the sparkle's object and not to the picture, so the KillTweensOf above also stops this
  // fade when the copy is used again.
  engine::tween::To<float>([image] { return image ? image->color.a : 0.0f; },
                           [image](float a) {
                             if (image) image->color.a = a;
                           },
                           0, kSparkleSeconds, &sparkle);
}

// Finishes one star's flight: the flying star is hidden, a pooled sparkle takes its place, and the
// goal's mark switches from its Image child to its Star child. Each piece of set-up is optional,
// and a missing one skips only its own effect.
void BattlePanel::LandStar(int k, engine::SceneObject& star) {
  star.SetActive(false);
  if (_starLight) {
    core::GameObjectPool* pool = core::GameObjectPool::Instance();
    const engine::Vector3 at = star.GetTransform().Position();
    engine::SceneObject* sparkle = pool->CreateObject(*_starLight, at, engine::Quaternion::Identity());
    sparkle->SetParent(&GetObject(), true);
    // A new copy has never been laid out, and its first layout would put it back at its
    // anchored position: lay out first, so the placement below is taken as the game's own.
    engine::World::Current().GetSystem<engine::ui::UISystem>().LayoutNow();
    sparkle->GetTransform().SetPosition(at);
    PlaySparkle(*sparkle);
    // The same 1 s as the flare and the fade, so the copy goes back to the pool as they end.
    pool->CloseGameObjectDelay(*sparkle, kSparkleSeconds);
  }
  if (k - 1 < static_cast<int>(list_Goal.size()) && list_Goal[k - 1]) {
    if (engine::SceneObject* markStar = list_Goal[k - 1]->Find("Star")) markStar->SetActive(true);
    if (engine::SceneObject* markImage = list_Goal[k - 1]->Find("Image")) markImage->SetActive(false);
  }
  if (k - 1 < static_cast<int>(list_StarParticle.size()) && list_StarParticle[k - 1])
    list_StarParticle[k - 1]->Play();
  PlayEffect(core::AudioType::星星达成);
  // Stars one and two stop here; only the third starts the success ending.
  if (k != 3) return;
  if (gameObject_FinishTween) gameObject_FinishTween->SetActive(true);
  PlayEffect(core::AudioType::FINISH);
  StartRoutine(SuccessSequence());
}

// The panel comes about 1.5 s after the third star's launch: 0.2 s growing, 0.5 s flying and 0.8 s
// here.
engine::Routine BattlePanel::SuccessSequence() {
  co_await engine::WaitSeconds{kSuccessDelay};
  Game().gameState = core::GameState::Success;
  core::UIManager::Instance()->PushPanel(core::UIPanelType::SuccessPanel);
}

engine::Routine BattlePanel::OutOfBulletsSequence() {
  core::GameManager& game = Game();
  if (game.nowWeapon && game.nowWeapon->mData) {
    const int full = game.nowWeapon->mData->bulletCount;
    // Both numbers are the weapon's full count from its data, not the bullets left, which had
    // reached 0 when this sequence was started.
    core::EventCenter::Broadcast<int, int>(core::EventTypeEnum::Text_BulletNumByString, full, full);
  }
  co_await engine::WaitSeconds{kEmptyGunPause};
  co_await engine::WaitSeconds{kEmptyGunWait};
  if (Game().nowStar > 2) co_return;  // the success sequence is already under way
  // A hunter killed meanwhile (a companion's attack stops no HUD sequence) stays dead.
  if (Game().gameState == core::GameState::Die) co_return;
  Game().gameState = core::GameState::Fail;
  StartRoutine(FailPanelWait());
}

engine::Routine BattlePanel::FailPanelWait() {
  co_await engine::WaitSeconds{0};
  co_await engine::WaitSeconds{kFailPanelDelay};
  // Checked a second time because the hunter may also die during the wait since the Fail state was
  // set.
  if (Game().gameState == core::GameState::Die) co_return;
  core::UIManager::Instance()->PushPanel(OfferStrongestWeapon() ? core::UIPanelType::SuperWeaponPanel
                                                                : core::UIPanelType::FailPanel);
}

// Not a plain query: a true answer uses up the offer, so call it only when the panel is really
// about to be pushed. The stage and ownership tests come first so that a refusal leaves the offer
// unspent.
bool BattlePanel::OfferStrongestWeapon() {
  if (superWeaponOffered_ || Game().NowLevel() <= FailPanel::kLastFreeStage) return false;
  if (data::SaveData::Instance().List_WeaponGot().Contains(data::MyData::WeaponMaxID())) return false;
  superWeaponOffered_ = true;
  return true;
}

}  // namespace battle
