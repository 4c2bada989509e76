/*
 * Sets a bird or fish up and keeps its health, animation, sounds, head colliders and body
 * materials in step. SetBirdEnemyData has to run before SetBird, whose Init fills the health from
 * _maxHp and sets the first speed and heading. Awake stores the stage's box, and Start relies on
 * it to place the bird and pick its next point before the rules for dry or underwater stages
 * matter. The small helpers for animation, sound and the health bar skip a part that is absent.
 */
#include "hunt/birds/bird_base.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/game_manager.h"
#include "data/stage_rule.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "hunt/spawner/wave_manager.h"

namespace hunt {
namespace {

constexpr int kFirstHeadingSpread = 48;  // degrees either side of the hunter's yaw
constexpr float kMaxSwimStartDelay = 2;  // seconds before the swim animation starts
constexpr float kFirstRoarMin = 4, kFirstRoarMax = 12, kRoarMin = 8, kRoarMax = 20;  // seconds
// Share of the box's scale either side of its centre: in a box 100 wide a bird starts within 30 of
// the middle, while later points reach 50.
constexpr float kStartSpread = 0.3f;
constexpr int kPursuitMin = 3, kPursuitMax = 6;  // metres

void SetHeadColliders(engine::SceneObject& root, bool enabled) {
  for (auto* collider : root.GetComponentsInChildren<engine::SphereCollider>(true))
    if (collider->GetObject().Name() == "head") collider->SetEnabled(enabled);
}

void SetEffectShown(const engine::Ref<engine::render::ParticleSystem>& effect, bool shown) {
  if (effect) effect->GetObject().SetActive(shown);
}

}  // namespace

// The lower threshold is tested first, or the higher one would swallow it. With atk 60 and fleep
// 30, a health of 25 flees, 45 charges and 80 returns nullopt. When both are equal the second
// branch runs and the bird charges.
std::optional<fish_state> ReactionToHit(float atk, float fleep, float h) {
  if (atk > fleep) {
    if (h <= fleep) return fish_state::moveOutPlayer;
    if (h <= atk) return fish_state::moveToPlayer;
    return std::nullopt;
  }
  if (h <= atk) return fish_state::moveToPlayer;
  if (h <= fleep) return fish_state::moveOutPlayer;
  return std::nullopt;
}

float GradeScale(int level) { return 0.05f + 0.125f * static_cast<float>(level); }

void BirdBase::Describe(engine::FieldList<BirdBase>& f) {
  f.Field("fleeSpeed", &BirdBase::fleeSpeed)
      .Field("flyspeedwithflyanispeed", &BirdBase::flyspeedwithflyanispeed);
  f.Field("randomRoar", &BirdBase::randomRoar).Field("hitedSound", &BirdBase::hitedSound);
  f.Field("deathSound", &BirdBase::deathSound);
  f.Field("swimaudio", &BirdBase::swimaudio).Field("dieaudio", &BirdBase::dieaudio);
  f.Field("bloodUI", &BirdBase::bloodUI);
  f.Field("modelfather", &BirdBase::modelfather).Field("head", &BirdBase::head);
  f.Field("particle", &BirdBase::particle).Field("particle3", &BirdBase::particle3);
  f.Field("particle4", &BirdBase::particle4).Field("anmmodel", &BirdBase::anmmodel);
  f.Method("atktoplayer", &BirdBase::atktoplayer).Method("fleeptoplayer", &BirdBase::fleeptoplayer);
}

// ---- set-up ----

void BirdBase::SetBirdEnemyData(int score, int fleeHp, int atkHp, int maxHp, int id, float size, float atk,
                                float fleep) {
  _score = score;
  _fleeHp = fleeHp;
  _atkHp = atkHp;
  _maxHp = maxHp;
  _id = id;
  _size = size;
  atkRatio = atk;
  fleepRatio = fleep;
}

void BirdBase::SetBird(const data::MyEnemyData& kind, float minLen, float maxLen, engine::Vector3 center,
                       float height, int range, float minFly, float maxFly, float playerYaw,
                       std::function<void()> onAttack) {
  data = kind;
  minLength = minLen;
  maxLength = maxLen;
  centerPos = center;
  angleRange = static_cast<float>(range);
  minflyLength = minFly;
  maxflyLength = maxFly;
  PlayerYRotation = playerYaw;
  attackEvent = std::move(onAttack);
  setfish();
  // Must be set before Init, which passes it to SetFlySpeed.
  wanderSpeed = kind.speed;
  Init();
}

void BirdBase::Init() {
  SetCurrentHp(_maxHp);
  StartRoutine(SwimStart());
  const float theta = (PlayerYRotation + static_cast<float>(engine::random::RangeInt(-kFirstHeadingSpread,
                                                                                     kFirstHeadingSpread))) *
                      engine::mathf::kDeg2Rad;
  // A point one metre away at the same height. Yaw 0 points along +z and yaw 90 along +x.
  nextv3 = GetTransform().Position() + engine::Vector3{std::sin(theta), 0, std::cos(theta)};
  SetFlySpeed(wanderSpeed);
  _state = AnimalState::wander;
}

engine::Routine BirdBase::SwimStart() {
  if (animator_) animator_->SetEnabled(true);
  // The random wait makes birds started together begin their swim animation at different moments.
  co_await engine::WaitSeconds{engine::random::RangeFloat(0, kMaxSwimStartDelay)};
  SetTrigger("newswim");
}

void BirdBase::SetCurrentHp(int value) {
  _currentHp = value;
  // The check avoids dividing by zero before _maxHp is set. The casts keep the fraction: 3 of 4
  // shows 0.75, where integer division would give 0.
  if (bloodUI && _maxHp > 0) bloodUI->SetBlood(static_cast<float>(_currentHp) / static_cast<float>(_maxHp));
}

// ---- lifecycle ----

void BirdBase::Awake() {
  engine::SceneObject* pointer = GetObject().GetWorld()->CreateObject("pointer");
  pointer->SetParent(&GetObject(), false);
  pointer->SetLayer(GetObject().Layer());
  pointer_.Reset(pointer);
  // Read once here; with no spawner, scene stays empty and RandomPointInBox returns the bird's own
  // position.
  if (WaveManager* spawner = WaveManager::_instance.Get()) scene = spawner->scenesize;
}

void BirdBase::Start() {
  GetTransform().SetPosition(RandomPointInBox(kStartSpread));
  SetUpForStage();
  // Comes after SetUpForStage, which activates particle3 on underwater stages; the effect has to
  // stay quiet until its burst.
  if (particle3) particle3->Stop(true);
  isfish = false;
  isWudi = true;
  nextv3 = RandomPointInBox();
  if (randomRoar && !data::IsUnderwaterStage(core::GameManager::Instance()->NowLevel()))
    StartRoutine(RoarNowAndThen());
}

void BirdBase::SetUpForStage() {
  if (data::IsUnderwaterStage(core::GameManager::Instance()->NowLevel())) {
    SetUnderwaterGrade();
    return;
  }
  SetEffectShown(particle3, false);
  SetEffectShown(particle4, false);
  SetHeadColliders(GetObject(), true);
}

// The fish take a size grade, and head shots end: there is nothing to shoot with.
void BirdBase::SetUnderwaterGrade() {
  // The upper bound is exclusive, so the + 1 lets kTopLevel itself be drawn.
  Level = engine::random::RangeInt(1, kTopLevel + 1);
  SetEffectShown(particle3, true);
  SetEffectShown(particle4, true);
  // The root goes back to scale 1 so that it does not multiply the grade put on the bone below.
  GetTransform().SetLocalScale({1, 1, 1});
  zhuijijuli = engine::random::RangeInt(kPursuitMin, kPursuitMax + 1);
  const float grade = GradeScale(Level);
  if (engine::SceneObject* bone = GetObject().FindDescendant("Bone001"))
    bone->GetTransform().SetLocalScale({grade, grade, grade});
  if (particle3) particle3->GetTransform().SetLocalScale({grade, grade, grade});
  // What touches the hunter's fish is as big as what is seen.
  if (auto* capsule = GetComponent<engine::CapsuleCollider>()) {
    // The capsule sits on the root, which the bone's scale does not reach, so it is scaled by
    // hand. At grade 1 the factor is 0.175 and a radius of 0.4 becomes 0.07. The fields are
    // multiplied in place, so running this twice on one fish would compound the factor.
    capsule->radius *= grade;
    capsule->height *= grade;
    capsule->center = capsule->center * grade;
    capsule->ShapeChanged();
  }
  SetHeadColliders(GetObject(), false);
}

// The box is aligned to the world axes: the scene object's rotation is ignored. With a spread of
// 0.5 and a scale of 40, an axis varies by 20 either way.
engine::Vector3 BirdBase::RandomPointInBox(float spread) const {
  if (!scene) return GetTransform().Position();
  const engine::Vector3 p = scene->GetTransform().Position();
  const engine::Vector3 s = scene->GetTransform().LocalScale();
  auto draw = [spread] { return engine::random::RangeFloat(-spread, spread); };
  const float u = draw(), v = draw(), w = draw();
  return p + engine::Vector3{u * s.x, v * s.y, w * s.z};
}

// ---- animation and sound ----

void BirdBase::SetFlySpeed(float speed) {
  swimspeed = speed;
  // Ties the wing or fin beat to the speed: 0.4 x 6 sends 2.4.
  if (animator_) animator_->SetFloat("flyspeed", flyspeedwithflyanispeed * speed);
}

void BirdBase::SetTrigger(const char* name) {
  if (animator_) animator_->SetTrigger(name);
}

void BirdBase::ResetTrigger(const char* name) {
  if (animator_) animator_->ResetTrigger(name);
}

void BirdBase::PlaySwimSound() {
  // A sound still playing is left to finish, so repeated hits do not restart it.
  if (swimaudio && !swimaudio->IsPlaying()) swimaudio->Play();
}

void BirdBase::PlayClip(const std::shared_ptr<engine::audio::AudioClip>& clip) {
  if (!clip) return;
  auto* own = GetComponent<engine::audio::AudioSource>();
  if (!own) return;
  // Roar, hit and death clips share this one source, so a new clip takes the place of the one
  // before.
  own->clip = clip;
  own->Play();
}

engine::Routine BirdBase::RoarNowAndThen() {
  co_await engine::WaitSeconds{engine::random::RangeFloat(kFirstRoarMin, kFirstRoarMax)};
  // Tested after each wait, so a bird that dies during one does not roar again.
  while (!dead_) {
    PlayClip(randomRoar);
    co_await engine::WaitSeconds{engine::random::RangeFloat(kRoarMin, kRoarMax)};
  }
}

// ---- presentation ----

std::string BirdBase::GetInfo() {
  std::string name = data.englishName;
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  // "Eagle" worth 50 reads "EAGLE", then 50 on the next line.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name + "\n" + std::to_string(data.money);
}

void BirdBase::OpenUI() {
  if (bloodUI) bloodUI->Open();
}

void BirdBase::CloseUI() {
  if (bloodUI) bloodUI->Close();
}

engine::SceneObject* BirdBase::body() {
  engine::render::Renderer* first = bodyParts_.First();
  return first ? &first->GetObject() : nullptr;
}

std::shared_ptr<engine::render::Material> BirdBase::nightvisionmat() {
  // A failed load leaves the member null, so the next call tries again.
  if (!_nightvisionmat) _nightvisionmat = MakeNightVisionMaterial(_normalmat.get());
  return _nightvisionmat;
}

void BirdBase::TurnToNightVisionMode() {
  // With no night material the body simply keeps its present look.
  if (auto material = nightvisionmat()) bodyParts_.ToNight(*material);
}

void BirdBase::TurnToNormalMode() { bodyParts_.ToNormal(); }

ENGINE_REGISTER_COMPONENT(BirdBase);

}  // namespace hunt
