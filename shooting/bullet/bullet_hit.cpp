// What a bullet does to the animal it hits, and to the animals around it.

#include "data/my_data.h"
#include "data/save/save_data.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/ui/combat_text.h"
#include "hunt/birds/bird_base.h"
#include "hunt/ground/ground_ani_base.h"
#include "hunt/spawner/wave_manager.h"
#include "shooting/bullet/bullet_script.h"

namespace shooting {
namespace {

constexpr int kChargeRatio = 50;  // attackRatio from which an alarmed animal charges

void ShowNumber(int amount, bool critical, engine::Vector3 at) {
  if (engine::ui::CombatText* text = engine::ui::CombatText::Instance()) text->Show(amount, critical, at);
}

// Goes by the weapon selected in the save data, not by the bullet's own Power; with no table row
// for that id the answer is 0.
float SelectedWeaponPower() {
  const data::MyWeaponData* row =
      data::MyData::GetMyWeaponDataByID(data::SaveData::Instance().nowSelectWeapon);
  return row ? row->power : 0;
}

}  // namespace

// The steps are tested one after the other: a collider named "head" and tagged "Enemy" takes both.
void BulletScript::ApplyHit(engine::Collider* collider) {
  if (!collider) return;
  // The hit sounds on the parent's player instead: this object goes inactive at the end of the
  // method, the parent does not.
  if (auto* own = GetComponent<engine::audio::AudioSource>()) own->Stop();
  engine::SceneObject& target = collider->GetObject();
  const engine::Vector3 at = collider->GetTransform().Position() - engine::Vector3{0, kHeadDrop, 0};
  engine::audio::AudioSource* player = ParentPlayer();
  const engine::Component* animal = nullptr;
  // With Power 40, a ground animal's collider named "head" and tagged "Enemy" shows 80 and then
  // 40, and the animal is attacked with both, 120 in all.
  if (target.Name() == "head") {
    ShowNumber(2 * Power, true, at);
    if (auto* ground = target.GetComponentInParent<hunt::GroundAniBase>()) {
      ground->Attacked(2 * Power);
      animal = ground;
    } else if (auto* bird = target.GetComponentInParent<hunt::BirdBase>()) {
      bird->Attacked(2 * Power, hit);
      StickInto(*bird);
      animal = bird;
    }
    if (player) player->clip = normalshot;
  }
  if (target.CompareTag("Enemy")) {
    if (player) player->clip = normalshot;
    ShowNumber(Power, false, at);
    if (auto* ground = target.GetComponentInParent<hunt::GroundAniBase>()) {
      ground->Attacked(Power);
      animal = ground;
    }
  }
  if (target.CompareTag("Bird")) {
    if (player) player->clip = normalshot;
    ShowNumber(Power, false, at);
    if (auto* bird = target.GetComponentInParent<hunt::BirdBase>()) {
      bird->Attacked(Power, hit);
      StickInto(*bird);
      animal = bird;
    }
  }
  // Played once after the steps have set the clip, so a collider that takes two of them starts one
  // sound.
  if (player) player->Play();
  if (animal) Alarm(*animal);
  // Last, because going inactive runs OnDisable, which stops the flight and brings back the
  // cameras and the time scale.
  GetObject().SetActive(false);
}

// Skips entries that are no component, the hit animal itself, dead ones and those beyond
// influenceLength_, measured from the hit animal and not from the bullet. An animal exactly at the
// radius still reacts.
void BulletScript::Alarm(const engine::Component& hitAnimal) const {
  hunt::WaveManager* stage = hunt::WaveManager::_instance.Get();
  if (!stage) return;
  const engine::Vector3 center = hitAnimal.GetTransform().Position();
  for (hunt::IEnemyInfo* info : stage->GetAllEnemy()) {
    auto* other = dynamic_cast<engine::Component*>(info);
    if (!other || other == &hitAnimal || info->state() == hunt::AnimalState::die) continue;
    if (engine::Vector3::Distance(other->GetTransform().Position(), center) > influenceLength_) continue;
    // A ratio of 50 picks the charge, 49 the escape. An animal at 50 or more without
    // IEnemyRunAttack does nothing here; it does not fall back to fleeing.
    if (info->attackRatio() >= kChargeRatio) {
      if (auto* charger = dynamic_cast<hunt::IEnemyRunAttack*>(info)) charger->EnemyRunAttack();
    } else if (auto* fleer = dynamic_cast<hunt::IEnemyFlee*>(info)) {
      fleer->EnemyFlee();
    }
  }
}

void BulletScript::StickInto(hunt::BirdBase& bird) const {
  engine::SceneObject* holder = bird.modelfather.Get();
  if (!bulletprefub || !holder) return;
  engine::SceneObject* body = holder;
  // The copy hangs on the first child if that is "Bone001", otherwise on the second child, and on
  // the holder itself when there is no second one.
  if (holder->ChildCount() > 0 && holder->Child(0)->Name() == "Bone001")
    body = holder->Child(0);
  else if (holder->ChildCount() > 1)
    body = holder->Child(1);
  const engine::Transform& self = GetTransform();
  engine::SceneObject* stuck =
      engine::World::Current().Instantiate(*bulletprefub, self.Position(), self.Rotation(), body);
  if (!stuck) return;
  stuck->SetActive(true);
  // The length grows with the selected weapon's power: 80 gives (80 - 60) x 0.01 = 0.2, 60 gives
  // 0, and the 0 of a missing row gives -0.6, which points the other way.
  const engine::Vector3 push = self.Forward() * ((SelectedWeaponPower() - 60) * 0.01f);
  stuck->GetTransform().Translate(push, engine::Transform::Space::Self);
}

// The sound player of "BulletPool"; one is added when the pool object has none.
engine::audio::AudioSource* BulletScript::ParentPlayer() const {
  engine::SceneObject* parent = GetObject().Parent();
  if (!parent) return nullptr;
  if (auto* player = parent->GetComponent<engine::audio::AudioSource>()) return player;
  auto* player = parent->AddComponent<engine::audio::AudioSource>();
  player->playOnAwake = false;
  return player;
}

void BulletScript::PlayOnParent(const std::shared_ptr<engine::audio::AudioClip>& clip) const {
  if (engine::audio::AudioSource* player = ParentPlayer()) {
    player->clip = clip;
    player->Play();
  }
}

}  // namespace shooting
