// The battle HUD through its real template: goal marks, stars, the endings it referees,
// score calls, pop-up and banner, bullets, night vision, back button and signs.

#include "battle/hud/battle_panel.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "battle/results/fail_panel.h"
#include "battle_fixture.h"
#include "core/assets/game_object_pool.h"
#include "data/save/save_data2.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/window/screen.h"
#include "shooting/night_vision/camera_night_vision_manager.h"

namespace battle_test {
namespace {

using core::AudioType;
using core::GameState;

// An empty panel stack gives an empty string rather than a null dereference, so comparing the
// result with a panel name just fails when nothing is open.
std::string TopName(core::UIManager& panels) {
  core::UIBase* top = panels.Top();
  return top ? top->GetObject().Name() : "";
}

// The part is looked up by its child name, "Image" or "Star" in these tests, and callers
// dereference the result unchecked. Renaming either child in the template would therefore crash
// the tests instead of failing an expectation.
engine::SceneObject* GoalPart(battle::BattlePanel& hud, int i, const char* part) {
  return hud.list_Goal[i]->Find(part);
}

int StarsShownOnMarks(battle::BattlePanel& hud) {
  int shown = 0;
  for (int i = 0; i < 3; ++i) shown += GoalPart(hud, i, "Star")->ActiveSelf() ? 1 : 0;
  return shown;
}

// ---- goal marks and stars ----

struct GoalCase {
  // The goal is the score that fills the bar; the marks are the texts expected at 40, 60 and 80
  // percent of it, from first to third.
  int goal;
  std::array<const char*, 3> marks;
};

class GoalMarks : public BattleTest, public testing::WithParamInterface<GoalCase> {};

TEST_P(GoalMarks, ReadFortySixtyAndEightyPercentOfTheGoalRoundedHalfToEven) {
  // For a goal of 7 the exact marks are 2.8, 4.2 and 5.6, which must read 3, 4 and 6. Truncating
  // instead of rounding would give 2, 4 and 5.
  StartStage(1, GetParam().goal);
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject* image = GoalPart(Hud(), i, "Image");
    EXPECT_TRUE(image->ActiveSelf());
    EXPECT_FALSE(GoalPart(Hud(), i, "Star")->ActiveSelf());
    EXPECT_EQ(image->Find("Text")->GetComponent<engine::ui::Text>()->text(), GetParam().marks[i])
        << "mark " << i;
  }
  EXPECT_FLOAT_EQ(Hud().image_Score->fillAmount, 0);
}

INSTANTIATE_TEST_SUITE_P(Goals, GoalMarks,
                         testing::Values(GoalCase{250, {"100", "150", "200"}}, GoalCase{7, {"3", "4", "6"}},
                                         GoalCase{15, {"6", "9", "12"}}));

struct StarCase {
  int score;  // of a goal of 1000
  int stars;
};

class StarThresholds : public BattleTest, public testing::WithParamInterface<StarCase> {};

TEST_P(StarThresholds, AStarComesOnlyWhenTheBarIsStrictlyAboveItsThreshold) {
  // With a goal of 1000 one point is a thousandth of the bar, so 400 sits exactly on the first
  // threshold and earns nothing, while 401 is the smallest score that earns a star.
  StartStage(1, 1000);
  Game().SetNowScore(GetParam().score);
  Run(2.0f);  // the bar's 1 s tween and the star flights
  // The game's own count and the stars drawn on the marks are compared separately, because either
  // could be right while the other is not.
  EXPECT_EQ(Game().nowStar, GetParam().stars);
  EXPECT_EQ(StarsShownOnMarks(Hud()), GetParam().stars);
  // A mark swaps its plain picture for the star: with one star, mark 0 has its Image off while
  // marks 1 and 2 keep theirs.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(GoalPart(Hud(), i, "Image")->ActiveSelf(), i >= GetParam().stars) << "mark " << i;
}

INSTANTIATE_TEST_SUITE_P(Scores, StarThresholds,
                         testing::Values(StarCase{400, 0}, StarCase{401, 1}, StarCase{600, 1},
                                         StarCase{601, 2}, StarCase{800, 2}, StarCase{801, 3}));

TEST_F(BattleTest, StarsAreEarnedInOrderAndNeverLostWithinTheStage) {
  StartStage(1, 1000);
  Game().SetNowScore(500);
  Run(2.0f);
  EXPECT_EQ(Game().nowStar, 1);
  // The second score has to add to the star already standing: 0.5 of the bar passed only the 0.4
  // threshold, and 0.7 passes 0.6 as well, so the count goes from 1 to 2.
  Game().SetNowScore(700);
  Run(2.0f);
  EXPECT_EQ(Game().nowStar, 2);
  EXPECT_EQ(StarsShownOnMarks(Hud()), 2);
}

TEST_F(BattleTest, ALandedStarLeavesASparkleOnItsMarkForASecond) {
  StartStage(1, 1000);
  ScoreTo(0.5f);
  ASSERT_GT(FramesUntil([&] { return GoalPart(Hud(), 0, "Star")->ActiveSelf(); }), 0);
  Step();  // laid out
  // The pool files its copies under the name of the object they were made from, so the sparkle
  // template's name is the key.
  const std::string key = Hud()._starLight->Name();
  std::vector<engine::SceneObject*> sparkles = core::GameObjectPool::Instance()->Objects(key);
  // This has to be an assertion that stops the test, since the first entry is indexed right after
  // it.
  ASSERT_EQ(sparkles.size(), 1u);
  EXPECT_TRUE(sparkles[0]->ActiveSelf());
  const engine::Vector3 mark = Hud().list_Goal[0]->GetTransform().Position();
  EXPECT_LT(engine::Vector3::Distance(sparkles[0]->GetTransform().Position(), mark), 1.0f);
  // The pointer is still used after the second is up, which works only because the pool switches a
  // returned copy off and does not destroy it.
  Run(1.1f);
  EXPECT_FALSE(sparkles[0]->ActiveSelf()) << "back in the pool";
}

TEST_F(BattleTest, ALandedStarsSparkleBurstsAndFadesOutEveryTime) {
  StartStage(1, 1000);
  // Two stars are earned in one stage so that the second sparkle comes from a copy that has
  // already been used and faded. A fade that was not reset would show up only on the second turn.
  for (float fill : {0.5f, 0.7f}) {
    ScoreTo(fill);
    // A fill of 0.5 lands the star of mark 0; a fill of 0.7 passes the 0.6 threshold too and lands
    // the star of mark 1.
    const int landed = fill < 0.6f ? 0 : 1;
    ASSERT_GT(FramesUntil([&] { return GoalPart(Hud(), landed, "Star")->ActiveSelf(); }), 0);
    engine::SceneObject* sparkle = core::GameObjectPool::Instance()->Objects(Hud()._starLight->Name())[0];
    auto* burst = sparkle->GetComponent<engine::render::ParticleSystem>();
    auto* picture = sparkle->GetComponent<engine::ui::Image>();
    ASSERT_TRUE(burst && picture);
    EXPECT_TRUE(burst->IsPlaying());
    EXPECT_NEAR(picture->color.a, 1, 0.05f) << "the pooled copy starts bright again";
    Run(0.5f);
    EXPECT_LT(picture->color.a, 0.6f);
    EXPECT_GT(sparkle->GetTransform().LocalScale().x, 1);
    // Together with the 0.5 s above this makes 1.1 s, enough for the sparkle to be back in the
    // pool before the next star asks for one.
    Run(0.6f);
  }
}

// ---- the endings ----

TEST_F(BattleTest, SuccessComesPointEightSecondsAfterTheThirdStarHasLanded) {
  StartStage(1, 1000);
  ScoreTo(0.9f);
  // The flag goes up when the third star is earned, before it is visible on its mark. Each wait
  // below is counted from the end of the previous one, so this frame is the zero point for the
  // star's 0.7 s.
  const int flagFrame = FramesUntil([&] { return Hud().flag_star_3; });
  ASSERT_GT(flagFrame, 0);
  const int landed = FramesUntil([&] { return GoalPart(Hud(), 2, "Star")->ActiveSelf(); });
  EXPECT_NEAR(landed, 0.7f / kFrame, 2) << "the star grows for 0.2 s and flies for 0.5 s";
  EXPECT_TRUE(Shown(Hud().gameObject_FinishTween));
  EXPECT_TRUE(PlayedSound(AudioType::FINISH));
  // Counted from the landing, not from the flag; the two frames of tolerance absorb the rounding
  // of the delay to whole frames.
  const int success = FramesUntil([&] { return Game().gameState == GameState::Success; });
  EXPECT_NEAR(success, 0.8f / kFrame, 2);
  EXPECT_EQ(TopName(Panels()), "SuccessPanel(Clone)");
}

TEST_F(BattleTest, FailureComesOnePointFiveSecondsAfterTheLastBulletAndItsScreenHalfASecondLater) {
  StartStage(3, 1000);
  // A fill of 0.7 is worth two stars and stays below the third threshold, so running out of
  // bullets has to end in failure.
  ScoreTo(0.7f);
  Run(2.0f);
  Game().SetBulletNumber(0);
  const int failed = FramesUntil([&] { return Game().gameState == GameState::Fail; });
  EXPECT_NEAR(failed, 1.5f / kFrame, 2);
  // At the verdict only the game state has changed; the HUD must still be on top, because the fail
  // screen is a separate step half a second later.
  EXPECT_EQ(TopName(Panels()), "BattlePanel(Clone)");
  const int shown = FramesUntil([&] { return TopName(Panels()) == "FailPanel(Clone)"; });
  EXPECT_NEAR(shown, 0.5f / kFrame, 2);
}

TEST_F(BattleTest, TheFailScreenStaysAwayWhenTheHunterDiedWhileItWasDue) {
  StartStage(3, 1000);
  Game().SetBulletNumber(0);
  ASSERT_GT(FramesUntil([&] { return Game().gameState == GameState::Fail; }), 0);
  // The state changes inside the half second between the verdict and its screen. The following
  // second outlasts that gap, so a screen that ignored the state would have appeared.
  Game().gameState = GameState::Die;
  Run(1.0f);
  EXPECT_EQ(TopName(Panels()), "BattlePanel(Clone)");
}

TEST_F(BattleTest, AHunterKilledBeforeTheVerdictStaysDeadAndGetsNoFailScreen) {
  StartStage(3, 1000);
  Game().SetBulletNumber(0);
  // Half a second is well inside the 1.5 s before the verdict. The 2 s after the death bring the
  // total to 2.5 s, past both the verdict at 1.5 s and its screen at 2 s.
  Run(0.5f);
  Game().gameState = GameState::Die;  // a companion's attack stops no HUD sequence
  Run(2.0f);
  EXPECT_EQ(Game().gameState, GameState::Die);
  EXPECT_EQ(TopName(Panels()), "BattlePanel(Clone)");
}

TEST_F(BattleTest, NoFailureBeforeTheBulletsWereEverAboveZero) {
  // The stage is set up by hand here because the bullet count must already be zero when the HUD
  // opens, whereas StartStage leaves the gun loaded.
  core::GameManager& game = Game();
  game.SetNowLevel(1);
  ASSERT_TRUE(world_.LoadScene("场景1"));
  Spawner().sumAttack = 1000;
  game.SetBulletNumber(0);
  Panels().PushPanel(core::UIPanelType::BattlePanel);
  game.gameState = GameState::Battle;
  Run(3.0f);  // a gun still loading
  EXPECT_EQ(game.gameState, GameState::Battle);
  // The flag arms the out-of-bullets check once a count above zero has been seen. Without it, a
  // gun that is still loading would lose the stage at once.
  EXPECT_FALSE(Hud().startCheckBullet);
  game.SetBulletNumber(1);
  // This frame lets the HUD run with one bullet in the gun before the count drops back to zero.
  Step();
  game.SetBulletNumber(0);
  EXPECT_GT(FramesUntil([&] { return game.gameState == GameState::Fail; }), 0);
}

TEST_F(BattleTest, TheLastBulletWithTheBarAtEightyFivePercentWinsInsteadOfFailing) {
  StartStage(3, 1000);
  ScoreTo(0.85f);
  Game().SetBulletNumber(0);
  // The flag latches, so a failure that lasted a single frame before the success is still caught;
  // looking at the final state alone would miss it.
  bool failed = false;
  const int won = FramesUntil([&] {
    failed = failed || Game().gameState == GameState::Fail;
    return Game().gameState == GameState::Success;
  });
  EXPECT_GT(won, 0);
  EXPECT_FALSE(failed);
  Run(1.0f);
  EXPECT_EQ(TopName(Panels()), "SuccessPanel(Clone)");
}

TEST_F(BattleTest, AFullBarLocksTheAimWhileTheStageIsOn) {
  StartStage(1, 1000);
  Game().SetNowScore(1000);
  // A single frame is enough although the bar's tween takes a second, so the lock must not wait
  // for the bar to look full.
  Step();
  EXPECT_TRUE(Game().CantMoveScreen);
}

// ---- score ----

struct CallCase {
  int score;
  AudioType call;
};

class ScoreCalls : public BattleTest, public testing::WithParamInterface<CallCase> {};

TEST_P(ScoreCalls, EachScoreGetsItsSpokenCallAndAddsToTheScore) {
  // The goal is huge so that even the largest case, 1000 points, fills one percent of the bar. No
  // star is earned, and no star sound can follow the spoken call that the test reads as the last
  // one played.
  StartStage(1, 100000);
  core::EventCenter::Broadcast<int>(core::EventTypeEnum::AddScore, GetParam().score);
  ASSERT_FALSE(core::AudioManager::Instance()->played().empty());
  EXPECT_EQ(core::AudioManager::Instance()->played().back().type, GetParam().call);
  EXPECT_EQ(Game().NowScore(), GetParam().score);
}

// Scores up to 10 have a call of their own and larger ones share a call by range. The pairs 10 and
// 11, 20 and 21, 40 and 41, 50 and 51 stand on either side of a change.
INSTANTIATE_TEST_SUITE_P(Scores, ScoreCalls,
                         testing::Values(CallCase{1, AudioType::VO_1}, CallCase{7, AudioType::VO_7},
                                         CallCase{10, AudioType::VO_10}, CallCase{11, AudioType::VO_g1},
                                         CallCase{20, AudioType::VO_g1}, CallCase{21, AudioType::VO_g2},
                                         CallCase{40, AudioType::VO_g3}, CallCase{41, AudioType::VO_g4},
                                         CallCase{50, AudioType::VO_g4}, CallCase{51, AudioType::VO_g5},
                                         CallCase{1000, AudioType::VO_g5}));

TEST_F(BattleTest, AScoreOfZeroOrLessChangesNothingAndPlaysNothing) {
  StartStage(1, 1000);
  // Starting the stage may already have played sounds, so the test compares with the count before
  // the broadcasts instead of expecting none.
  const size_t played = core::AudioManager::Instance()->played().size();
  for (int score : {0, -5}) core::EventCenter::Broadcast<int>(core::EventTypeEnum::AddScore, score);
  EXPECT_EQ(Game().NowScore(), 0);
  EXPECT_EQ(core::AudioManager::Instance()->played().size(), played);
  EXPECT_EQ(Hud().image_AddScore->GetComponent<engine::ui::CanvasGroup>()->alpha, 0);
}

TEST_F(BattleTest, TheScorePopUpFadesInAtTheCentreAndSlidesOffToTheLeft) {
  StartStage(1, 1000);
  core::EventCenter::Broadcast<int>(core::EventTypeEnum::AddScore, 30);
  engine::SceneObject& popUp = Hud().image_AddScore->GetObject();
  EXPECT_EQ(popUp.GetComponentInChildren<engine::ui::Text>()->text(), "+30");
  auto* rect = popUp.GetComponent<engine::ui::RectTransform>();
  Run(0.3f);
  EXPECT_NEAR(popUp.GetComponent<engine::ui::CanvasGroup>()->alpha, 1, 1e-4);
  EXPECT_NEAR(rect->AnchoredPosition().x, 0, 1e-3);
  EXPECT_NEAR(rect->AnchoredPosition().y, 469, 1e-3);
  Run(1.4f);
  EXPECT_NEAR(popUp.GetComponent<engine::ui::CanvasGroup>()->alpha, 0, 1e-4);
  // After sliding out on the left the pop-up is put back, invisible, 150 units beyond the right
  // edge. A width of 1080 would give 540 + 150 = 690.
  const float x = static_cast<float>(engine::screen::Width() / 2) + 150;
  EXPECT_NEAR(rect->AnchoredPosition().x, x, 1e-3) << "back in its waiting place at the right";
}

TEST_F(BattleTest, TheBannerOfA150ScorePlacesItsNumberAndItsIconAbout92Point53FromTheMiddle) {
  StartStage(1, 1000);
  ASSERT_TRUE(Spawner().OnDeathEvent) << "the HUD listens for deaths once it referees";
  Spawner().OnDeathEvent(150);
  // The banner is reached through its number: the text's parent is the object that is shown and
  // hidden, and its child 1 is the icon.
  engine::SceneObject* banner = Hud().pointTxt->GetObject().Parent();
  EXPECT_TRUE(banner->ActiveSelf());
  EXPECT_EQ(Hud().pointTxt->text(), "+150");
  EXPECT_NEAR(Hud().pointTxt->GetComponent<engine::ui::RectTransform>()->AnchoredPosition().x, 92.53f, 0.01f);
  EXPECT_NEAR(banner->Child(1)->GetComponent<engine::ui::RectTransform>()->AnchoredPosition().x, -92.53f,
              0.01f);
  Run(0.4f);
  EXPECT_NEAR(banner->GetTransform().LocalPosition().x, 0, 1e-3);
  EXPECT_TRUE(PlayedSound(AudioType::获得钱));
  Run(2.2f);
  EXPECT_FALSE(banner->ActiveSelf());
}

TEST_F(BattleTest, AnotherDeathRestartsTheBanner) {
  StartStage(1, 1000);
  Spawner().OnDeathEvent(50);
  // The first banner is gone by 2.6 s, as the test above shows. The second starts at 1.8 s and is
  // checked at 2.8 s, when a leftover end of the first would already have hidden it.
  Run(1.8f);
  Spawner().OnDeathEvent(120);
  Run(1.0f);
  engine::SceneObject* banner = Hud().pointTxt->GetObject().Parent();
  EXPECT_TRUE(banner->ActiveSelf()) << "the first banner's end must not hide the second";
  EXPECT_EQ(Hud().pointTxt->text(), "+120");
}

TEST_F(BattleTest, AHudThatIsGoneIsNoLongerCalledByTheBus) {
  StartStage(1, 1000);
  world_.Destroy(&Hud().GetObject());
  Step();
  // The event loses its whole entry once the HUD is gone, so the HUD must take itself off the bus
  // when destroyed. The broadcast that follows must then pass without any listener.
  EXPECT_FALSE(core::EventCenter::HasEntry(core::EventTypeEnum::AddScore));
  core::EventCenter::Broadcast<int>(core::EventTypeEnum::AddScore, 10);
  Game().SetNowScore(500);  // nor by the game controller's property changes
  EXPECT_EQ(Game().NowScore(), 500);
}

// ---- bullets ----

TEST_F(BattleTest, TheBulletRowHoldsOneIconPerBulletLeft) {
  StartStage(1, 1000);
  EXPECT_EQ(static_cast<int>(Hud().list_Bullet.size()), FullLoad());
  Game().SetBulletNumber(5);
  Step();
  EXPECT_EQ(Hud().list_Bullet.size(), 5u);
  // The HUD's list and the row's real children are counted separately, since an icon dropped from
  // the list but left in the row would still be drawn.
  EXPECT_EQ(Hud().bulletContent->ChildCount(), 5);
  for (engine::SceneObject* icon : Hud().bulletContent->Children()) EXPECT_TRUE(icon->ActiveSelf());
  // The text takes both numbers from the event itself; the 12 here is just the argument and need
  // not match the gun.
  core::EventCenter::Broadcast<int, int>(core::EventTypeEnum::Text_BulletNumByString, 5, 12);
  EXPECT_EQ(Hud().Text_BulletNum->text(), "5/12");
}

// ---- night vision ----

TEST_F(BattleTest, NightVisionLastsEightSecondsAndOnlyOncePerStage) {
  StartStage(1, 1000);
  using Vision = shooting::CameraNightVisionManager;
  Vision* vision = Vision::Instance();
  engine::ui::Button& button = *Hud().infraredbtn;
  button.Press();
  EXPECT_EQ(vision->state, Vision::State::night);
  EXPECT_FALSE(button.IsInteractable());
  // Half of the eight seconds leaves the timer picture at 4 / 8 = 0.5; the next 4.1 s carry it
  // just past the end.
  Run(4.0f);
  EXPECT_NEAR(Hud().infraredTime->fillAmount, 0.5f, 0.01f);
  EXPECT_EQ(vision->state, Vision::State::night);
  Run(4.1f);
  EXPECT_EQ(vision->state, Vision::State::normal);
  EXPECT_FLOAT_EQ(Hud().infraredTime->fillAmount, 0);
  EXPECT_EQ(button.GetComponent<engine::ui::Image>()->sprite, Hud().infraredinactivesprite);
  button.Press();
  EXPECT_EQ(vision->state, Vision::State::normal) << "used up for this stage";

  Panels().PopPanel("BattlePanel(Clone)");
  StartStage(2, 1000);
  // The button reference was taken in the first stage and is still used here, so the test relies
  // on the HUD being the same object when reopened. Its timer, sprite and button must be reset on
  // entering.
  EXPECT_TRUE(button.IsInteractable());
  EXPECT_FLOAT_EQ(Hud().infraredTime->fillAmount, 1);
  EXPECT_EQ(button.GetComponent<engine::ui::Image>()->sprite, Hud().infraredactivesprite);
}

TEST_F(BattleTest, LeavingTheStageDuringNightVisionSwitchesItBack) {
  StartStage(1, 1000);
  Hud().infraredbtn->Press();
  Run(1.0f);
  // Only one of the eight seconds has passed, so the timer cannot have ended the effect. The state
  // is read without another frame, which means closing the HUD must switch it back at once.
  Panels().PopPanel("BattlePanel(Clone)");
  EXPECT_EQ(shooting::CameraNightVisionManager::Instance()->state,
            shooting::CameraNightVisionManager::State::normal);
}

// ---- back button, signs, trophy, underwater ----

TEST_F(BattleTest, TheBackButtonShowsAfterTwoAndAHalfSecondsAndLeavesTheStage) {
  StartStage(1, 1000);
  EXPECT_FALSE(Shown(Hud().btn_Back));
  Run(2.6f);
  ASSERT_TRUE(Shown(Hud().btn_Back));
  Hud().btn_Back->Press();
  // The press empties the panel stack and queues the load in the same call, before any frame has
  // run.
  EXPECT_EQ(Panels().Top(), nullptr);
  EXPECT_EQ(StageSelect().LoadsPending(), 1) << "back to the menu through the black load";
  Run(0.6f);
  EXPECT_EQ(Menu().blackBg->color.a, 1) << "black while the stage reloads";
  EXPECT_FALSE(Hud().btn_Back->GetObject().ActiveSelf());
  EXPECT_TRUE(PlayedSound(AudioType::按钮点击));
}

TEST_F(BattleTest, TheReadyAndGoSignsGrowOneAfterTheOther) {
  StartStage(1, 1000);  // entered two frames ago
  // The signs are sampled at about 0.5, 1.5 and 2.5 s: first only the ready sign has a size, then
  // only the go sign, then neither.
  Run(0.5f);
  EXPECT_GT(Hud().ready->GetTransform().LocalScale().x, 0.1f);
  EXPECT_EQ(Hud().go->GetTransform().LocalScale().x, 0);
  Run(1.0f);
  EXPECT_EQ(Hud().ready->GetTransform().LocalScale().x, 0);
  EXPECT_GT(Hud().go->GetTransform().LocalScale().x, 0.1f);
  Run(1.0f);
  EXPECT_EQ(Hud().go->GetTransform().LocalScale().x, 0);
}

TEST_F(BattleTest, AStageWithATrophyNotYetOwnedPromisesIt) {
  StartStage(5, 1000);  // stage 5 awards trophy 1
  EXPECT_TRUE(Game().GetTrophy());
}

TEST_F(BattleTest, AStageWhoseTrophyIsOwnedPromisesNothing) {
  // Ownership is written to the save before the stage starts, because the stage decides on
  // entering whether to promise the trophy.
  data::SaveData2::Instance().SetTrophyGet(1, true);
  StartStage(5, 1000);
  EXPECT_FALSE(Game().GetTrophy());
}

TEST_F(BattleTest, AnUnderwaterStageShowsTheJoysticksInsteadOfTheBulletRow) {
  StartStage(6, 1000);
  EXPECT_FALSE(Shown(Hud().bulletContent));
  EXPECT_TRUE(Shown(Hud().joystickA));
  EXPECT_TRUE(Shown(Hud().joystickC));
  auto* stick = Hud().joystickB->GetComponent<engine::ui::RectTransform>();
  EXPECT_EQ(stick->AnchoredPosition(), (engine::Vector2{540, 960}));
  EXPECT_NEAR(stick->SizeDelta().y, 1422.222f, 1e-3);
  // Going back to a land stage checks the other direction: the same HUD must bring back the bullet
  // row and hide the sticks it has just shown.
  StartStage(1, 1000);
  EXPECT_TRUE(Shown(Hud().bulletContent));
  EXPECT_FALSE(Shown(Hud().joystickB));
}

TEST_F(BattleTest, WithoutAFailureOverlayTheEndOfTheDeathMoveShowsTheFailPanelWhoseBackTakesTheBlackLoad) {
  StartStage(3, 1000);
  Menu().M_GameFailedCanvasGroup.Reset();   // a menu that draws no failure overlay
  Panels().PopPanel("BattlePanel(Clone)");  // gone with the attack
  Game().gameState = core::GameState::Die;
  ASSERT_TRUE(Game().GameFailure) << "HitAttackExit is one of GameFailure's calls";
  Game().GameFailure();
  ASSERT_EQ(TopName(Panels()), "FailPanel(Clone)");
  // Showing the panel must not start the load by itself; only the press on its No button does, and
  // that press also closes the panel.
  EXPECT_EQ(StageSelect().LoadsPending(), 0);
  auto* fail = dynamic_cast<battle::FailPanel*>(Panels().Top());
  fail->btn_No->Press();
  EXPECT_EQ(StageSelect().LoadsPending(), 1);
  EXPECT_EQ(Panels().Top(), nullptr);
}

// The main menu draws its own failure overlay from the attack on; the death move then goes
// straight back.
TEST_F(BattleTest, WithTheMenusFailureOverlayTheDeathMoveGoesStraightBack) {
  StartStage(3, 1000);
  ASSERT_TRUE(Menu().HasFailureOverlay());
  Panels().PopPanel("BattlePanel(Clone)");
  Game().gameState = core::GameState::Die;
  // The call must queue the load directly. The empty stack afterwards shows that no fail panel was
  // left in between.
  Game().GameFailure();
  EXPECT_EQ(StageSelect().LoadsPending(), 1);
  EXPECT_EQ(Panels().Top(), nullptr);
}

TEST_F(BattleTest, StopOtherPopEndsThePendingFailureAndClosesTheFailScreen) {
  StartStage(3, 1000);
  Game().SetBulletNumber(0);
  ASSERT_GT(FramesUntil([&] { return TopName(Panels()) == "FailPanel(Clone)"; }), 0);
  // Two moments are covered: here the fail screen is already open and must close, and further down
  // the verdict is still pending.
  Hud().StopOtherPop();
  EXPECT_EQ(TopName(Panels()), "BattlePanel(Clone)");

  Panels().PopPanel("BattlePanel(Clone)");
  StartStage(3, 1000);
  Game().SetBulletNumber(0);
  // One second is short of the 1.5 s verdict, so the call has to cancel a sequence that is still
  // running. The 2 s that follow reach 3 s, past the 2 s at which the screen would have come.
  Run(1.0f);
  Hud().StopOtherPop();
  Run(2.0f);
  EXPECT_EQ(TopName(Panels()), "BattlePanel(Clone)");
}

}  // namespace
}  // namespace battle_test
