// The underwater game of eat or be eaten: a fish touching the hunter's fish (tagged "Fish")
// eats it when its size grade is higher, and is eaten otherwise.

#include <algorithm>

#include "core/audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/ui/ui_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/render/particle_system.h"
#include "hunt/birds/bird_base.h"
#include "hunt/spawner/wave_manager.h"

namespace hunt {
namespace {

constexpr int kShareOfGoal = 7;          // an eaten fish pays the stage's goal / 7
constexpr float kGrowth = 0.125f;        // the hunter's fish grows by this on every axis
constexpr float kLargestFish = 2.5f;     // and no further
constexpr float kEatenFishLifetime = 3;  // seconds

void PlayEatSound() { core::AudioManager::Instance()->PlaySound(core::AudioType::吃鱼音效, 1); }

void Hide(engine::SceneObject* object) {
  if (object) object->SetActive(false);
}

}  // namespace

void BirdBase::OnContact(engine::Collider& other) {
  if (isWudi || dead_ || !other.GetObject().CompareTag("Fish")) return;
  engine::SceneObject& fish = other.GetObject();
  auto* control = fish.GetComponent<core::CameraControlBase>();
  if (!control) return;
  if (control->_level < Level)
    EatHuntersFish(fish);
  else
    BeEaten(fish);
}

// Every fish stops the game, and the revive screen opens.
void BirdBase::EatHuntersFish(engine::SceneObject& fish) {
  PlayEatSound();
  Hide(fish.FindDescendant("-skin"));
  if (WaveManager* spawner = WaveManager::_instance.Get()) spawner->StopFishGame();
  auto* control = fish.GetComponent<core::CameraControlBase>();
  if (control && control->parti1) {
    control->parti1->GetObject().SetActive(true);
    control->parti1->Restart();
  }
  core::UIManager::Instance()->PushPanel(core::UIPanelType::ResurrectionPanel);
}

void BirdBase::BeEaten(engine::SceneObject& fish) {
  dead_ = true;
  _state = AnimalState::die;
  isWudi = true;
  PlayEatSound();
  Hide(GetObject().FindDescendant("model"));
  if (particle3) particle3->Restart();
  core::GameManager* game = core::GameManager::Instance();
  if (WaveManager* spawner = WaveManager::_instance.Get()) {
    const int pay = spawner->sumAttack / kShareOfGoal;
    game->SetNowScore(game->NowScore() + pay);
    if (spawner->OnDeathEvent) spawner->OnDeathEvent(pay);
  }
  auto* control = fish.GetComponent<core::CameraControlBase>();
  control->_level += 1;
  engine::Transform& grown = fish.GetTransform();
  const float size = std::min(kLargestFish, grown.LocalScale().x + kGrowth);
  playerSlace = {size, size, size};
  grown.SetLocalScale(playerSlace);
  if (control->parti1) control->parti1->GetTransform().SetLocalScale(playerSlace);
  if (auto* capsule = GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(false);
  GetObject().GetWorld()->Destroy(&GetObject(), kEatenFishLifetime);
}

}  // namespace hunt
