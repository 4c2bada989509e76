#pragma once
// A world with the game controller set up as the first scene has it (overview camera, HUD,
// menu stand-ins), a fresh data directory, and a stage scene "场景1" to reload.

#include <gtest/gtest.h>

#include <fstream>

#include "core/game_manager.h"
#include "core/ui/ui_manager.h"
#include "core/views/battle_panel_base.h"
#include "core/standins/overview_camera.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "support/temp_data_dir.h"

namespace core {

// The HUD as the game controller sees it: a danger image, and a record of StopOtherPop.
class RecordingHud : public BattlePanelBase {
 public:
  int stopOtherPopCount = 0;
  int waringShownCount = 0;
  bool waringShown() const { return waring && waring->GetObject().ActiveSelf(); }
  void StopOtherPop() override {
    ++stopOtherPopCount;
    UIManager::Instance()->PopPanel("FailPanel(Clone)");
  }
  void Awake() override { instance.Reset(this); }
  void Update() override {
    if (waringShown() && !wasShown_) ++waringShownCount;
    wasShown_ = waringShown();
  }

 private:
  bool wasShown_ = false;
};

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
    engine::SceneObject* hud = world_.CreateObject("BattlePanel(Clone)");
    hud_ = hud->AddComponent<RecordingHud>();
    engine::SceneObject* waring = world_.CreateObject("waring");
    waring->SetParent(hud);
    hud_->waring.Reset(waring->AddComponent<engine::ui::Image>());
    waring->SetActive(false);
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
  RecordingHud* hud_;
};

}  // namespace core
