// Escape goes back one step: it closes the open panel (an offer as its "no"), asks before a
// hunt is left and holds the game still meanwhile, collects on the success screen, and takes
// another home page back to stage select.

#include "menus/escape_key.h"

#include "engine/input/input_system.h"
#include "engine/time/time.h"
#include "menu_fixture.h"
#include "engine/ui/dropdown.h"
#include "menus/offers/try_weapon_panel.h"
#include "menus/settings/setting_panel.h"
#include "menus/small/leave_stage_panel.h"

namespace menus_test {
namespace {

using core::GameState;
using core::UIPanelType;

// Drives the menu and the hunt through the MenuTest fixture by feeding real key events to the
// world's input system, so the handling under test runs as part of ordinary frames. The tests open
// the menu, bring up a page, panel or stage, press the key, and read the outcome from the top of
// the panel stack, the page shown, the time scale and the game state. One call to Escape is a full
// press and release, so calling it twice means two separate steps back.
class EscapeTest : public MenuTest {
 protected:
  // The key, pressed and released through the game's input.
  void Escape() {
    auto& input = world_.GetSystem<engine::input::InputSystem>();
    // The press gets a Step of its own before the release is fed, so the game sees the key down,
    // and the release leaves it up for the next call.
    input.Feed(engine::input::InputEvent::KeyEvent(engine::input::KeyCode::Escape, true));
    Step();
    input.Feed(engine::input::InputEvent::KeyEvent(engine::input::KeyCode::Escape, false));
    Step();
  }
  // An empty name stands for an empty stack, so a comparison fails instead of reading through
  // null.
  std::string TopName() { return Panels().Top() ? Panels().Top()->GetObject().Name() : ""; }
};

TEST_F(EscapeTest, EscapeClosesThePanelOpenOverTheMenu) {
  Open(false);
  EXPECT_EQ(TopName(), "FirstPurchasePanel(Clone)");
  Escape();
  EXPECT_EQ(Panels().Top(), nullptr);
  Panels().PushPanel(UIPanelType::RatePanel);
  Escape();
  EXPECT_EQ(Panels().Top(), nullptr);
}

TEST_F(EscapeTest, EscapeOnAnotherHomePageGoesBackToStageSelect) {
  Open();
  Click(Menu().btn_Setting);
  ASSERT_TRUE(ShowsPage(5));
  Escape();
  EXPECT_TRUE(ShowsPage(2));
  // The selection marker hangs under the button of the page shown, so this catches a page change
  // that leaves it on the settings button.
  EXPECT_EQ(Menu().tr_Select->GetObject().Parent(), &Menu().btn_Stage->GetObject());
}

TEST_F(EscapeTest, EscapeOnAnOpenListClosesTheListFirst) {
  Open();
  Click(Menu().btn_Setting);
  engine::ui::Dropdown& languages = *world_.FindObjectOfType<menus::SettingPanel>()->dropdown_Language;
  Click(languages.GetObject());
  ASSERT_TRUE(languages.IsShown());
  Escape();
  EXPECT_FALSE(languages.IsShown());
  EXPECT_TRUE(ShowsPage(5)) << "still on the settings";
  Escape();
  EXPECT_TRUE(ShowsPage(2));
}

TEST_F(EscapeTest, DuringAHuntEscapeAsksAndHoldsTheGameStillUntilAnswered) {
  Open();
  ASSERT_TRUE(StageSelect().Play());
  Run(1.5f);
  Escape();
  ASSERT_EQ(TopName(), "LeaveStagePanel(Clone)");
  EXPECT_EQ(engine::time::Scale(), 0) << "the hunt stands still";
  EXPECT_TRUE(Game().CantMoveScreen);
  // At scale 0 a panel animated on game time would never reach full size, so the question has to
  // grow on unscaled time.
  Run(0.5f);
  EXPECT_EQ(Panels().Top()->Content()->LocalScale().x, 1) << "the question grows in while time stands still";
  // The second press must undo all that the first did: the panel, the time scale and the aim lock.
  Escape();  // on the question: stay
  EXPECT_EQ(TopName(), "BattlePanel(Clone)");
  EXPECT_EQ(engine::time::Scale(), 1);
  EXPECT_FALSE(Game().CantMoveScreen);
  EXPECT_EQ(Game().gameState, GameState::Battle);
}

TEST_F(EscapeTest, LeavingFromTheQuestionTakesTheHuntBackToTheMenu) {
  Open();
  ASSERT_TRUE(StageSelect().Play());
  Run(1.5f);
  Escape();
  auto* ask = TopPanel<menus::LeaveStagePanel>();
  ASSERT_NE(ask, nullptr);
  Click(ask->btn_Leave);
  // Checked straight after the click, before more frames run, so the clock is released by the
  // answer itself and not by the later return to the menu.
  EXPECT_EQ(engine::time::Scale(), 1);
  EXPECT_EQ(Panels().Top(), nullptr) << "the HUD is closed";
  EXPECT_GT(FramesUntil([&] { return Game().gameState == GameState::Menu; }), 0);
  Run(0.6f);
  EXPECT_TRUE(ShowsPage(2));
  // Leaving does not count as a win, so the level on offer is still the first.
  EXPECT_EQ(Game().NowLevel(), 1);
  EXPECT_FALSE(Game().gunObj);
}

TEST_F(EscapeTest, EscapeOnAWeaponOfferIsItsNo) {
  // The save is changed through the callback given to Open, because the offer in this test depends
  // on levels already completed.
  Open(true, [] { data::SaveData::Instance().CompleteLevel = 2; });
  ASSERT_TRUE(StageSelect().Play());
  Step();
  ASSERT_EQ(TopName(), "TryWeaponPanel(Clone)");
  Escape();
  // The key answers the offer and goes no further: the HUD is on top, not the question about
  // leaving.
  EXPECT_EQ(TopName(), "BattlePanel(Clone)");
  EXPECT_FALSE(Game().CantMoveScreen) << "the aim is free again";
}

TEST_F(EscapeTest, WhileTheHunterDiesEscapeDoesNothing) {
  Open();
  ASSERT_TRUE(StageSelect().Play());
  Run(1.5f);
  // Only the state is set, with no real death, so the test isolates the key's dependence on it;
  // the HUD still on top shows that no question was pushed.
  Game().gameState = GameState::Die;
  Escape();
  EXPECT_EQ(TopName(), "BattlePanel(Clone)");
}

}  // namespace
}  // namespace menus_test
