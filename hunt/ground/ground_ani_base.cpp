/*
 * Holds a ground animal's set-up, its state switch and what other code asks or shows of it. The
 * spawner's data arrive first; Init then places the animal and turns its agent off, and StartUp
 * turns the agent on again and starts the first wander through OnReachPoint. From then on
 * ChangeState is the gate: it stops the timers, refuses once stopstate is set, and otherwise hands
 * over to the movement or combat code for the new state. The id is the key to the animal's names
 * and price, and the renderers collected in Awake are what night vision swaps.
 */
#include "hunt/ground/ground_ani_base.h"

#include <cctype>

#include "core/game_manager.h"
#include "data/my_data.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/renderer.h"

namespace hunt {
namespace {

// Against a running speed of 6, acceleration 1000 gives full speed after about 6 / 1000 = 0.006 s,
// so speed changes look immediate.
constexpr float kStartAngularSpeed = 1000;
constexpr float kStartAcceleration = 1000;
constexpr float kStoppingDistance = 2;

}  // namespace

// The strings are the keys that content uses, and Pause and Restart are listed so that the hit
// clip can call them by name. Values set by the spawner are left out.
void GroundAniBase::Describe(engine::FieldList<GroundAniBase>& f) {
  f.Field("notHaveHitedAni", &GroundAniBase::notHaveHitedAni);
  f.Field("notHaveIdleAni", &GroundAniBase::notHaveIdleAni);
  f.Field("notHaveAttackAni", &GroundAniBase::notHaveAttackAni);
  f.Field("footStepAudio", &GroundAniBase::footStepAudio);
  f.Field("otherAudio", &GroundAniBase::otherAudio);
  f.Field("randomRoar", &GroundAniBase::randomRoar);
  f.Field("hitedSound", &GroundAniBase::hitedSound);
  f.Field("deathSound", &GroundAniBase::deathSound);
  f.Field("attackSound", &GroundAniBase::attackSound);
  f.Field("footStepSound", &GroundAniBase::footStepSound);
  f.Field("bloodUI", &GroundAniBase::bloodUI);
  f.Field("wanderSpeed", &GroundAniBase::wanderSpeed);
  f.Field("fleeSpeed", &GroundAniBase::fleeSpeed);
  f.Field("wanderAniSpeedRatio", &GroundAniBase::wanderAniSpeedRatio);
  f.Field("fleeAniSpeedRatio", &GroundAniBase::fleeAniSpeedRatio);
  f.Field("angleMovein", &GroundAniBase::angleMovein);
  f.Method("Pause", &GroundAniBase::Pause);
  f.Method("Restart", &GroundAniBase::Restart);
}

// ---- set-up ----

void GroundAniBase::SetEnemyData(int score, int fleeHp, int atkHp, int maxHp, int id, bool small,
                                 float scale) {
  _score = score;
  _fleeHp = fleeHp;
  _atkHp = atkHp;
  _maxHp = maxHp;
  _id = id;
  isSmall = small;
  bodyscale = scale;
  // Comes last because the bar's fraction is taken from _maxHp.
  SetCurrentHp(maxHp);
}

void GroundAniBase::SetPosData(float minLen, float maxLen, engine::Vector3 playerPos, float playerYRotation,
                               int range, int maxMove, int minMove) {
  minLength = minLen;
  maxLength = maxLen;
  PlayerPos = playerPos;
  PlayerYRotation = playerYRotation;
  angleRange = static_cast<float>(range);
  maxMoveLength = static_cast<float>(maxMove);
  minMoveLength = static_cast<float>(minMove);
}

void GroundAniBase::Init(engine::Vector3 groundPos, std::function<void()> onAttack) {
  act = true;
  attackEvent = std::move(onAttack);
  GetTransform().SetPosition(groundPos);
  // The agent is off from here until StartUp has waited for an end of frame and a fixed step;
  // speed 0 keeps it from moving off when it comes back on.
  if (agent_) {
    agent_->SetEnabled(false);
    agent_->angularSpeed = kStartAngularSpeed;
    agent_->acceleration = kStartAcceleration;
    agent_->stoppingDistance = kStoppingDistance;
    agent_->speed = 0;
  }
  // StartUp waits before it does anything, so the state and speeds set below are in place when it
  // calls OnReachPoint.
  StartRoutine(StartUp());
  holdrunmessage = false;
  _state = AnimalState::wander;
  SetAnimationSpeeds();
}

void GroundAniBase::SetCurrentHp(int value) {
  _currentHp = value;
  // 30 of 120 health points show as 0.25. Until SetEnemyData has run, _maxHp is 0 and the bar is
  // left alone rather than divided by zero.
  if (bloodUI && _maxHp > 0) bloodUI->SetBlood(static_cast<float>(_currentHp) / static_cast<float>(_maxHp));
}

// ---- lifecycle ----

void GroundAniBase::Awake() {
  agent_ = GetComponent<engine::NavMeshAgent>();
  animator_ = GetComponentInChildren<engine::Animator>(true);
  bodyCollider_ = GetComponent<engine::CapsuleCollider>();
  if (engine::SceneObject* head = GetObject().FindDescendant("head"))
    headCollider_ = head->GetComponent<engine::SphereCollider>();
  // Collect must precede FirstNormal, which draws on the collected parts; the material it gives is
  // the base for the night-vision one.
  bodyParts_.Collect(GetObject());
  _normalmat = bodyParts_.FirstNormal();
}

void GroundAniBase::OnEnable() {
  SetAnimationSpeeds();
  // OnDisable stops this loop, so each enabling has to start a new one.
  triggerRoutine_ = StartRoutine(TriggerLoop());
}

void GroundAniBase::OnDisable() { StopRoutine(triggerRoutine_); }

void GroundAniBase::OnDestroy() {
  if (!holdrunmessage) return;
  // Only a controller that still exists hears it: making one while the world is torn down
  // would add objects to the scenes being freed.
  if (auto* game = engine::World::Current().FindObjectOfType<core::GameManager>(true))
    game->SendMyMessage("cancelruntoattack", &GetObject());
}

void GroundAniBase::SetAnimationSpeeds() {
  if (!animator_) return;
  // The default values give walkspeed 1 * 1.5 = 1.5 and runspeed 0.25 * 6 = 1.5.
  animator_->SetFloat("walkspeed", wanderAniSpeedRatio * wanderSpeed);
  animator_->SetFloat("runspeed", fleeAniSpeedRatio * fleeSpeed);
}

engine::Routine GroundAniBase::StartUp() {
  co_await engine::WaitEndOfFrame{};
  co_await engine::WaitFixedStep{};
  if (agent_) agent_->SetEnabled(true);
  co_await engine::WaitSeconds{0.5f};
  // Init left _state at wander, so unless it has changed meanwhile this call leads into Wander.
  OnReachPoint();
}

// ---- state ----

bool GroundAniBase::ChangeState(AnimalState s) {
  // The message goes out and the timers stop before the stopstate test, so both happen for a
  // refused change too. A false result means the change was refused or the new movement could not
  // start.
  SendToGame("changestate");
  StopTimers();
  if (stopstate) return false;
  switch (s) {
    case AnimalState::wander:
      _state = AnimalState::wander;
      return Walk();
    case AnimalState::flee:
      _state = AnimalState::flee;
      return Flee();
    // RunToAttack sets _state itself once the agent has taken the destination; until then the old
    // state stands.
    case AnimalState::runtoattack:
      return RunToAttack();
    case AnimalState::attacking:
      // Attacking and dying are final: with stopstate set, later calls turn back at the test
      // above.
      stopstate = true;
      _state = AnimalState::attacking;
      StartRoutine(AttackHunter());
      if (agent_) agent_->SetEnabled(false);
      break;
    case AnimalState::die:
      stopstate = true;
      _state = AnimalState::die;
      // StopNav gives the agent a new destination, so it runs while the agent is still enabled.
      StopNav();
      if (agent_) agent_->SetEnabled(false);
      StartRoutine(Dying());
      break;
    case AnimalState::still:
      SetTrigger("idel");
      StopNav();
      _state = AnimalState::still;
      break;
    case AnimalState::run:
      _state = AnimalState::run;
      return Run();
    case AnimalState::attacked:
      // A passing state: HitReaction asks for the next one directly afterwards.
      _state = AnimalState::attacked;
      if (!notHaveHitedAni) SetTrigger("attacked");
      if (hitedSound) PlayOther(hitedSound);
      break;
  }
  return true;
}

void GroundAniBase::Pause() {
  inAttackAni = true;
  if (agent_) agent_->speed = 0;
}

void GroundAniBase::Restart() {
  inAttackAni = false;
  // With the default fleeSpeed a full-grown animal returns to 6 and a small one to 6 * 0.6 = 3.6.
  if (agent_) agent_->speed = fleeSpeed * SpeedFactor();
}

// Keeps a walk or roar planned under the old state from starting under the new one.
void GroundAniBase::StopTimers() {
  StopRoutine(roarTimer_);
  StopRoutine(wanderTimer_);
}

void GroundAniBase::SendToGame(const char* message, float number) {
  core::GameManager::Instance()->SendMyMessage(message, &GetObject(), number);
}

void GroundAniBase::PlayOther(const std::shared_ptr<engine::audio::AudioClip>& clip) {
  // One source plays all these sounds, so a new clip cuts off the current one, while a missing
  // clip leaves it playing.
  if (!otherAudio || !clip) return;
  otherAudio->Stop();
  otherAudio->clip = clip;
  otherAudio->Play();
}

// ---- information ----

const data::MyEnemyData* GroundAniBase::Kind() const { return data::MyData::GetEnemyDataByID(_id); }

// Kind() can be null; these accessors then answer empty text, false or 0.
std::string GroundAniBase::chineseName() const { return Kind() ? Kind()->chineseName : ""; }
std::string GroundAniBase::englishName() const { return Kind() ? Kind()->englishName : ""; }
std::string GroundAniBase::describe() const { return Kind() ? Kind()->describe : ""; }
bool GroundAniBase::isbird() const { return Kind() && Kind()->bird; }
std::string GroundAniBase::prefabName() const { return Kind() ? Kind()->name : ""; }

int GroundAniBase::money() const {
  const int full = Kind() ? Kind()->money : 0;
  // The fraction is cut off: bodyscale 0.5 and a full price of 75 give 37.
  return isSmall ? static_cast<int>(bodyscale * full) : full;
}

std::string GroundAniBase::GetInfo() {
  std::string name = englishName();
  // toupper is undefined for most negative values, which a plain char may hold, hence the cast to
  // unsigned char first.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name + (isSmall ? "  (little)\n" : "\n") + std::to_string(money());
}

void GroundAniBase::OpenUI() {
  if (bloodUI) bloodUI->Open();
}

void GroundAniBase::CloseUI() {
  if (bloodUI) bloodUI->Close();
}

// ---- night vision ----

engine::SceneObject* GroundAniBase::body() {
  engine::render::Renderer* first = bodyParts_.First();
  return first ? &first->GetObject() : nullptr;
}

std::shared_ptr<engine::render::Material> GroundAniBase::normalmat() { return _normalmat; }

std::shared_ptr<engine::render::Material> GroundAniBase::nightvisionmat() {
  // Built from the normal material at the first request and reused afterwards.
  if (!_nightvisionmat) _nightvisionmat = MakeNightVisionMaterial(_normalmat.get());
  return _nightvisionmat;
}

// Every part and every level of detail of the body changes together.
void GroundAniBase::TurnToNightVisionMode() {
  // Without a night-vision material the body keeps its present look.
  if (auto material = nightvisionmat()) bodyParts_.ToNight(*material);
}

void GroundAniBase::TurnToNormalMode() { bodyParts_.ToNormal(); }

ENGINE_REGISTER_COMPONENT(GroundAniBase);

}  // namespace hunt
