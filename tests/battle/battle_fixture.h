#pragma once
// The battle screens on the first scene (its managers, the menu and its panel layer) with the
// real panel templates, the start-up gift declined, the top weapon owned (so a lost stage
// shows the fail screen rather than the strongest-weapon offer), a door to the SDK that records the ads asked
// for, a light stage (an empty scene with a spawner on "Point2" whose goal the test sets) and a weapon that
// records its reloads. Time runs in 0.02 s frames.

#include <gtest/gtest.h>

#include <fstream>

#include "battle/hud/battle_panel.h"
#include "core/audio/audio_manager.h"
#include "core/events/event_center.h"
#include "core/game_manager.h"
#include "core/ui/ui_manager.h"
#include "core/views/stage_panel_base.h"
#include "core/views/weapon_script_base.h"
#include "data/my_data.h"
#include "data/save/save_data.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "hunt/spawner/wave_manager.h"
#include "menus/stage/stage_panel.h"
#include "menus/ui_controller.h"
#include "support/recording_sdk.h"
#include "support/temp_data_dir.h"

namespace battle_test {

class RecordingWeapon : public core::WeaponScriptBase {
 public:
  int reloads = 0;
  void Reload() override { ++reloads; }
};

class BattleTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;

  BattleTest() {
    core::EventCenter::ClearForTests();
    oldRoots_ = engine::resources::Roots();
    const auto scenes = dir_.Path() / "content" / "scenes";
    std::filesystem::create_directories(scenes);
    for (const char* name : {"场景1", "场景2", "场景3", "场景测试1", "场景测试2"})
      std::ofstream(scenes / (std::string(name) + ".json"))
          << R"({"objects": [{"name": "StageRoot"}, {"name": "Point2", "components": [{"type": "WaveManager"}]}]})";
    std::vector<std::filesystem::path> roots{dir_.Path() / "content"};
    roots.insert(roots.end(), oldRoots_.begin(), oldRoots_.end());
    engine::resources::SetRoots(roots);
    EXPECT_TRUE(world_.LoadScene("Main"));
    // The SDK layer's root stands aside for a recording door, so the ads asked for are counted.
    if (engine::SceneObject* sdk = world_.Find("SDK")) world_.Destroy(sdk);
    world_.Step(kFrame);
    engine::SceneObject* recorder = world_.CreateObject("RecordingSDK");
    sdk_ = recorder->AddComponent<testing_support::RecordingSDK>();
    world_.DontDestroyOnLoad(*recorder);
    world_.Step(kFrame);
    Panels().PopPanel("FirstPurchasePanel(Clone)");
    data::SaveData::Instance().List_WeaponGot().Add(data::MyData::WeaponMaxID());
    world_.Step(kFrame);
  }
  ~BattleTest() override {
    engine::resources::SetRoots(oldRoots_);
    core::EventCenter::ClearForTests();
  }

  core::GameManager& Game() { return *core::GameManager::Instance(); }
  core::UIManager& Panels() { return *core::UIManager::Instance(); }
  battle::BattlePanel& Hud() { return *battle::BattlePanel::Instance(); }
  hunt::WaveManager& Spawner() { return *hunt::WaveManager::_instance.Get(); }
  testing_support::RecordingSDK& Sdk() { return *sdk_; }
  menus::UIController& Menu() { return *menus::UIController::Instance(); }
  menus::StagePanel& StageSelect() { return *menus::StagePanel::Instance(); }
  // Whether the menu shows its home page index.
  bool ShowsPage(int index) {
    return index < static_cast<int>(Menu().list_HomePanel.size()) &&
           Menu().LastOpen.Get() == Menu().list_HomePanel[index].Get() && Shown(Menu().list_HomePanel[index]);
  }
  // The stage scene loaded now.
  std::string LoadedStage() { return world_.ActiveScene().Name(); }

  // What stage select's Play does, on the light stage: the stage's scene, a loaded weapon,
  // the HUD pushed, state Battle.
  void StartStage(int stage, int goal) {
    core::GameManager& game = Game();
    game.SetNowLevel(stage);
    ASSERT_TRUE(world_.LoadScene(core::StagePanelBase::StageSceneName(stage)));
    ASSERT_TRUE(hunt::WaveManager::_instance);
    Spawner().sumAttack = goal;
    engine::SceneObject* gun = world_.CreateObject("Gun");
    weapon_ = gun->AddComponent<RecordingWeapon>();
    weapon_->mData = data::MyData::GetMyWeaponDataByID(0);
    game.nowWeapon.Reset(weapon_);
    game.gunObj.Reset(gun);
    game.SetNowScore(0);
    Panels().PushPanel(core::UIPanelType::BattlePanel);
    ASSERT_NE(battle::BattlePanel::Instance(), nullptr);
    game.gameState = core::GameState::Battle;
    Step();
    game.SetBulletNumber(FullLoad());
    Step();
  }

  int FullLoad() const { return data::MyData::GetMyWeaponDataByID(0)->bulletCount; }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world_.Step(kFrame);
  }
  void Run(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }
  // Frames until condition holds (checked after each frame), at most limit; -1 if never.
  template <class Condition>
  int FramesUntil(Condition condition, int limit = 2000) {
    for (int frame = 1; frame <= limit; ++frame) {
      world_.Step(kFrame);
      if (condition()) return frame;
    }
    return -1;
  }

  // Raises the score so that the bar tweens to fraction of the goal.
  void ScoreTo(float fraction) {
    Game().SetNowScore(static_cast<int>(fraction * static_cast<float>(Spawner().sumAttack) + 0.5f));
  }

  bool PlayedSound(core::AudioType type) const {
    for (const auto& p : core::AudioManager::Instance()->played())
      if (p.type == type) return true;
    return false;
  }

  static bool Shown(const engine::SceneObject* object) { return object && object->ActiveInHierarchy(); }
  static bool Shown(const engine::Ref<engine::SceneObject>& object) { return Shown(object.Get()); }
  template <class T>
  static bool Shown(const engine::Ref<T>& part) {
    return part && part->GetObject().ActiveInHierarchy();
  }

  testing_support::TempDataDir dir_;
  std::vector<std::filesystem::path> oldRoots_;
  engine::World world_;
  RecordingWeapon* weapon_ = nullptr;
  testing_support::RecordingSDK* sdk_ = nullptr;
};

}  // namespace battle_test
