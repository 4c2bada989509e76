/*
 * Runs a stage from weapon set-up to defeat and adds up idle income meanwhile.
 * InitPlayerController and ChangeWeapon build a gun through CreateGun and keep Refs to its weapon
 * script and camera control, which the routines, the tuning setters and GameExit test before use.
 * Animals report by text through SendMyMessage, which counts attackers for DangerWarning and
 * starts the attack sequence. Defeat goes through one of the two attacked callbacks, which set
 * GameState::Die and call GameExit, and that leads to GameFailure. FailBackToMain leaves the stage
 * and returns the state to Menu.
 */
#include "core/game_manager.h"

#include <stdexcept>

#include "core/audio/audio_manager.h"
#include "core/standins/log_server_manager.h"
#include "core/ui/my_blood_ui.h"
#include "core/ui/ui_manager.h"
#include "core/views/battle_panel_base.h"
#include "core/views/sdk_base.h"
#include "core/views/stage_panel_base.h"
#include "core/views/ui_controller_base.h"
#include "data/data_manager.h"
#include "data/my_data.h"
#include "engine/core/log.h"
#include "engine/core/messages.h"
#include "engine/platform/build_settings.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/combat_text.h"

namespace core {
namespace {

constexpr std::string_view kWeaponDirectory = "Prefabs/Weapons/";
constexpr std::string_view kUnderwaterGun = "Yu";
constexpr float kIdleIncomeStep = 60;  // seconds
constexpr int kIdleIncomeAmount = 60;  // money per step
constexpr int kIdleIncomeStart = 200;

void Play(AudioType type) { AudioManager::Instance()->PlaySound(type, 1); }

}  // namespace

void GameManager::Describe(engine::FieldList<GameManager>& f) {
  f.Field("sceneCamera", &GameManager::sceneCamera);
  f.Field("M_Point", &GameManager::M_Point);
  f.Field("isceshi", &GameManager::isceshi);
  f.Field("InfinitiAmmo", &GameManager::InfinitiAmmo);
}

bool GameManager::IsUnderwaterStage() const { return data::DataManager::IsUnderwaterStage(nowLevel); }

// ---- lifecycle ----

void GameManager::Awake() {
  data::MyData::InitMyData();
  engine::log::SetEnabled(true);
  // The development switches belong to the scene; a build may still force them.
  auto& settings = engine::platform::BuildSettings::Default();
  // The field's present value is passed as the default, so the scene's choice stays when the build
  // does not set the key.
  isceshi = settings.GetBool("game.isceshi", isceshi);
  InfinitiAmmo = settings.GetBool("game.InfinitiAmmo", InfinitiAmmo);
}

void GameManager::Start() {
  // Damage numbers float over hits from the first stage on.
  engine::ui::CombatText::StartUnder(GetObject());
  engine::time::SetTargetFrameRate(50);
  OnlineRevenue = kIdleIncomeStart;
}

// Pays one step when the time passes 60 seconds, so 200 becomes 260 after the first minute. The
// overshoot is dropped and a single long frame still pays only one step.
void GameManager::Update() {
  time += engine::time::Delta();
  if (time > kIdleIncomeStep) {
    time = 0;
    OnlineRevenue += kIdleIncomeAmount;
  }
}

// ---- stage entry and weapons ----

engine::SceneObject* GameManager::CreateGun(std::string_view prefabName) {
  // Without a scene camera the gun is created with no parent. For the name "Yu" the template path
  // is "Prefabs/Weapons/Yu".
  engine::SceneObject* parent = sceneCamera ? &sceneCamera->GetObject() : nullptr;
  const std::string path = std::string(kWeaponDirectory) + std::string(prefabName);
  engine::SceneObject* gun = engine::World::Current().Instantiate(path, parent);
  if (!gun) throw std::runtime_error("GameManager: no gun template (" + path + ")");
  gunObj.Reset(gun);
  gunClone.Reset(gun);
  return gun;
}

void GameManager::InitPlayerController(int weaponIndex) {
  Play(AudioType::Ready);
  const data::MyWeaponData* row = data::MyData::GetMyWeaponDataByID(weaponIndex);
  const bool underwater = IsUnderwaterStage();
  // Underwater stages use a fixed gun, so a missing row matters only on the other stages. The
  // lines below read row only when underwater is false, and that condition must stay in step with
  // this check.
  if (!underwater && !row)
    throw std::runtime_error("GameManager: no weapon row (" + std::to_string(weaponIndex) + ")");
  engine::SceneObject* gun = CreateGun(underwater ? kUnderwaterGun : std::string_view(row->prefab_name));
  if (!underwater) {
    nowWeapon.Reset(gun->GetComponentInChildren<WeaponScriptBase>(true));
    if (nowWeapon) {
      nowWeapon->id = row->id;
      nowWeapon->mData = row;
    }
    StartRoutine(FillBullets(row->bulletCount));
  }
  cameraControl.Reset(gun->GetComponentInChildren<CameraControlBase>(true));
  StartRoutine(DelayedStart());
  AudioManager::Instance()->MuteBgm(true);
  SetNowScore(0);
}

engine::Routine GameManager::FillBullets(int count) {
  co_await engine::WaitSeconds{0.1f};
  SetBulletNumber(count);
}

engine::Routine GameManager::DelayedStart() {
  // The Refs are read after the wait, not before it: if ChangeWeapon replaces the gun within this
  // second, the steps below act on the new gun.
  co_await engine::WaitSeconds{1.0f};
  Play(AudioType::Go);
  SetSceneCameraEnabled(false);
  if (cameraControl) cameraControl->SetEnabled(true);
  if (!IsUnderwaterStage() && nowWeapon && nowWeapon->gunCamera)
    engine::tween::LocalMoveZ(nowWeapon->gunCamera->GetTransform(), 0, 0.3f);
  if (gunObj) gunObj->SetActive(true);
}

void GameManager::ChangeWeapon(int weaponIndex) {
  const data::MyWeaponData* row = data::MyData::GetMyWeaponDataByID(weaponIndex);
  // Checked before the old gun is destroyed, so an unknown index leaves the player's current
  // weapon in place.
  if (!row) throw std::runtime_error("GameManager: no weapon row (" + std::to_string(weaponIndex) + ")");
  if (gunObj) engine::World::Current().Destroy(gunObj.Get());
  engine::SceneObject* gun = CreateGun(row->prefab_name);
  nowWeapon.Reset(gun->GetComponentInChildren<WeaponScriptBase>(true));
  if (nowWeapon) {
    nowWeapon->id = weaponIndex;
    nowWeapon->mData = row;
  }
  cameraControl.Reset(gun->GetComponentInChildren<CameraControlBase>(true));
  StartRoutine(FillBullets(row->bulletCount));
  if (cameraControl) cameraControl->SetEnabled(true);
  if (nowWeapon && nowWeapon->gunCamera)
    engine::tween::LocalMoveZ(nowWeapon->gunCamera->GetTransform(), 0, 0.3f);
  // Activated at once, whereas InitPlayerController leaves that to DelayedStart a second later.
  gun->SetActive(true);
}

// M_Point, the member object, and M_point, the parameter, differ only in case. Underwater the
// camera goes to M_point and the M_Point object is shown at point; on other stages the camera goes
// to point and the object is hidden at M_point.
void GameManager::ResetPoint(engine::Vector3 point, std::function<void()> onComplete,
                             engine::Transform& M_point) {
  engine::Transform* camera = sceneCamera ? &sceneCamera->GetTransform() : nullptr;
  if (IsUnderwaterStage()) {
    if (M_Point) M_Point->SetActive(true);
    if (camera) camera->SetPosition(M_point.Position());
    if (M_Point) M_Point->GetTransform().SetPosition(point);
    return;
  }
  if (camera) camera->SetPosition(point);
  if (M_Point) {
    M_Point->GetTransform().SetPosition(M_point.Position());
    M_Point->SetActive(false);
  }
  // Reached only on stages that are not underwater; DelayedStart turns this camera off again when
  // the gun takes over.
  SetSceneCameraEnabled(true);
}

void GameManager::SetSceneCameraEnabled(bool enabled) {
  if (sceneCamera) sceneCamera->SetEnabled(enabled);
}

void GameManager::ShowWaring(bool shown) {
  BattlePanelBase* hud = BattlePanelBase::instance.Get();
  if (hud && hud->waring) hud->waring->GetObject().SetActive(shown);
}

// ---- leaving a stage ----

void GameManager::FailBackToMain() {
  // The spawner (hunt::WaveManager, a module above this one) answers by name on "Point2".
  if (engine::SceneObject* spawner = engine::World::Current().Find("Point2"))
    engine::CallMethod(*spawner, "DisableAnimals");
  // The callbacks are handed to the scene load and may run after this manager is gone, so they
  // hold a Ref and test it instead of capturing this.
  engine::Ref<GameManager> self(this);
  StagePanelBase::Instance()->MyLoadScene(
      nowLevel,
      [self] {
        if (self && self->gunObj) engine::World::Current().Destroy(self->gunObj.Get());
      },
      [self] {
        if (!self) return;
        self->SetSceneCameraEnabled(false);
        UIControllerBase::Instance()->ShowDownPanel(0);
        UIControllerBase::Instance()->ShowHomePage(2);
        self->gameState = GameState::Menu;
      });
}

void GameManager::GameExit() {
  engine::Ref<GameManager> self(this);
  auto failure = [self] {
    if (self && self->GameFailure) self->GameFailure();
  };
  // With no camera control there is no death move to wait for, so GameFailure is called directly
  // and the defeat still gets reported.
  if (!cameraControl) {
    engine::log::Error("GameManager: no CameraControl for the death move");
    failure();
    return;
  }
  cameraControl->GameExit(failure);
}

void GameManager::HunterAttackedCallback() {
  // Both attacked callbacks share this test, so whichever comes first ends the stage and later
  // hits do nothing.
  if (gameState == GameState::Die) return;
  engine::log::Info("游戏结束");  // the hunt is lost, which is no fault
  if (BattlePanelBase::instance) BattlePanelBase::instance->StopOtherPop();
  LogServerManager::Instance()->LogMissionPassEvent(std::to_string(nowLevel), 0);
  // Set before GameExit, because without a camera control GameFailure runs inside that call and
  // must already see Die.
  gameState = GameState::Die;
  GameExit();
}

void GameManager::CompanionAttackedCallback() {
  if (gameState == GameState::Die) return;
  engine::log::Info("游戏结束");  // the hunt is lost, which is no fault
  Play(AudioType::GlassBroken);
  gameState = GameState::Die;
  GameExit();
  UIControllerBase::Instance()->GameFailedExit();
  UIManager::Instance()->PopPanel("BattlePanel(Clone)");
}

// ---- animal notices ----

void GameManager::SendMyMessage(std::string_view message, engine::SceneObject* obj, float secendobj) {
  // Exceptions from any branch, including those thrown by OnAttackReached, end here as a log line
  // and do not reach the sender. An unknown message is ignored.
  try {
    if (message == "changestate") {
      if (!obj) throw std::invalid_argument("no animal");
      IShowEnemyInfo* target = targetEnemyInfo.Get();
      // Casts sideways from the interface to the component that implements it; the result is null
      // when there is no target. The blood bar is then closed on any reporting animal except the
      // current target.
      auto* targetComponent = dynamic_cast<engine::Component*>(target);
      if (!targetComponent || &targetComponent->GetObject() != obj)
        if (auto* bar = obj->GetComponentInChildren<MyBloodUI>(true)) bar->Close();
    } else if (message == "runtoattack") {
      ++attackinganimal;
      // Only the step from 0 to 1 attackers starts the warning; a second animal joining raises the
      // count to 2 and starts nothing.
      if (attackinganimal == 1 && canShowDanger) dangerCR = StartRoutine(DangerWarning());
    } else if (message == "cancelruntoattack") {
      --attackinganimal;
    } else if (message == "attack") {
      OnAttackReached(obj, secendobj);
    }
  } catch (const std::exception& e) {
    engine::log::Error("GameManager: message " + std::string(message) + " failed (" + e.what() + ")");
  }
}

void GameManager::OnAttackReached(engine::SceneObject* attacker, float duration) {
  if (hasattacking) return;
  // Set before anything below can throw, so the sequence starts once even if the turn fails.
  hasattacking = true;
  Play(AudioType::死亡);
  UIControllerBase::Instance()->GameFailedExit();
  UIManager::Instance()->PopPanel("BattlePanel(Clone)");
  Play(AudioType::GlassBroken);
  // These checks follow the sounds and the panel closing, so a failure here loses only the turn,
  // and CantMoveScreen has not been set yet.
  if (!attacker) throw std::invalid_argument("no attacker");
  if (!gunObj) throw std::runtime_error("no gun to turn");
  engine::Transform& gun = gunObj->GetTransform();
  const engine::Vector3 remembered = gun.LocalEulerAngles();
  // LookAt is used only to measure the yaw, and the old angles are put back so that the tween
  // starts from where the gun was. With angles (5, 30, 0) and a measured yaw of 120, the gun turns
  // from there to (0, 120, 0), which also levels its pitch.
  gun.LookAt(attacker->GetTransform().Position());
  const float yaw = gun.LocalEulerAngles().y;
  gun.SetLocalEulerAngles(remembered);
  CantMoveScreen = true;
  engine::Ref<GameManager> self(this);
  engine::tween::LocalRotate(gun, {0, yaw, 0}, duration)->OnComplete([self] {
    if (self) self->CantMoveScreen = false;
  });
}

engine::Routine GameManager::DangerWarning() {
  co_await engine::WaitEndOfFrame{};
  co_await engine::WaitSeconds{0.7f};
  // Tested again after the 0.7 second wait: if a single attacker has cancelled meanwhile, the
  // count is back at 0 and no warning appears.
  if (attackinganimal <= 0 || !canShowDanger) co_return;
  ShowWaring(true);
  // Stops later attackers from starting another warning while this one is shown.
  canShowDanger = false;
  co_await engine::WaitEndOfFrame{};
  Play(AudioType::危险);
  co_await engine::WaitSeconds{2.5f};
  ShowWaring(false);
}

// ---- rewards and tuning ----

void GameManager::ShowRewardAD(int ADindex) {
  // Stored before ShowRV, so code running during or after that call already sees this request's
  // index.
  WhitchAd = ADindex;
  Quarto::SDKBase::Instance()->ShowRV();
}

// This setter and the ones below pass the text on unchanged to the current gun's camera control.
// Without one the value is dropped, not kept for the next gun.
void GameManager::SetRecoverSpeed(std::string_view v) {
  if (cameraControl) cameraControl->SetRecoverSpeed(v);
}
void GameManager::SetMaxXValue(std::string_view v) {
  if (cameraControl) cameraControl->SetMaxXValue(v);
}
void GameManager::SetMinXValue(std::string_view v) {
  if (cameraControl) cameraControl->SetMinXValue(v);
}
void GameManager::SetMaxYValue(std::string_view v) {
  if (cameraControl) cameraControl->SetMaxYValue(v);
}
void GameManager::SetMinYValue(std::string_view v) {
  if (cameraControl) cameraControl->SetMinYValue(v);
}
void GameManager::SetMoveScale(std::string_view v) {
  if (cameraControl) cameraControl->SetMoveScale(v);
}

ENGINE_REGISTER_COMPONENT(GameManager);

}  // namespace core
