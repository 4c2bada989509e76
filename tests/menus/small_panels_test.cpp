// The menu's small panels on the real first scene: the rating prompt and its one reward, the
// tip that slides in on real time, and the loading spinner over a stage's load.

#include <cmath>
#include <string>
#include <vector>

#include "data/save/save_data2.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_system.h"
#include "engine/platform/open_url.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "menu_fixture.h"
#include "menus/small/ju_hua_panel.h"
#include "menus/small/rate_panel.h"
#include "menus/small/tips_panel.h"

namespace menus_test {
namespace {

using core::UIPanelType;

class RateTest : public MenuTest {
 protected:
  RateTest() {
    // Opening a page would start a process; this records the last argument, the page's address,
    // and reports success, so no browser starts during the tests.
    engine::platform::SetProcessSpawner([this](const std::vector<std::string>& argv) {
      opened_.push_back(argv.back());
      return true;
    });
  }
  // The spawner holds a pointer to this fixture and writes to opened_. It is taken out here,
  // before the members are destroyed.
  ~RateTest() override { engine::platform::SetProcessSpawner({}); }

  menus::RatePanel& OpenPrompt() {
    Panels().PushPanel(UIPanelType::RatePanel);
    Run(0.3f);
    auto* prompt = TopPanel<menus::RatePanel>();
    EXPECT_NE(prompt, nullptr);
    return *prompt;
  }
  // Press and release each get a frame of their own, so the key is seen going down and is up again
  // for the next Escape.
  void Escape() {
    auto& input = world_.GetSystem<engine::input::InputSystem>();
    input.Feed(engine::input::InputEvent::KeyEvent(engine::input::KeyCode::Escape, true));
    Step();
    input.Feed(engine::input::InputEvent::KeyEvent(engine::input::KeyCode::Escape, false));
    Step();
  }
  // A press on the dimmed background, beside the card.
  void ClickBeside() {
    const engine::Vector2 corner{4, 4};
    Pointer().Move(corner);
    Pointer().Down(corner);
    Pointer().Up(corner);
    Step();
  }
  // The closing is given 0.4 s before the panel stack is checked to be empty.
  void Closed() {
    Run(0.4f);
    EXPECT_EQ(Panels().Top(), nullptr);
  }

  std::vector<std::string> opened_;
};

TEST_F(RateTest, RatingOpensTheStorePageAndTheThankYouPays2000Once) {
  Open();
  const int money = Save().Money();
  menus::RatePanel& prompt = OpenPrompt();
  Click(prompt.btn_Yes);
  EXPECT_EQ(opened_, std::vector<std::string>{"https://ridgeline.example/hunter"});
  EXPECT_TRUE(Save().RatedGame);
  // Yes does not close the panel: the same prompt swaps its question for the thank-you, and
  // RatedGame is set before any money is paid.
  EXPECT_FALSE(Shown(prompt.RateObj));
  ASSERT_TRUE(Shown(prompt.RewardObj));
  EXPECT_EQ(Save().Money(), money) << "paid by the thank-you's button";
  Click(prompt.btn_Get);
  Closed();
  EXPECT_EQ(Save().Money(), money + 2000);
  // The X key still opens the prompt; rating again opens the page and pays nothing.
  menus::RatePanel& again = OpenPrompt();
  EXPECT_TRUE(Shown(again.RateObj)) << "the question again";
  Click(again.btn_Yes);
  Closed();
  EXPECT_EQ(opened_.size(), 2u);
  EXPECT_EQ(Save().Money(), money + 2000);
}

TEST_F(RateTest, AThankYouClosedWithoutItsButtonStillPaysOnce) {
  Open();
  for (bool byEscape : {false, true}) {
    SCOPED_TRACE(byEscape ? "Escape" : "the background");
    // Reset for the second round. With RatedGame still set, Yes would open the page and pay
    // nothing, as the test above shows. The money is read anew in each round for the same reason.
    Save().RatedGame = false;
    const int money = Save().Money();
    menus::RatePanel& prompt = OpenPrompt();
    Click(prompt.btn_Yes);
    if (byEscape)
      Escape();
    else
      ClickBeside();
    Closed();
    EXPECT_EQ(Save().Money(), money + 2000);
  }
}

TEST_F(RateTest, NoAndTheBackgroundCloseTheQuestionWithoutRatingOrPaying) {
  Open();
  const int money = Save().Money();
  Click(OpenPrompt().btn_No);
  Closed();
  // The second way out needs a fresh prompt, since No has closed the first one. The save is
  // checked after both.
  OpenPrompt();
  ClickBeside();
  Closed();
  EXPECT_FALSE(Save().RatedGame);
  EXPECT_TRUE(opened_.empty());
  EXPECT_EQ(Save().Money(), money);
}

class TipsTest : public MenuTest {
 protected:
  menus::TipsPanel& Tip() { return *dynamic_cast<menus::TipsPanel*>(Panels().GetUI(UIPanelType::TipsPanel)); }
  // The tip's height on its way: it starts below -600, rests at -500 and ends at -450 as it fades.
  float TipY() { return Tip().GetComponent<engine::ui::RectTransform>()->AnchoredPosition().y; }
};

TEST_F(TipsTest, ATipSlidesInAndFadesOutWhileTheGameStandsStill) {
  Open();
  // With the scale at 0 game time does not advance, so a slide driven by it would stay at its
  // start. Run still moves real time on.
  engine::time::SetScale(0);
  Menu().ShowTips("Hello");
  Step();
  EXPECT_EQ(Tip().tipsText->text(), "Hello");
  EXPECT_LT(TipY(), -600) << "from below";
  Run(1.0f);
  EXPECT_NEAR(TipY(), -500, 1);
  EXPECT_GT(Tip().tipsText->color.a, 0.9f);
  // About 1.57 s after the call, counting the first step. The fade has to be complete by then,
  // hence the exact 0 for the alpha.
  Run(0.55f);
  EXPECT_NEAR(TipY(), -450, 1) << "and up a little while it fades";
  EXPECT_EQ(Tip().tipsText->color.a, 0);
  EXPECT_EQ(Tip().GetTransform().LocalScale().x, 0) << "gone";
  // The scale is shared by the whole process, so it is put back for the tests that follow.
  engine::time::SetScale(1);
}

TEST_F(TipsTest, ASecondTipWhileTheFirstSlidesStartsTheSlideAgainWithItsText) {
  Open();
  Menu().ShowTips("First");
  Run(0.5f);
  // Taken in the middle of the first slide. The second tip has to fall back more than 50 below
  // this height, which a mere change of text would not do.
  const float halfway = TipY();
  Menu().ShowTips("Second");
  Step();
  EXPECT_EQ(Tip().tipsText->text(), "Second");
  EXPECT_LT(TipY(), halfway - 50) << "back at the start of the slide";
  Run(1.0f);
  EXPECT_NEAR(TipY(), -500, 1);
  EXPECT_EQ(Tip().GetTransform().LocalScale().x, 1);
}

class SpinnerTest : public MenuTest {
 protected:
  menus::JuHuaPanel& Spinner() { return *Menu().JuHuaPanel; }
  // The angle is read as 0 to 360, so a clockwise turn, which is negative, shows as 360 less the
  // amount: 62.4 degrees clockwise reads as 297.6.
  float Turned() { return Spinner().JuHua->GetTransform().LocalRotation().EulerAngles().z; }
};

TEST_F(SpinnerTest, TheSpinnerTurnsClockwiseAndHidesItselfSixSecondsAfterItWasShown) {
  Open();
  Spinner().Show();
  Step();
  ASSERT_TRUE(Spinner().Showing());
  Run(0.5f);
  // -2 degrees a 1/60 s: 62.4 degrees clockwise in 26 frames of 0.02 s.
  EXPECT_NEAR(Turned(), 360 - 62.4f, 0.5f);
  engine::time::SetScale(0);
  // The showing is now 0.02 + 0.5 + 5.3 = 5.82 s old, just short of six seconds. The next 0.3 s
  // brings it to 6.12 s.
  Run(5.3f);
  EXPECT_TRUE(Spinner().Showing());
  Run(0.3f);
  EXPECT_FALSE(Spinner().Showing()) << "its six seconds run while the game stands still too";
  engine::time::SetScale(1);
  Spinner().Show();
  Step();
  // One frame of 0.02 s at 120 degrees a second is 2.4 degrees. Had the angle been kept from the
  // first showing, the reading would be far from this.
  EXPECT_NEAR(Turned(), 360 - 2.4f, 0.5f) << "each showing starts upright";
}

TEST_F(SpinnerTest, CloseMySelfHidesItAtOnceAndAShowingAfterwardsGetsItsFullSixSeconds) {
  Open();
  Spinner().Show();
  Run(4);
  Spinner().CloseMySelf();
  EXPECT_FALSE(Spinner().Showing());
  Spinner().Show();
  // A timer left from the first showing would run out 2 s into this one, so the check at 4 s
  // catches it. The further 2.1 s makes 6.1 s, past the second showing's own end.
  Run(4);
  EXPECT_TRUE(Spinner().Showing()) << "the first showing's timer is gone";
  Run(2.1f);
  EXPECT_FALSE(Spinner().Showing());
}

TEST_F(SpinnerTest, TheSpinnerShowsOverTheBlackCoverWhileAnotherStageLoads) {
  Open(true, [] {
    // Twelve completed stages with three stars each are put in the save before the menu opens, so
    // that the list can go to stage 12.
    data::SaveData::Instance().CompleteLevel = 12;
    for (int stage = 1; stage <= 12; ++stage) data::SaveData2::Instance().SetLevelStarCount(stage, 3);
  });
  // Zero frames are accepted here, as the first loads may be over already. The two waits below ask
  // for at least one frame, so the new load has to begin and end under the test's eyes.
  ASSERT_GT(FramesUntil([&] { return StageSelect().LoadsPending() == 0; }), -1);
  Step();
  EXPECT_FALSE(Spinner().Showing());
  // The index counts from 0, so 11 is stage 12. Moving the list is what starts the load; the test
  // never shows the spinner itself.
  StageSelect().listView2->SetSnapTargetItemIndex(11);
  ASSERT_GT(FramesUntil([&] { return StageSelect().Loading(); }), 0);
  Step();
  EXPECT_TRUE(Spinner().Showing());
  ASSERT_GT(FramesUntil([&] { return !StageSelect().Loading(); }), 0);
  Step();
  EXPECT_FALSE(Spinner().Showing()) << "gone with the load";
}

TEST_F(SpinnerTest, ALoadUnderAnOpenPanelShowsNoSpinner) {
  Open();
  Panels().PushPanel(UIPanelType::OnlineRevenuePanel);
  StageSelect().MyLoadScene(1, nullptr, nullptr);
  Run(0.5f);
  EXPECT_FALSE(Spinner().Showing());
  // Asking for more than zero frames means the load was still running when the spinner was
  // checked, so its absence is due to the open panel and not to a load that had finished.
  ASSERT_GT(FramesUntil([&] { return !StageSelect().Loading(); }), 0);
}

}  // namespace
}  // namespace menus_test
