#pragma once
// A world with the game controller set up as the first scene has it (overview camera, HUD,
// and recording doors to the menu and stage select), a fresh data directory, and a stage
// scene "场景1" to reload.

#include <gtest/gtest.h>

#include <fstream>

#include "core/game_manager.h"
#include "core/standins/overview_camera.h"
#include "core/ui/ui_manager.h"
#include "core/views/battle_panel_base.h"
#include "core/views/stage_panel_base.h"
#include "core/views/ui_controller_base.h"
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

// The menu as the game controller sees it, recording what it is asked.
class RecordingMenu : public UIControllerBase {
 public:
  int failureOverlays = 0;
  std::vector<float> downPanelShown;
  int homePage = -1;
  void AddMoney(int, int) override {}
  void Enter() override {}
  void HideDownPanel(float) override {}
  void ShowDownPanel(float time) override { downPanelShown.push_back(time); }
  void GameFailedExit() override { ++failureOverlays; }
  bool HasFailureOverlay() const override { return false; }
  void ShowRate() override {}
  void ShowHomePage(int index) override { homePage = index; }
  void ShowTrophy(int) override {}
  void ShowTurntable() override {}
};

// Stage select as the game controller sees it: the black load's callbacks around a real
// reload of the stage's scene, 0.5 s of fade either side, and a count of the loads.
class RecordingStageSelect : public StagePanelBase {
 public:
  int loads = 0;
  void Awake() override { engine::World::Current().DontDestroyOnLoad(GetObject()); }
  void MyLoadScene(int level, std::function<void()> onHasFadeIn,
                   std::function<void()> onStartFadeOut) override {
    ++loads;
    StartRoutine(Load(StageSceneName(level), std::move(onHasFadeIn), std::move(onStartFadeOut)));
  }
  void ScrollToLevel(int) override {}
  bool ReadyToPlay() const override { return false; }
  bool PlayFromCommandLine(int, int) override { return false; }

 private:
  static engine::Routine Load(std::string scene, std::function<void()> in, std::function<void()> out) {
    co_await engine::WaitSeconds{0.5f};
    if (in) in();
    engine::World::Current().LoadScene(scene);
    if (out) out();
  }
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
    menu_ = world_.CreateObject("UIController")->AddComponent<RecordingMenu>();
    world_.DontDestroyOnLoad(menu_->GetObject());
    stageSelect_ = world_.CreateObject("StagePanel")->AddComponent<RecordingStageSelect>();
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
  RecordingMenu* menu_;
  RecordingStageSelect* stageSelect_;
};

}  // namespace core
