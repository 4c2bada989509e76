#pragma once
// A small shooting range for the weapon suites: the game controller with its "BulletPool"
// and overview camera "SceneCamera" at the origin facing +Z, a HUD that shows the target
// texts, flat ground, and animals placed in code. Guns come from the real templates
// "Prefabs/Weapons/<name>" through GameManager::InitPlayerController; the finger is the
// left mouse button at the screen centre.

#include <gtest/gtest.h>

#include <string>

#include "core/assets/game_object_pool.h"
#include "core/game_manager.h"
#include "core/standins/overview_camera.h"
#include "core/ui/my_blood_ui.h"
#include "core/views/battle_panel_base.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/window/screen.h"
#include "hunt/ground/ground_ani_base.h"
#include "hunt/spawner/wave_manager.h"
#include "shooting/bullet/bullet_script.h"
#include "shooting/weapon/weapon_script.h"
#include "support/temp_data_dir.h"

namespace shooting_test {

// Weapon ids of the weapon table the suites arm.
constexpr int kSR01 = 0, kShotGun01 = 5, kPistol01 = 10, kSMG01 = 14;
// Held longer than every gun's "Aim" clip, so the scope is fully up when the finger lifts.
constexpr float kFullAim = 0.8f;

// A ground animal that only records what the bullets ask of it (no navigation).
class RangeAnimal : public hunt::GroundAniBase {
 public:
  int flees = 0, charges = 0;
  bool ChangeState(hunt::AnimalState s) override {
    _state = s;
    return true;
  }
  void EnemyFlee() override { ++flees; }
  void EnemyRunAttack() override { ++charges; }
};

class RangeHud : public core::BattlePanelBase {
 public:
  void StopOtherPop() override {}
  void Awake() override { instance.Reset(this); }
};

class WeaponRange : public ::testing::Test {
 public:
  static constexpr float kFrame = 0.02f;
  static constexpr int kHealth = 10000;

  WeaponRange() {
    engine::SceneObject* root = world.CreateObject("GameManager");
    engine::SceneObject* pool = world.CreateObject("BulletPool");
    pool->SetParent(root);
    pool->AddComponent<core::GameObjectPool>();
    engine::SceneObject* camera = world.CreateObject("SceneCamera");
    camera->SetParent(root);
    game = root->AddComponent<core::GameManager>();
    game->sceneCamera.Reset(camera->AddComponent<core::OverviewCamera>());
    MakeHud();
    engine::SceneObject* ground = world.CreateObject("Ground");
    ground->GetTransform().SetPosition({0, -3, 100});
    ground->AddComponent<engine::BoxCollider>()->size = {400, 1, 400};
    engine::SceneObject* light = world.CreateObject("ShowModelLight");
    world.CreateObject("Dust")->SetParent(light);
    engine::SceneObject* stage = world.CreateObject("Point2");
    stage->AddComponent<hunt::WaveManager>()->SetEnabled(false);
    world.Step(kFrame);
  }

  // The animal's body (capsule, tagged "Enemy") faces the hunter with its front at distance
  // metres from the hunter's eye; the aim line at eye height crosses the body, or the head
  // (named "head", untagged) with head.
  RangeAnimal* PlaceAnimal(float distance, bool head = false, float x = 0) {
    engine::SceneObject* animal = world.CreateObject("Deer");
    animal->SetParent(&hunt::WaveManager::_instance->GetObject());  // the stage's animals
    animal->SetTag("Enemy");
    animal->GetTransform().SetPosition({x, head ? -1.5f : -0.9f, distance + (head ? 1.1f : 0.5f)});
    animal->GetTransform().SetEulerAngles({0, 180, 0});
    auto* body = animal->AddComponent<engine::CapsuleCollider>();
    body->radius = 0.5f;
    body->height = 1.8f;
    body->center = {0, 0.9f, 0};
    engine::SceneObject* headObject = world.CreateObject("head");
    headObject->SetParent(animal, false);
    headObject->GetTransform().SetLocalPosition({0, 1.5f, 0.8f});
    headObject->AddComponent<engine::SphereCollider>()->radius = 0.3f;
    engine::SceneObject* bar = world.CreateObject("Blood");
    bar->SetParent(animal, false);
    auto* blood = bar->AddComponent<core::MyBloodUI>();
    auto* deer = animal->AddComponent<RangeAnimal>();
    deer->bloodUI.Reset(blood);
    deer->SetEnemyData(100, 20, 20, kHealth, 0, false, 1);
    deer->SetCurrentHp(kHealth);
    return deer;
  }

  engine::SceneObject* PlaceRock(float distance) {
    engine::SceneObject* rock = world.CreateObject("Rock");
    rock->SetTag("rock");
    rock->GetTransform().SetPosition({0, 0, distance + 2});
    rock->AddComponent<engine::BoxCollider>()->size = {4, 4, 4};
    return rock;
  }

  // Arms the hunter with weapon id as stage select's Play does and waits for the gun.
  shooting::WeaponScript* Arm(int id) {
    game->SetNowLevel(1);
    game->gameState = core::GameState::Battle;
    game->InitPlayerController(id);
    Run(1.5f);
    weapon = dynamic_cast<shooting::WeaponScript*>(game->nowWeapon.Get());
    return weapon;
  }

  void Press() { Feed(true); }
  void Release() { Feed(false); }
  // Holds the finger for the given seconds, then lifts it, and runs the lift's frame.
  void Shoot(float hold) {
    Press();
    Run(hold);
    Release();
    world.Step(kFrame);
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world.Step(kFrame);
  }

  std::vector<engine::SceneObject*> Bullets() const {
    return core::GameObjectPool::Instance()->Objects("Bullet_Prefab");
  }
  int ActiveBullets() const {
    int n = 0;
    for (engine::SceneObject* b : Bullets()) n += b->ActiveSelf() ? 1 : 0;
    return n;
  }

  testing_support::TempDataDir dir;
  engine::World world;
  core::GameManager* game = nullptr;
  RangeHud* hud = nullptr;
  shooting::WeaponScript* weapon = nullptr;

 private:
  void Feed(bool pressed) {
    const float x = static_cast<float>(engine::screen::Width() / 2),
                y = static_cast<float>(engine::screen::Height() / 2);
    world.GetSystem<engine::input::InputSystem>().Feed(
        engine::input::InputEvent::Mouse(engine::input::MouseButton::Left, pressed, x, y));
  }
  void MakeHud() {
    engine::SceneObject* panel = world.CreateObject("BattlePanel(Clone)");
    hud = panel->AddComponent<RangeHud>();
    engine::SceneObject* back = world.CreateObject("NameBack");
    back->SetParent(panel);
    back->AddComponent<engine::ui::Image>();
    engine::SceneObject* name = world.CreateObject("Name");
    name->SetParent(back);
    hud->Texr_Bullet.Reset(name->AddComponent<engine::ui::Text>());
    engine::SceneObject* text = world.CreateObject("Describe");
    text->SetParent(panel);
    hud->target_describe_txt.Reset(text->AddComponent<engine::ui::Text>());
    engine::SceneObject* icon = world.CreateObject("Icon");
    icon->SetParent(panel);
    hud->target_describe_icon.Reset(icon->AddComponent<engine::ui::Image>());
  }
};

}  // namespace shooting_test
