#include "hunt/birds/bird_base.h"

#include <cctype>
#include <cmath>

#include "core/game_manager.h"
#include "core/views/trophy_panel_base.h"
#include "engine/core/scene_object.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "hunt/spawner/wave_manager.h"

namespace hunt {

void BirdBase::Describe(engine::FieldList<BirdBase>& f) {
  f.Field("bloodUI", &BirdBase::bloodUI);
  f.Field("modelfather", &BirdBase::modelfather);
}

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
  currentHp_ = maxHp;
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
  const float bearing =
      (playerYaw + engine::random::RangeFloat(-angleRange, angleRange)) * engine::mathf::kDeg2Rad;
  const float distance = engine::random::RangeFloat(minLen, maxLen);
  GetTransform().SetPosition(
      center + engine::Vector3{distance * std::sin(bearing), height, distance * std::cos(bearing)});
  GetTransform().SetEulerAngles({0, playerYaw + 180, 0});
}

void BirdBase::Attacked(int power) {
  if (_state == AnimalState::die) return;
  currentHp_ = std::max(0, currentHp_ - power);
  if (bloodUI && _maxHp > 0) bloodUI->SetBlood(static_cast<float>(currentHp_) / static_cast<float>(_maxHp));
  if (currentHp_ == 0) Die();
}

void BirdBase::Die() {
  _state = AnimalState::die;
  DisableSelf();
  core::TrophyPanelBase::Single()->getfish(_id);
  core::GameManager* game = core::GameManager::Instance();
  game->SetNowScore(game->NowScore() + data.money);
  if (WaveManager* spawner = WaveManager::_instance.Get())
    if (spawner->OnDeathEvent) spawner->OnDeathEvent(data.money);
  engine::Transform& t = GetTransform();
  engine::tween::MoveY(t, centerPos.y, 1.5f);  // drops to the hunter's height
}

void BirdBase::DisableSelf() {
  for (engine::Collider* collider : GetObject().GetComponents<engine::Collider>())
    collider->SetEnabled(false);
}

std::string BirdBase::GetInfo() {
  std::string name = data.englishName;
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name + "\n" + std::to_string(data.money);
}

void BirdBase::OpenUI() {
  if (bloodUI) bloodUI->Open();
}

void BirdBase::CloseUI() {
  if (bloodUI) bloodUI->Close();
}

ENGINE_REGISTER_COMPONENT(BirdBase);

}  // namespace hunt
