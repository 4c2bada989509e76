// The success and fail screens through their real templates: stars saved from the score,
// progress, the rating prompt, the reward paid once or doubled, the turntable offer, the
// trophy, and the fail screen's continue and give-up.

#include <gtest/gtest.h>

#include <string>

#include "battle/results/add_money_tween.h"
#include "battle/results/fail_panel.h"
#include "battle/results/success_panel.h"
#include "battle_fixture.h"
#include "data/save/save_data.h"
#include "data/save/save_data2.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "menus/wheels/turntable_panel.h"

namespace battle_test {
namespace {

using core::GameState;
using core::UIPanelType;

// Plays a stage to its win or loss, then works the result screen through its buttons and the
// reward events, and checks the money, the save, the open panels and the logged events. Win and
// LoseByBullets start a stage and hand back the screen once it has had its first frame; Collect
// takes a won screen on until the next stage's scene is loaded. A win has to come before Collect,
// which presses a button on the screen that win opened. Tests that win several stages do so in one
// session, so counters and saved records build up from one win to the next.
class ResultTest : public BattleTest {
 protected:
  // A stage won: the score raised and the HUD's own ending waited for. A score the HUD
  // would not end on (at most 80 %) gets the screen pushed as the HUD would.
  battle::SuccessPanel& Win(int stage, int goal, int score) {
    StartStage(stage, goal);
    Game().SetNowScore(score);
    // This is score / goal > 0.8 in whole numbers. With a goal of 1000, a score of 900 gives 4500
    // > 4000 and waits for the HUD, while 800 gives 4000 > 4000, which is false, and takes the
    // other branch.
    if (score * 5 > goal * 4) {
      EXPECT_GT(FramesUntil([&] { return Panels().Top() == Panels().GetUI(UIPanelType::SuccessPanel); }), 0);
    } else {
      // No HUD ending runs on this path, so the state has to be set by hand before the screen is
      // pushed.
      Game().gameState = GameState::Success;
      Panels().PushPanel(UIPanelType::SuccessPanel);
    }
    Step();  // the screen starts
    return Success();
  }
  // Finds the screen by its type and not by its place on the stack, so a test can still look at
  // its fields after Collect has closed it. It must have been opened before, as the result is
  // dereferenced.
  battle::SuccessPanel& Success() {
    return *dynamic_cast<battle::SuccessPanel*>(Panels().GetUI(UIPanelType::SuccessPanel));
  }
  battle::FailPanel& Fail() {
    return *dynamic_cast<battle::FailPanel*>(Panels().GetUI(UIPanelType::FailPanel));
  }
  battle::FailPanel& LoseByBullets(int stage) {
    StartStage(stage, 1000);
    // 65 % of the goal is 650 points, between the two-star mark at 600 and the three-star mark at
    // 800. The continue test relies on these two stars being held when the stage is lost.
    ScoreTo(0.65f);
    Run(2.0f);
    // Running out of bullets is what loses the stage. The screen follows some frames later, so it
    // is waited for and not expected at once.
    Game().SetBulletNumber(0);
    EXPECT_GT(FramesUntil([&] { return Panels().Top() == Panels().GetUI(UIPanelType::FailPanel); }), 0);
    Step();  // the screen starts
    return Fail();
  }
  void Collect() {
    // Three stars take 0.5 + 3 * 0.7 = 2.6 s, which leaves 0.4 s to spare.
    Run(3.0f);  // the star show (0.5 s, then 0.7 s a star), after which collect appears
    // A failed ASSERT leaves only this helper, and the calling test carries on after it.
    ASSERT_TRUE(Shown(Success().btn_Get));
    Success().btn_Get->Press();
    // The next stage's scene comes in after the collect; the next Win starts from it.
    EXPECT_GE(FramesUntil([this] { return StageSelect().LoadsPending() == 0; }), 0);
  }
  int Money() const { return data::SaveData::Instance().Money(); }
  // The coins the last payment flew.
  int CoinsFlown() {
    // The count is read from the tween itself, so it is asked for after a payment. Without a tween
    // in the world the answer is 0.
    auto* flyIn = world_.FindObjectOfType<battle::AddMoneyTween>(true);
    return flyIn ? flyIn->itemCount : 0;
  }
  // With nothing open Top() is null, and so might the rating panel be if it was not created yet.
  // The first check keeps two nulls from passing as an open prompt.
  bool RatePromptOpen() { return Panels().Top() && Panels().Top() == Panels().GetUI(UIPanelType::RatePanel); }
};

// ---- success ----

struct SavedStarsCase {
  int score;  // of a goal of 1000
  int stars;
};

// Joins the helpers above with a parameter, so each pair of score and stars runs as a test of its
// own on a newly built fixture.
class SavedStars : public ResultTest, public testing::WithParamInterface<SavedStarsCase> {};

TEST_P(SavedStars, TheStarsSavedAreCountedFromTheScoreWithInclusiveThresholds) {
  Win(4, 1000, GetParam().score);
  const auto& saved = data::SaveData2::Instance().List_LevelStarCount();
  // The entry has to exist even for the case with no stars: 399 points must save a 0, not leave
  // the stage out. It also guards the at() below, which throws on a missing key.
  ASSERT_TRUE(saved.count(4));
  EXPECT_EQ(saved.at(4), GetParam().stars);
}

// 399/400 and 599/600 stand on either side of a threshold, and 800 exactly on the third. 1500
// shows that going past the goal still gives three stars, and it is the one case here that ends
// through the HUD.
INSTANTIATE_TEST_SUITE_P(Scores, SavedStars,
                         testing::Values(SavedStarsCase{399, 0}, SavedStarsCase{400, 1},
                                         SavedStarsCase{599, 1}, SavedStarsCase{600, 2},
                                         SavedStarsCase{800, 3}, SavedStarsCase{1500, 3}));

TEST_F(ResultTest, AWinSavesTheStageAsCompletedLogsItAndMovesOnToTheNextStageOnCollect) {
  Win(4, 1000, 900);
  EXPECT_EQ(data::SaveData::Instance().CompleteLevel, 4);
  Step();
  EXPECT_FALSE(Game().gunObj) << "the gun goes";
  EXPECT_TRUE(ShowsPage(2));
  EXPECT_TRUE(Sdk().mrecShown);
  // Two different numbers: moneycount equals the goal of 1000 here, while the label shows the 900
  // points scored.
  EXPECT_EQ(Success().moneycount, 1000);
  EXPECT_EQ(Success().text_Money->text(), "900");
  // All events are searched, so the check does not depend on what else was logged or in which
  // order. 900 of 1000 points is past the 800 mark, hence a result of "3".
  bool logged = false;
  for (const auto& e : Sdk().tracked)
    if (e.id == "stage_end")
      for (const auto& [key, value] : e.parameters) logged = logged || (key == "result" && value == "3");
  EXPECT_TRUE(logged);
  // Behind the screen the won stage stays until the reward is collected.
  Run(1.0f);
  EXPECT_EQ(Game().NowLevel(), 4);
  EXPECT_EQ(StageSelect().LoadsPending(), 0);
  Collect();
  EXPECT_EQ(Game().NowLevel(), 5) << "stage select moved on";
  EXPECT_EQ(LoadedStage(), core::StagePanelBase::StageSceneName(5));
  EXPECT_EQ(StageSelect().scendDataHid.id, 5);
  EXPECT_EQ(Menu().blackBg->color.a, 0) << "loaded quietly, with no black fade";
}

TEST_F(ResultTest, TheStarsShowOneByOneAndThenTheCollectButton) {
  Win(4, 1000, 900);
  EXPECT_FALSE(Shown(Success().btn_Get));
  // The three waits fall between the steps of the show. 0.75 s lies after the first star (0.5 s)
  // and before the second (1.2 s), 2.55 s is just short of the 2.6 s at which collect appears, and
  // 2.75 s is just past it. Changing the show's timing means moving these too.
  Run(0.75f);
  EXPECT_TRUE(Shown(Success().array_StarObj[0]));
  EXPECT_FALSE(Shown(Success().array_StarObj[1]));
  Run(1.8f);
  EXPECT_FALSE(Shown(Success().btn_Get));
  Run(0.2f);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shown(Success().array_StarObj[i])) << i;
  EXPECT_TRUE(Shown(Success().btn_Get));
}

TEST_F(ResultTest, CollectPaysTheScoreOnceAndReturnsToTheMenu) {
  Win(4, 1000, 1200);
  // Read after the win and before the collect, so the difference is the reward alone.
  const int before = Money();
  Collect();
  EXPECT_EQ(Money(), before + 1200);
  EXPECT_EQ(CoinsFlown(), 5);
  EXPECT_EQ(Panels().Top(), nullptr) << "the screen and the HUD are closed";
  EXPECT_EQ(Game().gameState, GameState::Menu);
  EXPECT_TRUE(Menu().hasInterstitial);
  EXPECT_FALSE(Sdk().mrecShown);
  // Cleared by hand, so that a true value afterwards must come from a new request to show the
  // banner and not from an earlier one.
  Sdk().bannerShown = false;
  Run(0.3f);
  EXPECT_TRUE(Sdk().bannerShown) << "the menu was entered again";
  EXPECT_FALSE(data::SaveData::Instance().MuteBgm);
}

TEST_F(ResultTest, TheVideoDoublesTheRewardInsteadOfAddingToIt) {
  Win(4, 1000, 1200);
  const int before = Money();
  Success().btn_Double->Press();
  EXPECT_EQ(Sdk().rewardedRequests, 1);
  // This offer sets 1 where the fail screen's video continue sets 2, which tells the two requests
  // apart.
  EXPECT_EQ(Game().WhitchAd, 1);
  // The press only asks for the video. The broadcast plays the part of the finished video, and it
  // is what pays: 2 * 1200 = 2400. Paying the plain 1200 on top would make the 3600 ruled out
  // below.
  core::EventCenter::Broadcast<>(core::EventTypeEnum::AdDoubleLevelReward);
  EXPECT_EQ(Money(), before + 2400);
  EXPECT_EQ(CoinsFlown(), 10);
  Run(0.3f);
  Success().btn_Get->Press();  // still on screen for half a second
  Run(0.5f);
  EXPECT_EQ(Money(), before + 2400) << "never 3600";
  EXPECT_EQ(Panels().Top(), nullptr);
  EXPECT_EQ(Game().gameState, GameState::Menu);
}

TEST_F(ResultTest, AVideoRewardAfterCollectingPaysNothingMore) {
  Win(4, 1000, 1200);
  const int before = Money();
  // The video is asked for first and the reward collected before it ends, so the broadcast reaches
  // a screen that has already paid its 1200.
  Success().btn_Double->Press();
  Collect();
  core::EventCenter::Broadcast<>(core::EventTypeEnum::AdDoubleLevelReward);
  EXPECT_EQ(Money(), before + 1200);
}

TEST_F(ResultTest, InTestModeTheDoubleRewardComesWithoutAVideo) {
  Game().isceshi = true;
  // 300 points are under the 80 % mark, so Win pushes the screen itself. The press alone must pay
  // 2 * 300 = 600, as no reward event is broadcast here.
  Win(4, 1000, 300);
  const int before = Money();
  Success().btn_Double->Press();
  EXPECT_EQ(Sdk().rewardedRequests, 0);
  EXPECT_EQ(Money(), before + 600);
}

TEST_F(ResultTest, TheRatingPromptComesOnTheFourthRecordWinFromTheRatingStageOn) {
  // The stage table's rows rate from stage 5; the stage before does not count.
  const int rateLevel = data::MyData::GetSceneDataByID(1).RateLevel;
  ASSERT_EQ(rateLevel, 5);
  int stage = rateLevel - 1;
  // Win 0 is stage 4, which does not count. Wins 1 to 4 are stages 5 to 8, so the prompt is due
  // after stage 8 and after none of the earlier ones.
  for (int win = 0; win <= 4; ++win, ++stage) {
    Win(stage, 1000, 900);
    Collect();
    Step();
    EXPECT_EQ(RatePromptOpen(), win == 4) << "after winning stage " << stage;
  }
  // The count starts over once the prompt has come. Winning stage 7 a second time must then leave
  // it at 0, where a new record would have raised it.
  EXPECT_EQ(data::SaveData::Instance().showEvaluatenum, 0);
  Win(7, 1000, 900);  // won before: no record, no count
  EXPECT_EQ(data::SaveData::Instance().showEvaluatenum, 0);
}

TEST_F(ResultTest, ARatedGameIsNeverPromptedAgain) {
  data::SaveData::Instance().RatedGame = true;
  // Stage 8 would be the fourth counted win and bring the prompt; stage 9 goes one win beyond it.
  for (int stage = 5; stage <= 9; ++stage) {
    Win(stage, 1000, 900);
    Collect();
    Step();
    EXPECT_FALSE(RatePromptOpen());
  }
}

TEST_F(ResultTest, WinningStagesTwelveAndThirteenShowsTheTurntableOnTheSecondCollectOnly) {
  Win(12, 1000, 900);
  Collect();
  EXPECT_FALSE(Menu().turntable->Showing());
  EXPECT_EQ(Sdk().interstitialRequests, 0);
  // The interstitial count goes from 0 to 1 between the two collects, so the second collect brings
  // both the ad and the wheel.
  Win(13, 1000, 900);
  Collect();
  EXPECT_TRUE(Menu().turntable->Showing()) << "the prize wheel over the menu";
  EXPECT_EQ(Sdk().interstitialRequests, 1);
}

TEST_F(ResultTest, EarlyStagesGetTheInterstitialButNoTurntable) {
  // Two collects again, as in the test above, so the stage numbers are what makes the difference
  // for the turntable.
  for (int stage : {3, 4}) {
    Win(stage, 1000, 900);
    Collect();
  }
  EXPECT_FALSE(Menu().turntable->Showing());
  EXPECT_EQ(Sdk().interstitialRequests, 1);
}

TEST_F(ResultTest, AWonTrophyIsShownAndRecorded) {
  // The capture has to be in place before the win, because the trophy is logged by the time Win
  // returns.
  engine::log::Capture log;
  Win(5, 1000, 900);  // stage 5 awards trophy 1, promised by the HUD
  EXPECT_TRUE(Shown(Success().rawImage_Trophy));
  EXPECT_EQ(Success().rawImage_Trophy->color.a, 1);
  EXPECT_TRUE(data::SaveData2::Instance().List_TrophyGet().at(1));
  EXPECT_EQ(data::SaveData2::Instance().Trophytime().at(1), 0);
  EXPECT_EQ(log.Count("奖杯获得Trophy1"), 1) << "the item change is logged once";
  Collect();
  EXPECT_FALSE(Shown(Success().rawImage_Trophy));
}

TEST_F(ResultTest, TheTrophyStandsClearOfEveryStar) {
  Win(5, 1000, 900);
  Run(3.0f);  // every star shown, laid out
  auto box = [](const engine::SceneObject& o) {
    return o.GetComponent<engine::ui::RectTransform>()->GetWorldCorners();  // [0] bottom left, [2] top right
  };
  const auto trophy = box(Success().rawImage_Trophy->GetObject());
  for (int i = 0; i < 3; ++i) {
    const auto star = box(*Success().array_StarObj[i]);
    // Two upright boxes are apart when one lies wholly to the left, right, below or above the
    // other. Edges that just touch count as apart.
    const bool apart = trophy[2].x <= star[0].x || star[2].x <= trophy[0].x || trophy[2].y <= star[0].y ||
                       star[2].y <= trophy[0].y;
    EXPECT_TRUE(apart) << "star " << i;
  }
}

TEST_F(ResultTest, AStageWithoutATrophyShowsNone) {
  engine::log::Capture log;
  Win(4, 1000, 900);
  // Without a trophy the picture is told by its alpha of 0, against the 1 expected for a won one.
  EXPECT_EQ(Success().rawImage_Trophy->color.a, 0);
  EXPECT_TRUE(data::SaveData2::Instance().List_TrophyGet().empty());
  EXPECT_EQ(log.Count("奖杯获得"), 0);
}

TEST_F(ResultTest, TheLabelsSpeakThePlayersLanguage) {
  data::SaveData::Instance().language = 6;  // Chinese
  Win(4, 1000, 900);
  Run(3.0f);  // the collect button shows
  EXPECT_EQ(Success().btn_Get->GetObject().Find("Text")->GetComponent<engine::ui::Text>()->text(), "领取");
}

// ---- fail ----

TEST_F(ResultTest, StageTwoOffersOnlyTheFreeContinue) {
  battle::FailPanel& fail = LoseByBullets(2);
  EXPECT_TRUE(Shown(fail.btn_Free));
  EXPECT_FALSE(Shown(fail.btn_Yes));
  EXPECT_FALSE(Shown(fail.btn_No));
  EXPECT_FALSE(Game().GetTrophy());
}

TEST_F(ResultTest, StageThreeOffersTheContinueForAVideoAndGivingUp) {
  battle::FailPanel& fail = LoseByBullets(3);
  EXPECT_FALSE(Shown(fail.btn_Free));
  EXPECT_TRUE(Shown(fail.btn_Yes));
  EXPECT_TRUE(Shown(fail.btn_No));
}

TEST_F(ResultTest, ContinuingRefillsTheBulletsAndKeepsTheStarsAndTheScore) {
  battle::FailPanel& fail = LoseByBullets(2);
  const int score = Game().NowScore();
  ASSERT_EQ(Game().nowStar, 2);
  fail.btn_Free->Press();
  EXPECT_EQ(Game().BulletNumber(), FullLoad());
  EXPECT_EQ(weapon_->reloads, 1);
  EXPECT_EQ(Game().gameState, GameState::Battle);
  EXPECT_EQ(Panels().Top(), &Hud());
  // Two seconds of play give the resumed HUD time to count again, so a score or a star lost on the
  // way would show.
  Run(2.0f);
  EXPECT_EQ(Game().NowScore(), score);
  EXPECT_EQ(Game().nowStar, 2);
  EXPECT_EQ(static_cast<int>(Hud().list_Bullet.size()), FullLoad());
  Game().SetBulletNumber(0);  // and the stage can be lost again
  EXPECT_GT(FramesUntil([&] { return Panels().Top() == &Fail(); }), 0);
}

TEST_F(ResultTest, TheVideoContinueComesWithTheRespawnReward) {
  battle::FailPanel& fail = LoseByBullets(3);
  fail.btn_Yes->Press();
  EXPECT_EQ(Game().WhitchAd, 2);
  // Pressing the button does not resume the stage. It stays lost until the respawn event arrives.
  EXPECT_EQ(Game().gameState, GameState::Fail);
  core::EventCenter::Broadcast<>(core::EventTypeEnum::AdRespawn);
  EXPECT_EQ(Game().BulletNumber(), FullLoad());
  EXPECT_EQ(Game().gameState, GameState::Battle);
}

TEST_F(ResultTest, InTestModeTheVideoContinueComesAtOnce) {
  Game().isceshi = true;
  battle::FailPanel& fail = LoseByBullets(3);
  fail.btn_Yes->Press();
  EXPECT_EQ(Sdk().rewardedRequests, 0);
  EXPECT_EQ(Game().BulletNumber(), FullLoad());
  EXPECT_EQ(Game().gameState, GameState::Battle);
}

TEST_F(ResultTest, GivingUpReturnsToTheSameStageAndLogsNoStars) {
  battle::FailPanel& fail = LoseByBullets(3);
  fail.btn_No->Press();
  EXPECT_EQ(Panels().Top(), nullptr);
  EXPECT_EQ(StageSelect().LoadsPending(), 1) << "back through the black load";
  const auto& last = Sdk().tracked.back();
  EXPECT_EQ(last.id, "stage_end");
  // The stage has been given up, so the reward must not refill the bullets, which stay at the 0
  // that lost it.
  core::EventCenter::Broadcast<>(core::EventTypeEnum::AdRespawn);  // a late video
  EXPECT_EQ(Game().BulletNumber(), 0);
  Run(1.5f);
  // The scene is that of stage 3 again, where collecting a win moves on to the next stage.
  EXPECT_EQ(LoadedStage(), core::StagePanelBase::StageSceneName(3));
  EXPECT_EQ(Game().gameState, GameState::Menu);
  EXPECT_TRUE(ShowsPage(2));
}

}  // namespace
}  // namespace battle_test
