// A bird or fish under fire: hits and the reaction table, the alarm of its neighbours, its
// charge's strike on the hunter, and its death.

#include <algorithm>
#include <string>

#include "core/game_manager.h"
#include "core/views/trophy_panel_base.h"
#include "engine/audio/audio_source.h"
#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "hunt/birds/bird_base.h"
#include "hunt/spawner/wave_manager.h"

namespace hunt {
namespace {

constexpr float kDartSeconds = 2;        // boosted speed after a hit or a neighbour's hit
constexpr float kBackToFlyDelay = 0.5f;  // seconds
constexpr float kStrikeSeconds = 0.2f;   // the attack's turn of the hunter's view
constexpr int kChargingKind = 50;        // atk above which a neighbour may join a charge
constexpr float kPushAway = -3;          // force per metre between the hunter and the body
constexpr float kPushLift = 1;           // the push acts this far above the hit collider
constexpr float kBodyLifetime = 10;      // seconds a dead bird stays
constexpr float kLandingRadius = 0.25f;  // the dead body's own collider, metres

// The alarm's layer mask is the index of the layer "layername" taken as a mask: -1, every
// layer, in a game without that layer.
uint32_t AlarmMask() { return static_cast<uint32_t>(engine::layers::NameToLayer("layername")); }

}  // namespace

// ---- hits ----

void BirdBase::Attacked(int power, const engine::RaycastHit& hit) {
  lastHit_ = hit;
  if (dead_) return;
  Dart();
  if (particle) particle->Restart();
  PlayClip(hitedSound);
  SetCurrentHp(std::max(0, _currentHp - power));
  if (_currentHp == 0) {
    Death();
  } else {
    const float h = static_cast<float>(_currentHp) / static_cast<float>(_maxHp) * 100;
    if (auto next = ReactionToHit(atkRatio, fleepRatio, h)) staten = *next;
    nextv3 = RandomPointInBox();
  }
  SetFlySpeed(fleeSpeed);
  AlarmNeighbours();
}

void BirdBase::Dart() {
  addspeedtime = kDartSeconds;
  StartRoutine(BackToFlySoon());
  ResetTrigger("backtofly");
  SetTrigger("hited");
  PlaySwimSound();
}

engine::Routine BirdBase::BackToFlySoon() {
  co_await engine::WaitSeconds{kBackToFlyDelay};
  SetTrigger("backtofly");
}

// Every other bird whose own collider lies within kAlarmRadius.
void BirdBase::AlarmNeighbours() {
  for (engine::Collider* collider :
       engine::physics::OverlapSphere(GetTransform().Position(), kAlarmRadius, AlarmMask())) {
    auto* other = collider->GetObject().GetComponent<BirdBase>();
    if (other && other != this) other->otherFishBeHit();
  }
}

void BirdBase::otherFishBeHit() {
  if (dead_) return;
  Dart();
  nextv3 = RandomPointInBox();
  if (data.atk > kChargingKind && engine::random::RangeInt(0, 100) > kChargingKind)
    staten = fish_state::moveToPlayer;
}

void BirdBase::EnemyFlee() {
  if (dead_) return;
  StartRoutine(BackToFlySoon());
  nextv3 = RandomPointInBox();
  SetFlySpeed(fleeSpeed);
}

// ---- the strike ----

engine::Routine BirdBase::Attack() {
  if (!holdrunmessage) co_return;
  holdrunmessage = false;
  core::GameManager* game = core::GameManager::Instance();
  game->SendMyMessage("cancelruntoattack", &GetObject());
  game->SendMyMessage("attack", &GetObject(), kStrikeSeconds);
  co_await engine::WaitSeconds{kStrikeSeconds};
  std::function<void()> killed = attackEvent;
  GetObject().GetWorld()->Destroy(&GetObject());
  if (killed) killed();
}

// ---- death ----

void BirdBase::Death() {
  if (dead_) return;
  dead_ = true;
  _state = AnimalState::die;
  staten = fish_state::die;
  auto* capsule = GetComponent<engine::CapsuleCollider>();
  if (capsule) capsule->SetEnabled(false);
  core::TrophyPanelBase::Single()->getfish(_id);
  core::GameManager* game = core::GameManager::Instance();
  game->SetNowScore(game->NowScore() + data.money);
  if (WaveManager* spawner = WaveManager::_instance.Get())
    if (spawner->OnDeathEvent) spawner->OnDeathEvent(data.money);
  if (dieaudio && !dieaudio->IsPlaying()) dieaudio->Play();
  PlayClip(deathSound);
  FallAway();
  engine::World& world = *GetObject().GetWorld();
  if (capsule) world.Destroy(capsule);
  for (auto* sphere : GetObject().GetComponentsInChildren<engine::SphereCollider>(true))
    if (sphere->GetObject().Name() == "head") world.Destroy(sphere);
  world.Destroy(&GetObject(), kBodyLifetime);
}

// The health bar goes; the body tumbles down, pushed away from the hunter. It keeps a small
// collider of its own, out of the aim's reach, so that it lands on the ground.
void BirdBase::FallAway() {
  engine::World& world = *GetObject().GetWorld();
  if (engine::SceneObject* first = GetObject().Child(0)) world.Destroy(first);
  GetObject().SetLayer(engine::layers::kIgnoreRaycast);
  GetObject().AddComponent<engine::SphereCollider>()->radius = kLandingRadius;
  auto* body = GetObject().AddComponent<engine::Rigidbody>();
  engine::SceneObject* hunter = world.Find("SceneCamera");
  if (!hunter) return;
  const engine::Vector3 position = GetTransform().Position();
  const engine::Vector3 force = (hunter->GetTransform().Position() - position) * kPushAway;
  const engine::Vector3 from = lastHit_.collider ? lastHit_.collider->GetTransform().Position() : position;
  body->AddForceAtPosition(force, from + engine::Vector3{0, kPushLift, 0});
}

}  // namespace hunt
