#pragma once
// A stage for birds and fish made in code, on the game's own content: the spawner "Point2"
// with a 40 x 10 x 40 m box around the origin, the hunter at (0, 2, -30) as the game
// controller's aim control (on the object "Yu(Clone)", tagged "Fish", with its trigger and
// kinematic body, as the hunter's fish carries them), and "SceneCamera" where the hunter is.
// Birds come from the real template "EnemyPrefab/My/Examples/0" with a kind of the real table.

#include <gtest/gtest.h>

#include <functional>

#include "core/game_manager.h"
#include "core/views/camera_control_base.h"
#include "data/my_data.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "hunt/birds/bird_base.h"
#include "hunt/spawner/wave_manager.h"
#include "support/temp_data_dir.h"

namespace hunt_test {

// The hunter as the fish see it: its level and splash, and a death move that ends at once.
class StandInHunter : public core::CameraControlBase {
 public:
  void GameExit(std::function<void()> action) override {
    if (action) action();
  }
};

// Kind ids of the real enemy table.
inline constexpr int kPigeon = 16, kHawk = 20, kGoose = 19, kClownfish = 22, kTuna = 26;

class BirdStage : public testing::Test {
 protected:
  static constexpr int kLandStage = 1;
  static constexpr int kUnderwaterStage = 6;

  BirdStage() {
    engine::random::Seed(11);
    game_ = core::GameManager::Instance();
    game_->SetNowLevel(kLandStage);
    engine::SceneObject* box = world_.CreateObject("SceneSize");
    box->GetTransform().SetLocalScale({40, 10, 40});
    spawner_ = world_.CreateObject("Point2")->AddComponent<hunt::WaveManager>();
    spawner_->scenesize.Reset(box);
    spawner_->sumAttack = 1400;
    engine::SceneObject* hunter = world_.CreateObject("Yu(Clone)");
    hunter->SetTag("Fish");
    hunter->GetTransform().SetPosition(kHunterAt);
    hunter->GetTransform().SetLocalScale({1.05f, 1.05f, 1.05f});
    auto* trigger = hunter->AddComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 0.45f;
    hunter->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    hunter_ = hunter->AddComponent<StandInHunter>();
    hunter_->_level = 8;
    engine::SceneObject* skin = world_.CreateObject("-skin");
    skin->SetParent(hunter, false);
    game_->cameraControl.Reset(hunter_);
    game_->gunObj.Reset(hunter);
    world_.CreateObject("SceneCamera")->GetTransform().SetPosition(kHunterAt);
  }

  // A bird of the kind, its health maxHp and its attack and flee ratios as given (the
  // kind's own when negative), placed at `at` once it has started.
  hunt::BirdBase* MakeBird(int kindId, engine::Vector3 at, int maxHp = -1, int atk = -1, int flee = -1) {
    const data::MyEnemyData& kind = *data::MyData::GetEnemyDataByID(kindId);
    engine::SceneObject* object = world_.Instantiate("EnemyPrefab/My/Examples/0", &spawner_->GetObject());
    EXPECT_NE(object, nullptr);
    if (!object) return nullptr;
    auto* bird = object->GetComponent<hunt::BirdBase>();
    const int hp = maxHp < 0 ? kind.maxHp : maxHp;
    const int a = atk < 0 ? kind.attackRatio : atk, f = flee < 0 ? kind.fleeRatio : flee;
    bird->SetBirdEnemyData(kind.atk, f, a, hp, kind.id, kind.size, static_cast<float>(a),
                           static_cast<float>(f));
    bird->SetBird(kind, 20, 30, kHunterAt, 6.63f, 40, 4, 8, 0, [this] { ++hunterKilled_; });
    Step();  // its first frame: the start point in the box, the stage's set-up
    object->GetTransform().SetPosition(at);
    return bird;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world_.Step(0.02f);
  }
  void Run(float seconds) { Step(static_cast<int>(seconds / 0.02f + 0.5f)); }

  static inline const engine::Vector3 kHunterAt{0, 2, -30};

  testing_support::TempDataDir dataDir_;
  engine::World world_;
  core::GameManager* game_ = nullptr;
  hunt::WaveManager* spawner_ = nullptr;
  StandInHunter* hunter_ = nullptr;
  int hunterKilled_ = 0;
};

}  // namespace hunt_test
