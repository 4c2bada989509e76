#pragma once
// A world with the game controller set up as the first scene has it (overview camera, HUD,
// menu stand-ins), a fresh data directory, and a stage scene "场景1" to reload.

#include <gtest/gtest.h>

#include <fstream>

#include "core/game_manager.h"
#include "core/standins/battle_panel.h"
#include "core/standins/overview_camera.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "support/temp_data_dir.h"

namespace core {

class StageSceneFixture : public ::testing::Test {
 protected:
  StageSceneFixture() {
    oldRoots_ = engine::resources::Roots();
    std::filesystem::create_directories(dir_.Path() / "content" / "scenes");
    std::ofstream(dir_.Path() / "content" / "scenes" / "场景1.json")
        << R"({"objects": [{"name": "StageRoot"}]})";
    std::vector<std::filesystem::path> roots{dir_.Path() / "content"};
    roots.insert(roots.end(), oldRoots_.begin(), oldRoots_.end());
    engine::resources::SetRoots(roots);

    engine::SceneObject* root = world_.CreateObject("GameManager");
    engine::SceneObject* camera = world_.CreateObject("SceneCamera");
    camera->SetParent(root);
    camera_ = camera->AddComponent<OverviewCamera>();
    game_ = root->AddComponent<GameManager>();
    game_->sceneCamera.Reset(camera_);
    hud_ = world_.CreateObject("BattlePanel(Clone)")->AddComponent<BattlePanel>();
    world_.Step(0.02f);  // Start
  }
  ~StageSceneFixture() override { engine::resources::SetRoots(oldRoots_); }

  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.02f) world_.Step(0.02f);
  }

  testing_support::TempDataDir dir_;
  std::vector<std::filesystem::path> oldRoots_;
  engine::World world_;
  OverviewCamera* camera_;
  GameManager* game_;
  BattlePanel* hud_;
};

}  // namespace core
