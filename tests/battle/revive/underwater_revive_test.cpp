// The underwater stage's revive screen on the real stage 6, started as hunter --stage does:
// the hunter's fish is eaten, and the player revives it after a video, starts again with a
// new fish, or lets the count run out and loses the stage.

#include <gtest/gtest.h>

#include <algorithm>

#include "battle/hud/battle_panel.h"
#include "battle/revive/resurrection_panel.h"
#include "core/events/event_center.h"
#include "core/game_manager.h"
#include "core/ui/ui_manager.h"
#include "core/views/camera_control_base.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/math/random.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "hunt/birds/bird_base.h"
#include "hunt/spawner/wave_manager.h"
#include "hunt/stage/stage_start.h"
#include "support/recording_sdk.h"
#include "support/temp_data_dir.h"

namespace battle_test {
namespace {

// Plays the underwater stage in frames of 0.02 s and follows each way on after the hunter's fish
// is eaten. The fixture loads the main scene, swaps the SDK object for a recorder, starts the
// stage and runs it until the fish game is on. BeEaten then brings up the revive screen, which a
// test answers with a button, a key or the pad, or leaves to count down. FishGameOn tells whether
// play goes on, and LoggedZeroStars whether the stage was lost.
constexpr int kUnderwaterStage = 6;

class UnderwaterRevive : public ::testing::Test {
 protected:
  UnderwaterRevive() {
    core::EventCenter::ClearForTests();
    // A fixed seed keeps the engine's random numbers the same from run to run.
    engine::random::Seed(4);
    EXPECT_TRUE(world_.LoadScene("Main"));
    if (engine::SceneObject* sdk = world_.Find("SDK")) world_.Destroy(sdk);
    Step();
    engine::SceneObject* recorder = world_.CreateObject("RecordingSDK");
    sdk_ = recorder->AddComponent<testing_support::RecordingSDK>();
    // Starting the stage loads another scene. The recorder has to outlive that load, as sdk_ is a
    // plain pointer to it.
    world_.DontDestroyOnLoad(*recorder);
    hunt::StageOptions options;
    options.stage = kUnderwaterStage;
    EXPECT_TRUE(hunt::StartStageFromCommandLine(world_, options));
    Run(3);  // the fish have joined the game (2.5 s after Play)
  }
  ~UnderwaterRevive() override { core::EventCenter::ClearForTests(); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world_.Step(0.02f);
  }
  // Adding 0.5 rounds to the nearest frame. 2.9 s is 145 frames, and a quotient of 144.99 would
  // otherwise be cut to 144.
  void Run(float seconds) { Step(static_cast<int>(seconds / 0.02f + 0.5f)); }

  core::GameManager& Game() { return *core::GameManager::Instance(); }
  core::UIManager& Panels() { return *core::UIManager::Instance(); }
  hunt::WaveManager& Stage() { return *hunt::WaveManager::_instance.Get(); }
  // Looked up on every call, because starting again puts a new fish in place of the old one. It is
  // null while there is none, so Control() may be used only when a fish is there.
  engine::SceneObject* HuntersFish() { return world_.Find("Yu(Clone)"); }
  core::CameraControlBase& Control() { return *HuntersFish()->GetComponent<core::CameraControlBase>(); }

  std::vector<hunt::BirdBase*> Fish() {
    std::vector<hunt::BirdBase*> out;
    // A fish that is about to be destroyed is still among the children, so it is left out here to
    // keep the counts right.
    for (engine::SceneObject* child : Stage().GetObject().Children())
      if (auto* fish = child->GetComponent<hunt::BirdBase>(); fish && !child->IsDestroyPending())
        out.push_back(fish);
    return out;
  }

  // A fish bigger than the hunter's swims into it; the revive screen opens.
  battle::ResurrectionPanel* BeEaten() {
    hunt::BirdBase* eater = Fish().front();
    // The top level makes the eater the bigger one even where a test has raised the hunter's fish
    // to 9 or 10.
    eater->Level = hunt::BirdBase::kTopLevel;
    for (int i = 0; i < 50; ++i) {
      // Placed again before each frame, as the eater may swim off in between. After 50 frames, one
      // second, the search gives up with null.
      eater->GetTransform().SetPosition(HuntersFish()->GetTransform().Position());
      Step();
      if (auto* panel = dynamic_cast<battle::ResurrectionPanel*>(Panels().Top())) return panel;
    }
    return nullptr;
  }

  // One fish that is still isWudi or not yet isfish is enough for a no. With no fish at all the
  // answer is yes, so this alone does not prove that any are there.
  bool FishGameOn() {
    for (hunt::BirdBase* fish : Fish())
      if (fish->isWudi || !fish->isfish) return false;
    return true;
  }

  // Goes through all the events logged since the recorder was made, so a loss is found however
  // long ago it came.
  bool LoggedZeroStars() const {
    for (const auto& e : sdk_->tracked)
      if (e.id == "stage_end")
        for (const auto& [key, value] : e.parameters)
          if (key == "result" && value == "0") return true;
    return false;
  }

  testing_support::TempDataDir dir_;
  engine::World world_;
  testing_support::RecordingSDK* sdk_ = nullptr;
};

TEST_F(UnderwaterRevive, TheStageStartsUnderWaterWithTheHuntersFishAndFourTimesTheFish) {
  EXPECT_NE(world_.Find("PointCamera"), nullptr) << "the underwater scene is loaded";
  ASSERT_NE(HuntersFish(), nullptr);
  EXPECT_TRUE(HuntersFish()->CompareTag("Fish"));
  EXPECT_EQ(Control()._level, 8);
  EXPECT_EQ(Game().BulletNumber(), 1);
  EXPECT_EQ(Stage().count, 4 * 2) << "stage 6 counts 2 animals, four times under water";
  EXPECT_TRUE(FishGameOn());
}

TEST_F(UnderwaterRevive, DoingNothingLosesTheStageFourSecondsAfterTheFishWasEaten) {
  battle::ResurrectionPanel* panel = BeEaten();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(HuntersFish()->FindDescendant("-skin")->ActiveSelf());
  EXPECT_FALSE(FishGameOn()) << "every fish stops the game";
  EXPECT_EQ(panel->text_Time->text(), "3");
  // The extra 0.05 s puts each look just past a tick: "2" at 1.05 s and "0" at 3.05 s. The 0 then
  // stands for another second, and the loss is logged only by 4.05 s.
  Run(1.05f);
  EXPECT_EQ(panel->text_Time->text(), "2");
  Run(2);
  EXPECT_EQ(panel->text_Time->text(), "0");
  EXPECT_FALSE(LoggedZeroStars());
  Run(1);
  EXPECT_TRUE(LoggedZeroStars());
  EXPECT_NE(dynamic_cast<battle::ResurrectionPanel*>(Panels().Top()), panel) << "the screen closed";
  EXPECT_FALSE(battle::BattlePanel::Instance()->GetObject().ActiveInHierarchy() &&
               Panels().Top() == battle::BattlePanel::Instance())
      << "and the HUD";
  Run(2);
  EXPECT_EQ(Game().gameState, core::GameState::Menu) << "back in the menu through the black load";
}

TEST_F(UnderwaterRevive, AVideoRevivesTheSameFishAndTheOthersWaitThreeSeconds) {
  // Set away from the 8 a new fish starts with, so a kept level can be told from a fresh one.
  Control()._level = 10;
  battle::ResurrectionPanel* panel = BeEaten();
  ASSERT_NE(panel, nullptr);
  panel->btn_Yes->Press();
  EXPECT_EQ(sdk_->rewardedRequests, 1);
  EXPECT_EQ(Game().WhitchAd, battle::ResurrectionPanel::kReviveVideo);
  core::EventCenter::Broadcast<>(core::EventTypeEnum::AdYuRespawn);
  EXPECT_TRUE(HuntersFish()->FindDescendant("-skin")->ActiveSelf());
  EXPECT_EQ(Control()._level, 10) << "it keeps its level";
  EXPECT_NE(Panels().Top(), panel);
  // 2.9 s and then 3.1 s lie on either side of the three seconds of protection.
  Run(2.9f);
  EXPECT_FALSE(FishGameOn()) << "nothing can hurt it for 3 s";
  Run(0.2f);
  EXPECT_TRUE(FishGameOn());
  // This makes 5.1 s since the revive, longer than the four seconds after which an unanswered
  // screen loses the stage.
  Run(2);
  EXPECT_FALSE(LoggedZeroStars()) << "the count stopped";
}

TEST_F(UnderwaterRevive, StartingAgainAtLevelNineAddsThreeFishAndANewHuntersFish) {
  Control()._level = 9;
  battle::ResurrectionPanel* panel = BeEaten();
  ASSERT_NE(panel, nullptr);
  // The Ref turns false once its object is destroyed, which a plain pointer could not show. The
  // frame stepped after the press lets that happen.
  engine::Ref<engine::SceneObject> eaten(HuntersFish());
  const size_t fish = Fish().size();
  panel->btn_Free->Press();
  EXPECT_EQ(panel->_count, 3);
  EXPECT_EQ(Fish().size(), fish + 3);
  Step();
  EXPECT_FALSE(eaten) << "the eaten fish is gone";
  EXPECT_EQ(Game().gameState, core::GameState::Battle);
  EXPECT_EQ(Panels().Top(), battle::BattlePanel::Instance());
  // The whole stack is counted, since a look at the top alone would miss a second HUD lying
  // underneath.
  const auto stack = Panels().Stack();
  EXPECT_EQ(std::count(stack.begin(), stack.end(), battle::BattlePanel::Instance()), 1)
      << "one HUD, entered afresh";
  Run(1.5f);
  ASSERT_NE(HuntersFish(), nullptr) << "a new fish swims in a second later";
  EXPECT_EQ(Control()._level, 8) << "a new fish starts at level 8";
  Run(3);
  EXPECT_TRUE(FishGameOn());
  EXPECT_FALSE(LoggedZeroStars());
}

TEST_F(UnderwaterRevive, TheKeysAndAGamepadAnswerTheScreenToo) {
  // Test mode lets Enter revive at once, without a reward event to wait for.
  Game().isceshi = true;
  auto& input = world_.GetSystem<engine::input::InputSystem>();
  ASSERT_NE(BeEaten(), nullptr);
  input.Feed(engine::input::InputEvent::KeyEvent(engine::input::KeyCode::Return, true));
  Step(2);
  EXPECT_TRUE(HuntersFish()->FindDescendant("-skin")->ActiveSelf()) << "Enter revives";
  input.Feed(engine::input::InputEvent::KeyEvent(engine::input::KeyCode::Return, false));
  // Longer than the three seconds for which the others wait after a revive, so the fish can be
  // eaten a second time.
  Run(3.5f);
  ASSERT_NE(BeEaten(), nullptr);
  // The pad is reported as connected before its button is pressed.
  input.Feed(engine::input::InputEvent::Gamepad(true));
  input.Feed(engine::input::InputEvent::Button(engine::input::GamepadButton::West, true));
  Step(2);
  EXPECT_EQ(Panels().Top(), battle::BattlePanel::Instance()) << "the pad's X starts again";
}

TEST_F(UnderwaterRevive, InTestModeTheReviveNeedsNoVideo) {
  Game().isceshi = true;
  battle::ResurrectionPanel* panel = BeEaten();
  ASSERT_NE(panel, nullptr);
  panel->btn_Yes->Press();
  EXPECT_EQ(sdk_->rewardedRequests, 0);
  EXPECT_TRUE(HuntersFish()->FindDescendant("-skin")->ActiveSelf());
}

}  // namespace
}  // namespace battle_test
