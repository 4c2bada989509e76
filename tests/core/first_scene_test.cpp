// The first scene: the persistent managers and the places the menu and the SDK layer take.
#include <gtest/gtest.h>

#include "core/assets/game_object_pool.h"
#include "core/game_manager.h"
#include "core/stage_scene_fixture.h"
#include "data/data_manager.h"
#include "data/save/save_manager.h"
#include "engine/core/log.h"
#include "engine/platform/build_settings.h"

namespace core {
namespace {

class FirstSceneTest : public StageSceneFixture {
 protected:
  void SetUp() override {
    // The fixture's own controller stands for a test rig; the scene brings the real set-up.
    world_.Destroy(&game_->GetObject());
    world_.Destroy(&hud_->GetObject());
    world_.Destroy(&menu_->GetObject());
    world_.Destroy(&stageSelect_->GetObject());
    world_.Step(0.02f);
    ASSERT_TRUE(
        world_.LoadScene(engine::platform::BuildSettings::Default().GetString("scene.first", "Main")));
    world_.Step(0.02f);
  }
  engine::log::Capture startLog_;  // from before the scene loads
};

TEST_F(FirstSceneTest, StartsWithoutAnErrorLine) {
  // The SDK layer's start, attribution and first ad loads come within the first seconds.
  for (int frame = 0; frame < 250; ++frame) world_.Step(0.02f);
  for (const auto& line : startLog_.Lines()) EXPECT_NE(line.level, engine::log::Level::Error) << line.text;
}

TEST_F(FirstSceneTest, HoldsTheGameControllerWithItsPoolAndOverviewCamera) {
  GameManager* game = GameManager::Instance();
  EXPECT_EQ(game->GetObject().Name(), "GameManager");
  engine::SceneObject* pool = game->GetObject().Find("BulletPool");
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->GetTransform().Position(), (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(&GameObjectPool::Instance()->GetObject(), pool);
  ASSERT_TRUE(game->sceneCamera);
  EXPECT_EQ(&game->sceneCamera->GetObject(), game->GetObject().Find("SceneCamera"));
  EXPECT_EQ(game->OnlineRevenue, 200);
}

TEST_F(FirstSceneTest, HoldsTheSaveTheDataAndThePlacesOfTheOtherManagers) {
  for (const char* name : {"DontDestroy", "SaveManager", "DataManager", "SDK", "LogServerManager",
                           "DeepLinkReceiver", "CrossPromotionManager"})
    EXPECT_NE(world_.Find(name), nullptr) << name;
  EXPECT_NE(world_.FindObjectOfType<data::SaveManager>(), nullptr);
  EXPECT_EQ(&data::DataManager::Instance()->GetObject(), world_.Find("DataManager"));
  EXPECT_TRUE(std::filesystem::exists(dir_.Path() / "Data" / "Save"));
}

TEST_F(FirstSceneTest, TheGunIsTheFirstChildOfTheOverviewCamera) {
  GameManager* game = GameManager::Instance();
  game->InitPlayerController(0);
  EXPECT_EQ(game->sceneCamera->GetObject().Child(0), game->gunObj.Get());
}

TEST_F(FirstSceneTest, TheManagersOutliveTheLoadingOfAStageScene) {
  GameManager* game = GameManager::Instance();
  ASSERT_TRUE(world_.LoadScene("场景1"));
  world_.Step(0.02f);
  EXPECT_EQ(GameManager::Instance(), game);
  EXPECT_NE(world_.Find("DontDestroy"), nullptr);
  EXPECT_NE(world_.Find("StageRoot"), nullptr);
}

}  // namespace
}  // namespace core
