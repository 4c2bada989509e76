#pragma once
// GameManager: the game controller, one component on the persistent root of the first scene,
// reached through MonoSingleton<GameManager>::Instance(). It holds the shared state of a play
// (game state, stage, weapon in hand, bullets, score, stars) and the operations that start a
// stage, change the weapon, react to animals, kill the hunter and return to the menu.
//
// BulletNumber and NowScore are observable: writing a different value stores it and raises
// PropertyChanged with "BulletNumber" or "NowScore"; writing the same value raises nothing.
//
// The flow is not a closed machine in here: stage select, the HUD, the result and revive
// screens and the animals' attack callbacks write gameState directly. This class writes
// Menu at the end of FailBackToMain and Die in the attack callbacks it hands out
// (HunterAttackedCallback, CompanionAttackedCallback).
//
// Frame work: `time` gathers frame time; every time it passes 60 s it restarts and
// OnlineRevenue grows by 60 (200 at start, so 320 after 130 s).
// Main thread only.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "core/game_state.h"
#include "core/mono_singleton.h"
#include "core/property_changed.h"
#include "core/standins/animal_interfaces.h"
#include "core/views/camera_control_base.h"
#include "core/views/weapon_script_base.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace core {

class GameManager : public MonoSingleton<GameManager> {
 public:
  // ---- fields, as the flow shares them ----
  bool CantMoveScreen = false;  // while true the aim controls and the trigger ignore touches
  // The overview camera (its component; its object is the gun's parent). Enabled in the menu,
  // disabled during a stage.
  engine::Ref<engine::Component> sceneCamera;
  engine::Ref<CameraControlBase> cameraControl;   // on the current gun
  engine::Ref<engine::SceneObject> gunObj;    // the current gun object
  engine::Ref<engine::SceneObject> gunClone;  // always the same object as gunObj
  engine::Ref<WeaponScriptBase> nowWeapon;      // inside the current gun; none under water
  int nowLevel = 1;                           // current stage, 1-based
  bool isceshi = false;                       // test mode: rewards without videos (scene set-up)
  bool InfinitiAmmo = false;                  // firing costs no bullet (scene set-up)
  GameState gameState = GameState::Menu;
  int WhitchAd = 0;                                     // reward request index of the video being shown
  std::chrono::system_clock::time_point ClickPlayTime;  // set by the event log at Play
  int OnlineRevenue = 0;                                // idle income waiting to be collected
  bool isPause = false;                                 // set while the lucky wheel is open
  // Run when the hunter's death camera move ends (the HUD subscribes HitAttackExit).
  std::function<void()> GameFailure;
  int nowStar = 0;                              // stars of the running stage, written by the HUD
  float time = 0;                               // seconds toward the next idle-income step
  engine::Ref<engine::SceneObject> M_Point;     // the marker of underwater stages
  int attackinganimal = 0;                      // animals running in to attack now
  bool canShowDanger = true;                    // the danger warning may still show this stage
  bool hasattacking = false;                    // an attack reached the hunter this stage
  engine::Ref<IShowEnemyInfo> targetEnemyInfo;  // the animal under the cross-hair
  engine::RoutineHandle dangerCR;               // the danger warning in progress

  static constexpr float anglefind = 45;     // yaw limit of the aim on land, degrees
  static constexpr float anglefindYU = 360;  // and under water

  core::PropertyChangedEvent PropertyChanged;

  // ---- properties ----
  int BulletNumber() const { return bulletNumber_; }
  void SetBulletNumber(int value) { Change(bulletNumber_, value, "BulletNumber"); }
  int NowScore() const { return nowScore_; }
  void SetNowScore(int value) { Change(nowScore_, value, "NowScore"); }
  int NowLevel() const { return nowLevel; }
  void SetNowLevel(int level) { nowLevel = level; }
  bool GetTrophy() const { return getTrophy_; }
  void SetGetTrophy(bool value) { getTrophy_ = value; }
  int FirstPurchaseWeaponIndex() const { return firstPurchaseWeaponIndex_; }
  int AirDropWeaponIndex() const { return airDropWeaponIndex_; }
  // Whether the current stage is an underwater one.
  bool IsUnderwaterStage() const;

  // ---- the flow ----
  // Entering a stage: creates the gun for the weapon (the "Yu" gun under water) under the
  // overview camera and starts the shooting one second later.
  void InitPlayerController(int weaponIndex);
  // Replaces the gun during a stage; score and stage go on.
  void ChangeWeapon(int weaponIndex);
  // Places the overview camera and the marker at a shooting point. onComplete is accepted
  // and never run.
  void ResetPoint(engine::Vector3 point, std::function<void()> onComplete, engine::Transform& M_point);
  // Leaves the stage for the menu: disables the animals and reloads the stage's scene behind
  // the black fade; the gun goes while the screen is black and the state becomes Menu.
  void FailBackToMain();
  // Plays the hunter's death camera move, then runs GameFailure.
  void GameExit();
  // Animal notices: "changestate", "runtoattack", "cancelruntoattack", "attack" (obj is the
  // attacker, secendobj the attack's duration in seconds). Other texts are ignored. An
  // exception while handling one is logged; the counters changed before it stay changed.
  void SendMyMessage(std::string_view message, engine::SceneObject* obj = nullptr, float secendobj = 0);
  // Starts a rewarded video for request ADindex.
  void ShowRewardAD(int ADindex);

  // The attack callbacks the spawner hands to its animals: nothing once the state is Die;
  // otherwise "游戏结束", then the death path. The companion variant plays GlassBroken,
  // shows the failure overlay and pops the HUD instead of stopping its pop-ups and logging.
  void HunterAttackedCallback();
  void CompanionAttackedCallback();

  // Tuning entry points, forwarded to the current CameraControl when there is one.
  void SetRecoverSpeed(std::string_view value);
  void SetMaxXValue(std::string_view value);
  void SetMinXValue(std::string_view value);
  void SetMaxYValue(std::string_view value);
  void SetMinYValue(std::string_view value);
  void SetMoveScale(std::string_view value);

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void Update() override;

  static void Describe(engine::FieldList<GameManager>& f);

 private:
  template <class V>
  void Change(V& field, V value, std::string_view name) {
    if (field == value) return;
    field = value;
    PropertyChanged.Raise(this, name);
  }
  engine::SceneObject* CreateGun(std::string_view prefabName);
  void OnAttackReached(engine::SceneObject* attacker, float duration);
  void SetSceneCameraEnabled(bool enabled);
  static void ShowWaring(bool shown);
  engine::Routine DelayedStart();
  engine::Routine FillBullets(int count);
  engine::Routine DangerWarning();

  int bulletNumber_ = 0;
  int nowScore_ = 0;
  bool getTrophy_ = false;
  int firstPurchaseWeaponIndex_ = 3;
  int airDropWeaponIndex_ = 2;
};

}  // namespace core
