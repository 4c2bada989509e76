#pragma once
// GroundAniBase: one ground animal (deer, wolf, bear...) from its placement by the spawner
// until it dies or the stage ends.
//
// It lives on the scene's navigation mesh and moves only through its NavMeshAgent: it wanders
// on a ring around the hunter's shooting point inside a sector in front of the hunter, flees
// to the edge of the spawner's ground rectangle, or charges the hunter. Its state changes only
// through ChangeState. Animation triggers go through a queue (Triggers) worked by a routine,
// so the agent's speed follows the animation's walk, run and idle.
//
// Set-up (the animal's template): the object carries the GroundAniBase, a NavMeshAgent, an
// Animator (controller with the states idel, walk, run, attacked, attack, die, the six
// triggers of those names and the floats "walkspeed" and "runspeed"; the hit clip calls
// Pause and Restart), a CapsuleCollider tagged "Enemy"; a child named "head" carries a
// SphereCollider. The spawner then calls SetEnemyData, SetPosData and Init, in that order.
//
// Messages to the game controller (GameManager::SendMyMessage): "changestate" on every state
// change, "runtoattack" once per charge (holdrunmessage) and "cancelruntoattack" when that
// charge ends without an attack, "attack" when the charge arrives.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/my_blood_ui.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector.h"
#include "hunt/animals/animal_interfaces.h"
#include "hunt/animals/body_materials.h"

namespace engine {
class Animator;
class NavMeshAgent;
class CapsuleCollider;
class SphereCollider;
}  // namespace engine

namespace data {
struct MyEnemyData;
}

namespace hunt {

class GroundAniBase : public engine::Behaviour,
                      public IDisableAnimals,
                      public IShowEnemyInfo,
                      public IEnemyFlee,
                      public IEnemyRunAttack,
                      public IEnemyInfo,
                      public IEnemyState,
                      public IShowBloodUI,
                      public INightVisionMode {
 public:
  // ---- set-up, per species (the template) ----
  bool notHaveHitedAni = false;
  bool notHaveIdleAni = false;
  bool notHaveAttackAni = false;
  engine::Ref<engine::audio::AudioSource> footStepAudio;
  engine::Ref<engine::audio::AudioSource> otherAudio;  // roars, hit, attack and death
  std::shared_ptr<engine::audio::AudioClip> randomRoar, hitedSound, deathSound, attackSound, footStepSound;
  engine::Ref<core::MyBloodUI> bloodUI;
  float wanderSpeed = 1.5f;  // agent speed walking, m/s
  float fleeSpeed = 6;       // and running
  float wanderAniSpeedRatio = 1;
  float fleeAniSpeedRatio = 0.25f;
  float angleMovein = 40;  // half-angle of the sector in front of the hunter, degrees
  static void Describe(engine::FieldList<GroundAniBase>& f);

  // ---- set by the spawner ----
  int _score = 0, _fleeHp = 0, _atkHp = 0, _maxHp = 0, _id = 0;
  bool isSmall = false;
  float bodyscale = 1;
  float minLength = 0, maxLength = 0;  // the ring around the hunter, metres
  float angleRange = 0;                // widest turn of one wander step, degrees
  float maxMoveLength = 0, minMoveLength = 0;
  engine::Vector3 PlayerPos;
  float PlayerYRotation = 0;  // degrees
  std::function<void()> attackEvent;

  // ---- run-time state ----
  AnimalState _state = AnimalState::wander;
  bool act = false;                   // live in a running stage (cleared by DisableSelf)
  bool hitRange = false;              // the last destination lay outside the sector
  bool inrange = false;               // the animal stood inside the sector when it last chose
  bool searching = false;             // a destination is being approached
  std::vector<engine::Vector3> poss;  // every destination given, for diagnostics
  std::deque<std::string> Triggers;
  std::string nowtrigger;
  bool inAttackAni = false;      // the hit animation is playing
  bool holdrunmessage = false;   // counted as charging by the game controller
  bool stopstate = false;        // attacking or dead: no more changes
  bool startAttackedIE = false;  // a hit reaction is pending

  void SetEnemyData(int score, int fleeHp, int atkHp, int maxHp, int id, bool isSmall, float bodyscale);
  void SetPosData(float minLength, float maxLength, engine::Vector3 PlayerPos, float PlayerYRotation,
                  int angleRange, int maxMoveLength, int minMoveLength);
  void Init(engine::Vector3 groundPos, std::function<void()> attackEvent);

  int CurrentHp() const { return _currentHp; }
  // Stores the value and shows it on the health bar as a fraction of _maxHp.
  void SetCurrentHp(int value);

  // ---- state ----
  AnimalState CurrentState() const override { return _state; }
  bool ChangeState(AnimalState s) override;
  // Hit animation events.
  void Pause();
  void Restart();

  // ---- combat ----
  // A bullet hit of power health points; hits within 0.2 s of the first are decided together.
  void Attacked(int power);
  void EnemyFlee() override;
  void EnemyRunAttack() override;
  void DisableSelf() override;

  // ---- presentation ----
  std::string GetInfo() override;
  void OpenUI() override;
  void CloseUI() override;
  std::shared_ptr<engine::render::Material> normalmat() override;
  std::shared_ptr<engine::render::Material> nightvisionmat() override;
  engine::SceneObject* body() override;
  void TurnToNightVisionMode() override;
  void TurnToNormalMode() override;

  // ---- IEnemyInfo ----
  int id() const override { return _id; }
  std::string chineseName() const override;
  std::string englishName() const override;
  int currentHP() const override { return _currentHp; }
  int maxHP() const override { return _maxHp; }
  int fleeRatio() const override { return _fleeHp; }
  int attackRatio() const override { return _atkHp; }
  int score() const override { return _score; }
  int money() const override;
  std::string describe() const override;
  bool isbird() const override;
  std::string prefabName() const override;
  AnimalState state() const override { return _state; }

  // ---- lifecycle ----
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

  // ---- movement (ground_movement.cpp); public for the aiming code and tests ----
  bool SetDestination(engine::Vector3 p);
  void StopNav();
  void OnReachPoint();
  // The next wander destination on the ground; (2000, 2000, 2000) when off the ground.
  engine::Vector3 GetWanderPosition(bool min2);
  void SetTrigger(const std::string& name);

  engine::NavMeshAgent* Agent() const { return agent_; }
  engine::Animator* AnimatorOf() const { return animator_; }

 private:
  // state entries
  bool Walk();
  bool Run();
  bool Flee();
  bool RunToAttack();
  void Wander();
  // helpers
  const data::MyEnemyData* Kind() const;
  float SpeedFactor() const { return isSmall ? 0.6f : 1.0f; }
  void TurnAround();
  void FaceHunter();
  void SendToGame(const char* message, float number = 0);
  void SetAnimationSpeeds();
  void StopTimers();
  void StartRoarTimer();
  void SetColliders(bool enabled);
  void PlayOther(const std::shared_ptr<engine::audio::AudioClip>& clip);
  void CancelCharge();
  engine::Vector3 GroundAt(engine::Vector2 planePoint);  // (2000, 2000, 2000) when no ground
  engine::Vector2 KeepInSector(engine::Vector2 dest);    // sets hitRange and inrange
  // routines
  engine::Routine StartUp();
  engine::Routine TriggerLoop();
  engine::Routine WanderTimer();
  engine::Routine RoarTimer();
  engine::Routine HitReaction();
  engine::Routine AttackHunter();
  engine::Routine Dying();
  float SpeedForTrigger(const std::string& trigger) const;
  float SpeedInTransition() const;

  int _currentHp = 0;
  engine::NavMeshAgent* agent_ = nullptr;
  engine::Animator* animator_ = nullptr;
  engine::CapsuleCollider* bodyCollider_ = nullptr;
  engine::SphereCollider* headCollider_ = nullptr;
  engine::RoutineHandle roarTimer_, wanderTimer_, triggerRoutine_;
  engine::Vector3 reachedDestination_;  // what the agent was heading for when it arrived
  std::shared_ptr<engine::render::Material> _normalmat, _nightvisionmat;
  BodyMaterials bodyParts_;  // every renderer of the body, swapped together by night vision
};

}  // namespace hunt
