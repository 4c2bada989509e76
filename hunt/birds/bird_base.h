#pragma once
// BirdBase: every flying or swimming target, birds, fish and sharks (the enemy table's bird
// flag, "EnemyPrefab/My/Examples/0"). It needs no navigation mesh: it moves freely inside the
// stage's box (WaveManager.scenesize: position P, scale S), turning smoothly toward one random
// point after another.
//
// Spawn: the spawner calls SetBirdEnemyData, then SetBird, which builds the kind's model
// (bird_model.cpp) and starts it; on its first frame it moves to a random start point and,
// on an underwater stage, takes a size grade for the eat-or-be-eaten game.
//
// Each frame (bird_motion.cpp): speed wanderSpeed, five times that while addspeedtime lasts;
// in the underwater game a bigger fish near the hunter's fish chases it; then by staten:
//   swim           toward nextv3 (4 % of the turn a frame), a new point within 0.5 of it
//   moveToPlayer   toward the hunter (5 % a frame); within kAttackReach it attacks, which
//                  ends the stage (the attack callback of the spawner)
//   moveOutPlayer  away from the hunter until beyond the box's far edge, then swim again
//   die            the body's spin dies away (x 0.95 a frame)
//
// A hit (bird_combat.cpp) darts it away at boosted speed and, by how hurt it is, makes it
// charge, flee or keep its course (ReactionToHit); the birds within kAlarmRadius dart too,
// and kinds with atk above 50 may join a charge. At 0 health it dies once: the catch goes to
// the fish tank, its money to the score, and the body falls, pushed away from the hunter.
//
// Under water (bird_fish_game.cpp), while the game is on (isfish set, isWudi clear), a fish
// touching the hunter's fish ("Fish" tag) eats it when its Level is higher, and is eaten
// otherwise, which pays sumAttack / 7 and grows the hunter's fish by one level.
//
// Set-up of the template: modelfather (the model holder, named "model"), head (its sphere
// collider named "head", put on the model's "Bone001"), particle (hit burst), particle3 and
// particle4 (the underwater game's effects: particle3 bursts when the fish is eaten),
// bloodUI, the sound players swimaudio and dieaudio, the clips randomRoar, hitedSound and
// deathSound (may be absent), fleeSpeed, flyspeedwithflyanispeed and anmmodel (a controller
// whose states play the slots "1" and "2"; triggers "newswim", "hited", "backtofly"; float
// "flyspeed"). The root carries a CapsuleCollider tagged "Bird".

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/ui/my_blood_ui.h"
#include "data/enemy_table.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector.h"
#include "engine/physics/raycast_hit.h"
#include "hunt/animals/animal_interfaces.h"
#include "hunt/animals/body_materials.h"
#include "hunt/birds/fish_state.h"

namespace engine {
class Animator;
class AnimatorController;
class Collider;
namespace audio {
class AudioSource;
}
namespace render {
class ParticleSystem;
}
}  // namespace engine

namespace hunt {

class BirdBase : public engine::Behaviour,
                 public IDisableAnimals,
                 public IShowEnemyInfo,
                 public IEnemyFlee,
                 public IEnemyInfo,
                 public IShowBloodUI,
                 public INightVisionMode {
 public:
  static constexpr float kAttackReach = 3;    // metres from the hunter at which a charge strikes
  static constexpr float kAlarmRadius = 5;    // metres around a hit bird that are alarmed
  static constexpr float kArrival = 0.5f;     // metres from nextv3 at which a new point is picked
  static constexpr float kBoost = 5;          // speed factor while addspeedtime lasts
  static constexpr float kSwimTurn = 0.04f;   // share of the turn toward nextv3 a frame
  static constexpr float kChaseTurn = 0.05f;  // and toward or away from the hunter
  // Size grades of the underwater game are 1..kTopLevel. The hunter's fish starts at grade 8,
  // so a third of the fish are bigger than it at first, and none once it has eaten four.
  static constexpr int kTopLevel = 12;

  // ---- set-up (the template) ----
  float fleeSpeed = 6;
  float flyspeedwithflyanispeed = 0.4f;  // animation speed per metre a second
  std::shared_ptr<engine::audio::AudioClip> randomRoar, hitedSound, deathSound;
  engine::Ref<engine::audio::AudioSource> swimaudio, dieaudio;
  engine::Ref<core::MyBloodUI> bloodUI;
  engine::Ref<engine::SceneObject> modelfather, head;
  engine::Ref<engine::render::ParticleSystem> particle, particle3, particle4;
  std::shared_ptr<const engine::AnimatorController> anmmodel;
  static void Describe(engine::FieldList<BirdBase>& f);

  // ---- set by the spawner ----
  int _score = 0, _fleeHp = 0, _atkHp = 0, _maxHp = 0, _id = 0;
  float _size = 1, atkRatio = 0, fleepRatio = 0;
  data::MyEnemyData data;
  float wanderSpeed = 1;
  float minLength = 0, maxLength = 0, angleRange = 0, minflyLength = 0, maxflyLength = 0;
  engine::Vector3 centerPos;
  float PlayerYRotation = 0;
  std::function<void()> attackEvent;

  // ---- run-time ----
  AnimalState _state = AnimalState::wander;
  fish_state staten = fish_state::swim;
  float swimspeed = 1;                      // current forward speed, metres a second
  float addspeedtime = 0;                   // seconds of boosted speed left
  engine::Vector3 nextv3;                   // the point being swum to
  engine::Ref<engine::SceneObject> scene;   // the spawner's scenesize, the box
  int Level = 0;                            // size grade under water
  int zhuijijuli = 0;                       // pursuit distance under water, metres
  bool isfish = false;                      // the underwater game is running for this fish
  bool isWudi = true;                       // it can neither eat nor be eaten
  engine::Ref<engine::SceneObject> Player;  // the hunter's fish, "Yu(Clone)"
  float per_second_rotate = 360;            // turning speed toward the hunter's fish, degrees a second
  engine::Vector3 playerSlace;              // scratch: the hunter's fish's new scale
  bool holdrunmessage = true;               // cleared when the attack starts

  void SetBirdEnemyData(int score, int fleeHp, int atkHp, int maxHp, int id, float size, float atkRatio,
                        float fleepRatio);
  // height is not kept. Builds the model and starts the bird (Init).
  void SetBird(const data::MyEnemyData& data, float minLength, float maxLength, engine::Vector3 centerPos,
               float height, int angleRange, float minflyLength, float maxflyLength, float PlayerYRotation,
               std::function<void()> attackEvent);

  int CurrentHp() const { return _currentHp; }
  // Stores the value and shows it on the health bar as a share of _maxHp.
  void SetCurrentHp(int value);

  // ---- combat (bird_combat.cpp) ----
  // A bullet hit of power health points; hit is the aim ray's record (where the body is
  // pushed from when it dies).
  void Attacked(int power, const engine::RaycastHit& hit);
  // A neighbour was hit: dart away, and maybe join a charge (kinds with atk above 50).
  void otherFishBeHit();
  void EnemyFlee() override;
  // Called at 0 health; once.
  virtual void Death();
  void atktoplayer() { staten = fish_state::moveToPlayer; }
  void fleeptoplayer() { staten = fish_state::moveOutPlayer; }
  // Does nothing: a stage being left does not stop birds and fish.
  void DisableSelf() override {}

  // ---- presentation ----
  std::string GetInfo() override;
  void OpenUI() override;
  void CloseUI() override;
  std::shared_ptr<engine::render::Material> normalmat() override { return _normalmat; }
  std::shared_ptr<engine::render::Material> nightvisionmat() override;
  engine::SceneObject* body() override;
  void TurnToNightVisionMode() override;
  void TurnToNormalMode() override;

  // ---- IEnemyInfo ----
  int id() const override { return _id; }
  std::string chineseName() const override { return data.chineseName; }
  std::string englishName() const override { return data.englishName; }
  int currentHP() const override { return _currentHp; }
  int maxHP() const override { return _maxHp; }
  int fleeRatio() const override { return _fleeHp; }
  int attackRatio() const override { return _atkHp; }
  int score() const override { return _score; }
  int money() const override { return data.money; }
  std::string describe() const override { return data.describe; }
  bool isbird() const override { return true; }
  std::string prefabName() const override { return data.name; }
  AnimalState state() const override { return _state; }

  // ---- the box ----
  // P + (u·S.x, v·S.y, w·S.z) with u, v, w uniform in [-spread, spread]; the bird's own
  // position when there is no box.
  engine::Vector3 RandomPointInBox(float spread = 0.5f) const;

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnContact(engine::Collider& other) override;

 private:
  // bird_model.cpp
  void setfish();
  void AttachModel(engine::SceneObject& model);
  void AnimateModel(engine::SceneObject& model);
  void DressModel();
  // bird_base.cpp
  void Init();
  void SetUpForStage();
  void SetUnderwaterGrade();
  void SetFlySpeed(float speed);
  void SetTrigger(const char* name);
  void ResetTrigger(const char* name);
  void PlaySwimSound();
  void PlayClip(const std::shared_ptr<engine::audio::AudioClip>& clip);
  engine::Routine SwimStart();
  engine::Routine RoarNowAndThen();
  // bird_motion.cpp
  void UpdateSpeed(float dt);
  void ChaseHuntersFish(float dt);
  void SwimStep(float dt);
  void ChargeStep(float dt);
  void FleeStep(float dt);
  void TurnToward(engine::Vector3 target, float share);
  void MoveForward(float dt);
  engine::SceneObject* HunterObject() const;
  // bird_combat.cpp
  void Dart();
  void AlarmNeighbours();
  engine::Routine BackToFlySoon();
  engine::Routine Attack();
  void FallAway();
  // bird_fish_game.cpp
  void EatHuntersFish(engine::SceneObject& fish);
  void BeEaten(engine::SceneObject& fish);

  int _currentHp = 0;
  float lookFor_ = 0;  // seconds before the next look for a missing hunter's fish
  bool dead_ = false;
  engine::Ref<engine::SceneObject> pointer_;  // the empty child the turns aim with
  engine::Ref<engine::Animator> animator_;
  engine::RaycastHit lastHit_;
  std::shared_ptr<engine::render::Material> _normalmat, _nightvisionmat;
  BodyMaterials bodyParts_;
};

// What a hit does to the bird's course, by its health after the hit h (percent of full):
//   atkRatio >  fleepRatio: h <= fleepRatio flees, h <= atkRatio charges, above keeps course
//   atkRatio <= fleepRatio: h <= atkRatio charges, h <= fleepRatio flees, above keeps course
// nullopt: the course is kept.
std::optional<fish_state> ReactionToHit(float atkRatio, float fleepRatio, float h);

// The scale of a fish's model for its size grade (1..BirdBase::kTopLevel) under water:
// 0.05 + 0.125 x level, the size the hunter's fish has at that level (1.05 at its start, 8).
float GradeScale(int level);

}  // namespace hunt
