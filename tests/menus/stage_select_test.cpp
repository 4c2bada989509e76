// Stage select: the endless list and its unlock rule, the stage scene loaded behind the menu
// (behind the black cover in the menu, quietly behind a result screen), Play, and the weapon
// selector, on the first scene with the game's own stage scenes.

#include "core/views/stage_panel_base.h"
#include "data/my_data.h"
#include "data/save/save_data2.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/snap_list_view.h"
#include "hunt/birds/bird_base.h"
#include "hunt/spawner/wave_manager.h"
#include "menu_fixture.h"
#include "menus/stage/level_item.h"

namespace menus_test {
namespace {

using core::GameState;

// Drives stage select through the fixture's pointer, the list's snap target or direct calls on the
// panel, then compares the rows, the game's current level and the active scene. Tests that need
// progress start with OpenWon, which hands the save changes to Open as a callback. Moving the list
// takes frames: it snaps, and the chosen stage may then start a scene load. Checks after a move
// therefore wait in Settle, except where a test looks at the state in between.
class StageSelectTest : public MenuTest {
 protected:
  // Opens the menu on a save whose highest won stage is complete, with stars for the won ones.
  void OpenWon(int complete) {
    // With complete = 3, stages 1 to 3 get three stars each and stage 4 gets none, which makes 4
    // the first stage not yet won.
    Open(true, [complete] {
      data::SaveData::Instance().CompleteLevel = complete;
      for (int stage = 1; stage <= complete; ++stage) data::SaveData2::Instance().SetLevelStarCount(stage, 3);
    });
  }
  engine::ui::SnapListView& List() { return *StageSelect().listView2; }
  // Looks among the rows on show only, so a stage scrolled out of reach gives null.
  menus::LevelItem* Row(int stage) {
    engine::ui::SnapListRow* row = List().ShownRowByIndex(stage);
    return row ? row->GetComponent<menus::LevelItem>() : nullptr;
  }
  // Drags the list by pixels (up: positive) and lets it go.
  void Drag(float pixels) {
    // Brings the layout up to date first, since the press point is measured from the list's place
    // on screen.
    world_.GetSystem<engine::ui::UISystem>().LayoutNow();
    engine::Vector2 at = CentreOf(List().GetObject());
    Pointer().Move(at);
    Pointer().Down(at);
    // Spreads the drag over ten frames, so Drag(600) moves 60 pixels a frame. The release follows
    // without a frame of its own; callers run Settle for the rest.
    for (int i = 0; i < 10; ++i) {
      at.y += pixels / 10;
      Pointer().Move(at);
      Step();
    }
    Pointer().Up(at);
  }
  void Settle() {
    // All three must hold in the same frame: the snap is over, the panel no longer counts as
    // moving, and no scene load is pending.
    EXPECT_GT(FramesUntil([&] {
                return !List().IsSnapping() && !StageSelect().isMoving && StageSelect().LoadsPending() == 0;
              }),
              0);
    Run(0.2f);
  }
  // Asks the world rather than the panel, so a test can check the scene that is really active
  // against what the panel recorded.
  std::string LoadedStage() { return world_.ActiveScene().Name(); }
};

TEST_F(StageSelectTest, ANewSaveOpensOnStageOneWithItsRowAtOffset188) {
  Open();
  EXPECT_EQ(Game().NowLevel(), 1);
  EXPECT_EQ(LoadedStage(), "场景1");
  EXPECT_EQ(StageSelect().scendDataHid.id, 1);
  ASSERT_NE(Row(1), nullptr);
  const auto* rect = Row(1)->GetComponent<engine::ui::RectTransform>();
  EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, -menus::StagePanel::kStageOffset) << "188 below the list's top";
  EXPECT_EQ(List().NearestItemIndex(), 1);
  EXPECT_EQ(List().Count(), 2147483640);
}

TEST_F(StageSelectTest, DraggingANewSaveToStageFiveSpringsBackToStageOne) {
  Open();
  // At the stride of 146 used further down, 600 / 146 is about 4.1 rows, which carries the list
  // from stage 1 to about stage 5.
  Drag(600);  // four rows and more up
  Settle();
  EXPECT_EQ(List().NearestItemIndex(), 1);
  EXPECT_EQ(Game().NowLevel(), 1);
  EXPECT_EQ(LoadedStage(), "场景1");
  EXPECT_TRUE(Shown(Row(2)->obj_Lock)) << "stage 2 is not won yet: its row is locked";
}

TEST_F(StageSelectTest, AfterWinningStageThreeStagesOneToFourCanBeChosen) {
  OpenWon(3);
  EXPECT_EQ(Game().NowLevel(), 4) << "the first stage not yet won";
  // The limit is the highest won stage plus one, here 3 + 1 = 4. Ending on 4 leaves the list at
  // that limit before stage 5 is tried.
  for (int stage : {1, 3, 4}) {
    List().SetSnapTargetItemIndex(stage);
    Settle();
    EXPECT_EQ(Game().NowLevel(), stage);
  }
  List().SetSnapTargetItemIndex(5);
  Settle();
  EXPECT_EQ(Game().NowLevel(), 4) << "stage 5 springs back";
  ASSERT_NE(Row(4), nullptr);
  // Two parents up from a star is the row holding them, so this checks that the whole row is
  // hidden, not just single stars.
  EXPECT_FALSE(Shown(Row(4)->starList[0]->GetObject().Parent()->Parent())) << "no stars yet, no star row";
  ASSERT_NE(Row(3), nullptr);
  EXPECT_TRUE(Shown(Row(3)->starList[2])) << "three stars on stage 3";
}

// A win changes the save while the list stays on screen behind the result screen.
TEST_F(StageSelectTest, AWinWhileTheListIsShownUnlocksTheNextRowAndStarsTheWonOne) {
  Open();
  ASSERT_NE(Row(2), nullptr);
  ASSERT_TRUE(Shown(Row(2)->obj_Lock));
  // Only the save is written; nothing tells the list. The single frame below must be enough for
  // the rows on show to pick the change up.
  data::SaveData::Instance().CompleteLevel = 1;
  data::SaveData2::Instance().SetLevelStarCount(1, 3);
  Step();
  EXPECT_FALSE(Shown(Row(2)->obj_Lock)) << "stage 2 may be played now";
  // One won stage unlocks up to 1 + 1 = 2, so row 3 keeps its lock.
  EXPECT_TRUE(Shown(Row(3)->obj_Lock));
  EXPECT_TRUE(Shown(Row(1)->starList[2])) << "the three stars just won";
  // CompleteLevel stays at 1 here, so the rows have to notice a change of stars by itself. One
  // star shows index 0 and leaves index 1 hidden.
  data::SaveData2::Instance().SetLevelStarCount(2, 1);  // a replay that adds stars only
  Step();
  EXPECT_TRUE(Shown(Row(2)->starList[0]));
  EXPECT_FALSE(Shown(Row(2)->starList[1]));
}

TEST_F(StageSelectTest, TheBlankRowZeroHoldsNoStageAndTheListSpringsToStageOne) {
  OpenWon(2);
  // OpenWon(2) opens on stage 3; going to stage 1 first brings the blank row above it on show.
  List().SetSnapTargetItemIndex(1);
  Settle();
  ASSERT_NE(Row(0), nullptr);
  EXPECT_FALSE(Shown(Row(0)->mContentRootObj));
  // A negative distance pulls the other way, towards row 0 and past it.
  Drag(-400);
  Settle();
  EXPECT_EQ(List().NearestItemIndex(), 1);
  EXPECT_EQ(Game().NowLevel(), 1);
}

TEST_F(StageSelectTest, RowsFadeAndShrinkWithTheirDistanceFromTheSnapPoint) {
  OpenWon(3);
  Step(2);
  const float stride = 130 + 16;
  for (int stage : {4, 5}) {
    auto* group = Row(stage)->mContentRootObj->GetComponent<engine::ui::CanvasGroup>();
    // Stage 4 sits at the snap point and expects 1; stage 5 is one stride away and expects 1 - 146
    // / 500 = 0.708. The floor of 0.2 would take over from 400 pixels on. Alpha and scale share
    // this value.
    const float expected = std::max(0.2f, 1 - std::abs(static_cast<float>(stage - 4)) * stride / 500);
    EXPECT_NEAR(group->alpha, expected, 1e-3f) << stage;
    EXPECT_NEAR(Row(stage)->mContentRootObj->GetTransform().LocalScale().x, expected, 1e-3f) << stage;
  }
}

TEST_F(StageSelectTest, TheMouseWheelMovesTheListOneStageANotch) {
  // Opens on stage 6. One notch up to 5 and one back to 6 both stay within the unlocked stages, so
  // no spring back hides the result.
  OpenWon(5);
  world_.GetSystem<engine::ui::UISystem>().LayoutNow();
  Pointer().Scroll(CentreOf(List().GetObject()), {0, 1});  // away from the player: the stage above
  Settle();
  EXPECT_EQ(Game().NowLevel(), 5);
  Pointer().Scroll(CentreOf(List().GetObject()), {0, -1});
  Settle();
  EXPECT_EQ(Game().NowLevel(), 6);
}

// ---- loading the stage's scene ----

TEST_F(StageSelectTest, SettlingOnTheStageAlreadyLoadedLoadsNothing) {
  OpenWon(12);
  List().SetSnapTargetItemIndex(Game().NowLevel());
  Step(2);
  EXPECT_EQ(StageSelect().LoadsPending(), 0);
  // The same stage again by the other route, a direct call. The count is read with no frame
  // between, because a load requested this way is pending at once.
  StageSelect().ScrollToLevel(Game().NowLevel());
  EXPECT_EQ(StageSelect().LoadsPending(), 0);
}

TEST_F(StageSelectTest, InTheMenuAnotherStagesSceneLoadsBehindTheBlackCover) {
  // Twelve won stages put stage 11 inside the unlocked range, so the list may settle on it.
  OpenWon(12);
  List().SetSnapTargetItemIndex(11);  // a stage of the second scene
  EXPECT_GT(FramesUntil([&] { return StageSelect().LoadsPending() > 0; }), 0);
  EXPECT_EQ(Game().NowLevel(), 11);
  // Stops partway: long enough for the cover to be fully black, short enough that the load still
  // holds Play back. Settling here would miss that state.
  Run(0.55f);
  EXPECT_EQ(Menu().blackBg->color.a, 1) << "black";
  EXPECT_TRUE(Menu().blackBg->raycastTarget) << "and no press reaches the menu meanwhile";
  EXPECT_FALSE(StageSelect().Play());
  Settle();
  EXPECT_EQ(LoadedStage(), "场景2");
  EXPECT_EQ(StageSelect().scendDataHid.id, 11);
  EXPECT_EQ(Menu().blackBg->color.a, 0);
  EXPECT_FALSE(Menu().blackBg->raycastTarget);
}

TEST_F(StageSelectTest, BehindAResultScreenTheNextStageLoadsQuietly) {
  OpenWon(12);
  // The state has to be set before the scroll, since it decides whether the load uses the cover.
  Game().gameState = GameState::Success;
  StageSelect().ScrollToLevel(11);
  EXPECT_EQ(Game().NowLevel(), 11);
  EXPECT_EQ(StageSelect().LoadsPending(), 1);
  // Looks at the cover in every frame, as a fade that came and went would not show at the end. If
  // 50 frames are not enough, the pending count below fails.
  for (int frame = 0; frame < 50 && StageSelect().LoadsPending() > 0; ++frame) {
    Step();
    EXPECT_EQ(Menu().blackBg->color.a, 0) << "no black fade";
  }
  EXPECT_EQ(StageSelect().LoadsPending(), 0);
  EXPECT_EQ(LoadedStage(), "场景2");
}

struct SceneNameCase {
  int stage;
  const char* scene;
};

class SceneNames : public MenuTest, public testing::WithParamInterface<SceneNameCase> {};

TEST_P(SceneNames, AStagePlaysInTheSceneItsRowNames) {
  // This test never opens the menu, so it loads the tables itself before asking for a name.
  data::MyData::InitMyData();
  EXPECT_EQ(core::StagePanelBase::StageSceneName(GetParam().stage), GetParam().scene);
}

// Stages 6 and 66 share one scene and 61 returns to the scene of stage 1, so the name cannot be
// worked out by simply counting up in tens.
INSTANTIATE_TEST_SUITE_P(Stages, SceneNames,
                         testing::Values(SceneNameCase{1, "场景1"}, SceneNameCase{11, "场景2"},
                                         SceneNameCase{21, "场景3"}, SceneNameCase{6, "场景测试1"},
                                         SceneNameCase{66, "场景测试1"}, SceneNameCase{61, "场景1"}));

TEST_F(StageSelectTest, AnUnderwaterStageIsOfferedLikeAnyOther) {
  EXPECT_TRUE(core::StagePanelBase::SceneBuilt(6));
  EXPECT_EQ(core::StagePanelBase::PlayableStageFrom(6), 6) << "nothing is passed over";
  OpenWon(5);
  EXPECT_EQ(StageSelect().UnlockedStage(), 6) << "the first stage not yet won";
  EXPECT_EQ(Game().NowLevel(), 6);
  List().SetSnapTargetItemIndex(6);
  Settle();
  EXPECT_EQ(Game().NowLevel(), 6);
}

// ---- play ----

TEST_F(StageSelectTest, PlayStartsTheHuntOnTheChosenStageWithTheCarriedWeapon) {
  Open();
  // Drops what opening the menu tracked, so that the events checked below come from Play.
  Sdk().tracked.clear();
  ASSERT_TRUE(StageSelect().ReadyToPlay());
  Click(StageSelect().btn_Play);
  EXPECT_EQ(Game().gameState, GameState::Battle);
  EXPECT_FALSE(ShowsPage(2)) << "the page goes";
  EXPECT_EQ(Panels().Top()->GetObject().Name(), "BattlePanel(Clone)");
  ASSERT_TRUE(Game().gunObj);
  EXPECT_EQ(Game().gunObj->Name(), "SR01(Clone)");
  ASSERT_FALSE(Sdk().tracked.empty());
  EXPECT_EQ(Sdk().tracked.back().id, "stage_start");
  // Together with the 2.0 s further down this makes 2.6 s, just past the moment the birds join;
  // here they exist but have not joined.
  Run(0.6f);
  EXPECT_EQ(Menu().tr_DownPanel->AnchoredPosition(), Menu().downPanelHidden) << "the menu slid away";
  std::vector<hunt::BirdBase*> birds =
      hunt::WaveManager::_instance->GetObject().GetComponentsInChildren<hunt::BirdBase>();
  ASSERT_FALSE(birds.empty());
  EXPECT_FALSE(birds.front()->isfish);
  Run(2.0f);
  EXPECT_TRUE(birds.front()->isfish) << "2.5 s in, the stage's birds join the game";
  EXPECT_FALSE(birds.front()->isWudi);
}

TEST_F(StageSelectTest, PlayIsIgnoredWhileTheListIsDragged) {
  OpenWon(3);
  world_.GetSystem<engine::ui::UISystem>().LayoutNow();
  engine::Vector2 at = CentreOf(List().GetObject());
  // The press is held across the frame below, so the list is still being dragged when Play is
  // called.
  Pointer().Down(at);
  at.y += 60;
  Pointer().Move(at);
  Step();
  EXPECT_TRUE(StageSelect().isMoving);
  EXPECT_FALSE(StageSelect().Play());
  EXPECT_EQ(Game().gameState, GameState::Menu);
  Pointer().Up(at);
  Settle();
  EXPECT_FALSE(StageSelect().isMoving);
  EXPECT_TRUE(StageSelect().Play());
}

// ---- the weapon selector ----

TEST_F(StageSelectTest, TheArrowsStepThroughTheOwnedWeaponsInIdOrderWithoutWrapping) {
  Open(true, [] { data::SaveData::Instance().List_WeaponGot().Assign({0, 5, 10}); });
  auto carried = [&] { return Save().nowSelectWeapon; };
  // Joins the names of all active models, so two models shown at once would fail the comparison as
  // well.
  auto shown = [&] {
    std::string names;
    for (const auto& model : StageSelect().list_WeaponModel)
      if (model->ActiveSelf()) names += model->Name();
    return names;
  };
  EXPECT_EQ(shown(), "SR01");
  Click(StageSelect().btn_Right);
  EXPECT_EQ(carried(), 5);
  EXPECT_EQ(shown(), "ShotGun01");
  EXPECT_EQ(StageSelect().text_WeaponCount->text(), "My Gun 2/3");
  EXPECT_TRUE(PlayedSound(core::AudioType::切换));
  // The first click goes from 5 to 10, the last owned; the second must change nothing, where
  // wrapping would give 0.
  Click(StageSelect().btn_Right);
  Click(StageSelect().btn_Right);
  EXPECT_EQ(carried(), 10) << "no wrapping past the last";
  Click(StageSelect().btn_Left);
  EXPECT_EQ(carried(), 5);
  EXPECT_EQ(shown(), "ShotGun01");
}

TEST_F(StageSelectTest, WithOneOwnedWeaponTheArrowsOnlyFlashTheCount) {
  Open();
  ASSERT_EQ(Save().List_WeaponGot().Count(), 1);
  Click(StageSelect().btn_Left);
  // The count is still nearly opaque after 0.2 s and nearly gone 0.4 s later, at 0.6 s in all.
  Run(0.2f);
  EXPECT_GT(StageSelect().text_WeaponCount->color.a, 0.9f);
  EXPECT_EQ(StageSelect().text_WeaponCount->text(), "My Gun 1/1");
  Run(0.4f);
  EXPECT_LT(StageSelect().text_WeaponCount->color.a, 0.05f);
  Click(StageSelect().btn_Right);
  EXPECT_EQ(Save().nowSelectWeapon, 0);
}

TEST_F(StageSelectTest, TheCountFollowsAWeaponJoiningTheOwnedList) {
  Open();
  // No frame runs before the check, so adding to the list must itself update the text. The carried
  // weapon stays first, now of two.
  Save().List_WeaponGot().Add(7);
  EXPECT_EQ(StageSelect().text_WeaponCount->text(), "My Gun 1/2");
}

TEST_F(StageSelectTest, TheGiftBadgeGoesOnceTheFirstPurchaseGiftIsReceived) {
  Open();
  EXPECT_TRUE(Shown(StageSelect().firstPurechaseObj));
  // The flag is set before the event goes out, so whoever answers the event already finds the gift
  // received.
  Save().GetFirstPurchaseGift = true;
  core::EventCenter::Broadcast<>(core::EventTypeEnum::HasFirstPurchased);
  EXPECT_FALSE(Shown(StageSelect().firstPurechaseObj));
}

}  // namespace
}  // namespace menus_test
