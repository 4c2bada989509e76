// Idle income in the real menu: 200 at start and 60 more a minute, collected plain or doubled
// for a video from the menu's idle-income button.

#include "battle/results/add_money_tween.h"
#include "menu_fixture.h"
#include "menus/revenue/online_revenue_panel.h"

namespace menus_test {
namespace {

using menus::OnlineRevenuePanel;

// Checks how idle income is shown, grows and is paid out, working through the real menu button.
// The amount waiting is held by the game and shown by the panel, so tests set it or the clock on
// the game and read the panel or the save. For the doubled way no video is played: the test sends
// the event that reports a watched one.
class OnlineRevenueTest : public MenuTest {
 protected:
  OnlineRevenuePanel& OpenIncome() {
    Click(Menu().btn_OnlineRevenue);
    auto* panel = TopPanel<OnlineRevenuePanel>();
    EXPECT_NE(panel, nullptr);
    Run(0.3f);
    return *panel;
  }
  // Gives the coin count of the first active fly-in, or 0 when none is active, which is what an
  // empty collection must show.
  int CoinsFlown() {
    for (auto* flyIn : world_.FindObjectsOfType<battle::AddMoneyTween>())
      if (flyIn->GetObject().ActiveInHierarchy()) return flyIn->itemCount;
    return 0;
  }
};

TEST_F(OnlineRevenueTest, TheButtonShows200AtStartAnd260AfterAMinuteOfPlay) {
  Open();
  EXPECT_EQ(OpenIncome().text_Money->text(), "200");
  // A tenth of a second before the minute, so the 0.2 s run crosses 60 and adds 60 to the 200.
  Game().time = 59.9f;
  Run(0.2f);
  EXPECT_EQ(TopPanel<OnlineRevenuePanel>()->text_Money->text(), "260") << "kept up to date while open";
}

struct Collecting {
  bool doubled;
  int waiting;
  int paid;
  int coins;
};

class CollectingTest : public OnlineRevenueTest, public testing::WithParamInterface<Collecting> {};

TEST_P(CollectingTest, CollectingPaysTheAmountPlainOrDoubledAndCloses) {
  Open();
  // Set before the panel is opened, so the panel starts from the amount of the case and not from
  // the usual 200.
  Game().OnlineRevenue = GetParam().waiting;
  OnlineRevenuePanel& panel = OpenIncome();
  const int before = Save().Money();
  if (GetParam().doubled) {
    Click(panel.btn_AD);
    EXPECT_EQ(Sdk().rewardedRequests, 1);
    EXPECT_EQ(Game().WhitchAd, OnlineRevenuePanel::kDoubleRequest);
    EXPECT_EQ(Save().Money(), before) << "not before the video";
    // The click alone only asks for a video. This event is what pays, here twice the 200 waiting.
    core::EventCenter::Broadcast<>(core::EventTypeEnum::AdOnlineRevenue);
  } else {
    Click(panel.btn_No);
  }
  EXPECT_EQ(Save().Money(), before + GetParam().paid);
  EXPECT_EQ(CoinsFlown(), GetParam().coins);
  EXPECT_EQ(Game().OnlineRevenue, 0);
  EXPECT_EQ(Panels().Top(), nullptr) << "closed";
  core::EventCenter::Broadcast<>(core::EventTypeEnum::AdOnlineRevenue);  // a late video
  EXPECT_EQ(Save().Money(), before + GetParam().paid);
}

// Collecting 200 sends 5 coins plain and 10 doubled. With nothing waiting, both ways must still
// close the panel, paying nothing and sending no coins.
INSTANTIATE_TEST_SUITE_P(Amounts, CollectingTest,
                         testing::Values(Collecting{true, 200, 400, 10}, Collecting{false, 200, 200, 5},
                                         Collecting{true, 0, 0, 0}, Collecting{false, 0, 0, 0}));

}  // namespace
}  // namespace menus_test
