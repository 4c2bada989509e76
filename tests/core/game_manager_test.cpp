#include "core/game_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "core/stage_scene_fixture.h"
#include "core/standins/log_server_manager.h"
#include "core/ui/my_blood_ui.h"
#include "core/ui/ui_manager.h"
#include "data/data_manager.h"
#include "data/my_data.h"
#include "engine/core/log.h"
#include "support/recording_sdk.h"

namespace core {
namespace {

// A pushed panel that counts its closings.
class ClosingCounter : public UIBase {
 public:
  int closed = 0;
  void OnExit() override {
    UIBase::OnExit();
    ++closed;
  }
};
// Lets the engine create the type by name, which the JSON template in PushStandIn relies on.
ENGINE_REGISTER_COMPONENT(ClosingCounter);

class GameManagerTest : public StageSceneFixture {
 protected:
  // The SDK object is in place before a test body runs, so events from the first call on are
  // recorded.
  GameManagerTest() { sdk_ = world_.CreateObject("SDK")->AddComponent<testing_support::RecordingSDK>(); }

  // Pushes a stand-in panel of the kind, made from a small template of the test's content
  // root on the panel layer, so what the game controller closes shows on the real stack.
  ClosingCounter* PushStandIn(UIPanelType type) {
    // Builds UICanvas > bg > PopPanel only when the layer is absent, so a second push in one test
    // lands on the same stack.
    if (!world_.Find(UIManager::kPanelLayerPath)) {
      engine::SceneObject* bg = world_.CreateObject("bg");
      bg->SetParent(world_.CreateObject("UICanvas"));
      world_.CreateObject("PopPanel")->SetParent(bg);
    }
    const std::string name(PanelName(type));
    std::filesystem::create_directories(dir_.Path() / "content" / "Prefabs" / "UI");
    // Written before PushPanel, which loads the template by the panel's name. The stream is a
    // temporary, so the file is complete when the statement ends.
    std::ofstream(dir_.Path() / "content" / "Prefabs" / "UI" / (name + ".json"))
        << R"({"name": ")" << name << R"(", "components": [{"type": "ClosingCounter"}],
              "children": [{"name": "bg", "children": [{"name": "content"}]}]})";
    UIManager::Instance()->PushPanel(type);
    // The cast is unchecked; it holds because the template just written carries a ClosingCounter.
    return static_cast<ClosingCounter*>(UIManager::Instance()->GetUI(type));
  }

  // Owned by the world, not by the fixture.
  testing_support::RecordingSDK* sdk_;
};

// Stage numbers start at 1 and rows at 0, so a match in row 4 returns 5. That leaves 0 free to
// mean that no row is an underwater stage.
int FirstUnderwaterStage() {
  const auto& rows = data::DataManager::list_Scenedata();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].specificmissions == data::kUnderwaterMission) return static_cast<int>(i) + 1;
  return 0;
}

TEST_F(GameManagerTest, BulletNumberAnnouncesOnlyRealChanges) {
  std::vector<std::string> seen;
  game_->PropertyChanged.Add([&](const void* sender, std::string_view name) {
    EXPECT_EQ(sender, game_);
    seen.emplace_back(name);
  });
  // Setting the present value must stay silent; likewise the second 250 below adds no second
  // NowScore.
  game_->SetBulletNumber(game_->BulletNumber());
  EXPECT_TRUE(seen.empty());
  game_->SetBulletNumber(7);
  game_->SetNowScore(250);
  game_->SetNowScore(250);
  EXPECT_EQ(seen, (std::vector<std::string>{"BulletNumber", "NowScore"}));
}

TEST_F(GameManagerTest, IdleIncomeIs320After130SecondsOfPlay) {
  EXPECT_EQ(game_->OnlineRevenue, 200);
  Run(130);
  EXPECT_EQ(game_->OnlineRevenue, 320);
}

TEST_F(GameManagerTest, TheDangerWarningShowsOncePerStageHoweverManyAnimalsCharge) {
  game_->SendMyMessage("runtoattack");
  // Just past the 0.7 s a charge has to last before the warning appears.
  Run(0.8f);
  EXPECT_TRUE(hud_->waringShown());
  game_->SendMyMessage("cancelruntoattack");
  Run(3);
  EXPECT_FALSE(hud_->waringShown());
  // The count of charging animals goes 1, 0, then 2, but the warning was already used in this
  // stage, so its count stays 1.
  game_->SendMyMessage("runtoattack");
  game_->SendMyMessage("runtoattack");
  Run(4);
  EXPECT_EQ(hud_->waringShownCount, 1);
  EXPECT_EQ(game_->attackinganimal, 2);
}

TEST_F(GameManagerTest, NoDangerWarningWhenTheChargeEndsWithinSevenTenthsOfASecond) {
  game_->SendMyMessage("runtoattack");
  Run(0.3f);
  game_->SendMyMessage("cancelruntoattack");
  Run(2);
  EXPECT_EQ(hud_->waringShownCount, 0);
  // The charge ended at 0.3 s, before the warning was due, so the stage's one warning is still to
  // be had.
  EXPECT_TRUE(game_->canShowDanger);
}

TEST_F(GameManagerTest, ASecondAttackInTheSameStageIsIgnored) {
  game_->InitPlayerController(0);
  ClosingCounter* battle = PushStandIn(UIPanelType::BattlePanel);
  engine::SceneObject* wolf = world_.CreateObject("Wolf");
  // Straight along +x from the origin, so the gun has to end at a yaw of 90 degrees.
  wolf->GetTransform().SetPosition({10, 0, 0});
  game_->SendMyMessage("attack", wolf, 0.5f);
  // If this were handled too, there would be a second failure overlay.
  game_->SendMyMessage("attack", wolf, 0.5f);
  EXPECT_EQ(menu_->failureOverlays, 1);
  EXPECT_EQ(battle->closed, 1);
  EXPECT_EQ(UIManager::Instance()->Top(), nullptr);
  EXPECT_TRUE(game_->CantMoveScreen);
  // The screen is locked as soon as the attack arrives and is free again once the 0.5 s given with
  // it are over.
  Run(0.6f);
  EXPECT_FALSE(game_->CantMoveScreen);
  EXPECT_NEAR(game_->gunObj->GetTransform().LocalEulerAngles().y, 90, 0.5f);
}

TEST_F(GameManagerTest, AnExceptionWhileHandlingAMessageIsLoggedAndKeepsItsEarlierChanges) {
  engine::log::Capture log;
  // hasattacking is set before the missing attacker causes the exception. SendMyMessage catches
  // and logs it without undoing that change, so the flag stays true.
  game_->SendMyMessage("attack", nullptr, 1);  // no attacker, no gun
  EXPECT_TRUE(log.Contains(engine::log::Level::Error, "GameManager: message attack failed"));
  EXPECT_TRUE(game_->hasattacking);
  game_->SendMyMessage("no such message");
}

// The least an animal needs to be held in targetEnemyInfo; the test depends on which object is
// held, not on the text.
class Deer : public engine::Behaviour, public IShowEnemyInfo {
 public:
  std::string GetInfo() override { return "DEER\n280"; }
};
ENGINE_REGISTER_COMPONENT(Deer);

TEST_F(GameManagerTest, AStateChangeClosesTheHealthBarOfAnAnimalNotUnderTheCrossHair) {
  engine::SceneObject* deer = world_.CreateObject("Deer");
  Deer* info = deer->AddComponent<Deer>();
  engine::SceneObject* barObject = world_.CreateObject("Blood");
  // The bar has to be below the animal, since the message carries only the animal.
  barObject->SetParent(deer);
  MyBloodUI* bar = barObject->AddComponent<MyBloodUI>();
  game_->SendMyMessage("changestate", deer);
  EXPECT_EQ(bar->CloseCount(), 1);
  // Now the deer is the one under the cross-hair, so the same message leaves its bar open and the
  // count stays at 1.
  game_->targetEnemyInfo.Reset(info);
  game_->SendMyMessage("changestate", deer);
  EXPECT_EQ(bar->CloseCount(), 1);
}

TEST_F(GameManagerTest, EnteringALandStageArmsTheWeaponAndStartsAfterOneSecond) {
  game_->InitPlayerController(0);
  const data::MyWeaponData* row = data::MyData::GetMyWeaponDataByID(0);
  ASSERT_TRUE(game_->gunObj);
  EXPECT_EQ(game_->gunObj->Parent(), &camera_->GetObject());
  ASSERT_TRUE(game_->nowWeapon);
  EXPECT_EQ(game_->nowWeapon->mData, row);
  EXPECT_TRUE(data::SaveData::Instance().MuteBgm);
  // The bullets are filled early, while the gun is still hidden; at 1.4 s in all the gun shows,
  // its camera control takes over and the overview camera is off.
  Run(0.2f);
  EXPECT_EQ(game_->BulletNumber(), row->bulletCount);
  EXPECT_FALSE(game_->gunObj->ActiveSelf());
  Run(1.2f);
  EXPECT_TRUE(game_->gunObj->ActiveSelf());
  EXPECT_TRUE(game_->cameraControl->Enabled());
  EXPECT_FALSE(camera_->Enabled());
  EXPECT_NEAR(game_->nowWeapon->gunCamera->GetTransform().LocalPosition().z, 0, 1e-4f);
}

TEST_F(GameManagerTest, EnteringAnUnderwaterStageLoadsTheYuGunWithoutAWeaponAndTheFishsOneBullet) {
  const int stage = FirstUnderwaterStage();
  // Stops the test when the data has no underwater stage, as level 0 would be no stage.
  ASSERT_GT(stage, 0);
  // The level comes first, because InitPlayerController picks the gun by the kind of stage.
  game_->SetNowLevel(stage);
  game_->InitPlayerController(0);
  EXPECT_EQ(game_->gunObj->Name(), "Yu(Clone)");
  EXPECT_FALSE(game_->nowWeapon);
  Run(1.5f);
  EXPECT_EQ(game_->BulletNumber(), 1) << "the controller fills no weapon; the fish's control gives it one";
  EXPECT_TRUE(game_->cameraControl->Enabled());
}

TEST_F(GameManagerTest, ChangingTheWeaponReplacesTheGunAndRefillsItsBullets) {
  game_->InitPlayerController(0);
  Run(1.5f);
  // A Ref turns false when its object is destroyed, which is what the check below uses; a raw
  // pointer would dangle.
  engine::Ref<engine::SceneObject> old = game_->gunObj;
  game_->SetNowScore(120);
  game_->ChangeWeapon(5);
  Run(0.2f);
  EXPECT_FALSE(old);
  EXPECT_EQ(game_->gunObj->Name(), data::MyData::GetMyWeaponDataByID(5)->prefab_name + "(Clone)");
  EXPECT_EQ(game_->BulletNumber(), data::MyData::GetMyWeaponDataByID(5)->bulletCount);
  EXPECT_EQ(game_->NowScore(), 120);
}

TEST_F(GameManagerTest, TheHuntersDeathEndsInTheMenuWithTheStageReloaded) {
  game_->InitPlayerController(0);
  Run(1.5f);
  ClosingCounter* battle = PushStandIn(UIPanelType::BattlePanel);
  // Pushed last, so the fail panel is on top: the death closes it and leaves the battle panel as
  // the new top.
  ClosingCounter* fail = PushStandIn(UIPanelType::FailPanel);
  game_->gameState = GameState::Battle;
  game_->GameFailure = [this] { game_->FailBackToMain(); };
  game_->HunterAttackedCallback();
  // Ignored because the state is already Die; otherwise the pop-up count and the tracked events
  // would be 2.
  game_->HunterAttackedCallback();  // a second animal's callback after Die
  EXPECT_EQ(game_->gameState, GameState::Die);
  EXPECT_EQ(hud_->stopOtherPopCount, 1);
  EXPECT_EQ(fail->closed, 1);
  EXPECT_EQ(battle->closed, 0);
  EXPECT_EQ(UIManager::Instance()->Top(), battle);
  const auto& tracked = sdk_->tracked;
  ASSERT_EQ(tracked.size(), 1u);
  EXPECT_EQ(tracked[0].id, "stage_end");
  EXPECT_EQ(tracked[0].parameters[2], (std::pair<std::string, std::string>{"result", "0"}));

  // Held as a Ref because the gun is destroyed on the way back to the menu, and that is checked at
  // the end.
  engine::Ref<engine::SceneObject> gun = game_->gunObj;
  Run(1.1f);  // the death move
  EXPECT_NEAR(gun->GetTransform().LocalEulerAngles().x, 58, 0.5f) << "the view falls to the ground";
  EXPECT_NEAR(gun->Find("Arms/GunCamera")->GetTransform().LocalPosition().z, -2, 1e-3f);
  EXPECT_EQ(stageSelect_->loads, 1);
  // Leaves time for the reload: the state is Menu, the old gun is gone and the stage scene is
  // there again.
  Run(2);
  EXPECT_EQ(game_->gameState, GameState::Menu);
  EXPECT_FALSE(gun);
  EXPECT_EQ(world_.ActiveScene().Name(), "场景1");
  EXPECT_NE(world_.Find("StageRoot"), nullptr);
  EXPECT_EQ(menu_->downPanelShown, std::vector<float>{0});
  EXPECT_EQ(menu_->homePage, 2);
}

TEST_F(GameManagerTest, ACompanionsAttackShowsTheFailureAndPopsTheHud) {
  game_->InitPlayerController(0);
  ClosingCounter* battle = PushStandIn(UIPanelType::BattlePanel);
  // Unlike the hunter's own death, this shows the failure overlay and closes the battle panel at
  // once, with no call to stop the HUD's pop-ups and no tracked event.
  game_->CompanionAttackedCallback();
  game_->CompanionAttackedCallback();
  EXPECT_EQ(game_->gameState, GameState::Die);
  EXPECT_EQ(menu_->failureOverlays, 1);
  EXPECT_EQ(battle->closed, 1);
  EXPECT_EQ(UIManager::Instance()->Top(), nullptr);
  EXPECT_EQ(hud_->stopOtherPopCount, 0);
  EXPECT_TRUE(sdk_->tracked.empty());
}

TEST_F(GameManagerTest, ARewardRequestStoresItsIndexAndAsksForAVideo) {
  game_->ShowRewardAD(5);
  EXPECT_EQ(game_->WhitchAd, 5);
  EXPECT_EQ(sdk_->rewardedRequests, 1);
}

TEST_F(GameManagerTest, ALandShootingPointPlacesTheCameraAndHidesTheMarker) {
  engine::SceneObject* marker = world_.CreateObject("M_Point");
  game_->M_Point.Reset(marker);
  engine::SceneObject* spot = world_.CreateObject("Spot");
  spot->GetTransform().SetPosition({1, 2, 3});
  // Switched off first, so the last check proves that ResetPoint turns the camera on.
  camera_->SetEnabled(false);
  game_->ResetPoint({10, 0, 5}, nullptr, spot->GetTransform());
  EXPECT_EQ(camera_->GetTransform().Position(), (engine::Vector3{10, 0, 5}));
  EXPECT_EQ(marker->GetTransform().Position(), (engine::Vector3{1, 2, 3}));
  EXPECT_FALSE(marker->ActiveSelf());
  EXPECT_TRUE(camera_->Enabled());
}

TEST_F(GameManagerTest, TheStageTimeIsReportedInWholeSeconds) {
  LogServerManager* log = LogServerManager::Instance();
  game_->SetNowLevel(4);
  log->LogStartBattle();
  // Moves the start 95.9 s into the past instead of waiting. The time is cut to whole seconds, not
  // rounded, so 95 is reported; the test has about 0.1 s to finish before it would be 96.
  game_->ClickPlayTime -= std::chrono::milliseconds(95900);
  log->LogMissionPassEvent("4", 2);
  const auto& tracked = sdk_->tracked;
  ASSERT_EQ(tracked.size(), 2u);
  EXPECT_EQ(tracked[0].id, "stage_start");
  EXPECT_EQ(tracked[0].parameters[0].second, "4");
  EXPECT_EQ(tracked[1].parameters[1], (std::pair<std::string, std::string>{"time", "95"}));
}

}  // namespace
}  // namespace core
