// The shop tab in the real menu: the daily gift by calendar day on a clock the test sets, the
// free packs behind their confirmation, and money for a video.

#include "engine/platform/datetime.h"
#include "menu_fixture.h"
#include "menus/shop/daily_gift.h"
#include "menus/shop/money_packs.h"
#include "menus/shop/purchase_panel.h"
#include "menus/shop/shop_panel.h"

namespace menus_test {
namespace {

using engine::platform::DateTime;

// The wall clock at a local time of the test's choosing (the zone is UTC+2), put back after.
class TestClock {
 public:
  // Two hours in ticks, the unit of DateTime::Ticks. It is taken off a local time to get UTC and
  // is also reported as the zone's offset.
  static constexpr int64_t kOffset = 2 * 3600 * DateTime::kTicksPerSecond;
  explicit TestClock(DateTime local) { Set(local); }
  ~TestClock() { engine::platform::SetClock({}); }
  // The reading is fixed: time stands still until the next Set, however many frames run. 00:00:10
  // on 2 June local time becomes 22:00:10 UTC on 1 June, so a day worked out in UTC would show up
  // as wrong. utc is captured by value because the function outlives this call.
  void Set(DateTime local) {
    const int64_t utc = local.Ticks() - kOffset;
    engine::platform::SetClock([utc] { return engine::platform::ClockReading{utc, kOffset}; });
  }
};

// ---- the daily gift's day ----

struct GiftDay {
  // The time of the last gift as text, in the form the save keeps it, with or without a zone, or
  // unreadable.
  const char* lastTaken;
  DateTime now;
  bool takenToday;
  const char* why;
};

class DailyGiftDay : public testing::TestWithParam<GiftDay> {};

// What counts is the calendar day and not 24 hours: from 23:59:30 to 00:00:10 is 40 seconds and
// the gift is back. A last gift that lies after now counts as taken, so setting the clock back
// gains nothing, while text that can't be read counts as not taken.
TEST_P(DailyGiftDay, TheGiftIsTakenForTheRestOfItsCalendarDay) {
  TestClock clock(GetParam().now);
  EXPECT_EQ(menus::daily_gift::TakenToday(GetParam().lastTaken, DateTime::Now()), GetParam().takenToday)
      << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(
    Days, DailyGiftDay,
    testing::Values(GiftDay{"2020-01-01T00:00:00", DateTime(2025, 6, 1, 9), false, "a new save"},
                    GiftDay{"2025-06-01T08:00:00", DateTime(2025, 6, 1, 23, 59, 59), true, "later the same day"},
                    GiftDay{"2025-06-01T23:59:30", DateTime(2025, 6, 2, 0, 0, 10), false, "past midnight"},
                    GiftDay{"2024-12-31T20:00:00", DateTime(2025, 1, 1, 8), false, "New Year's Eve, then New Year"},
                    GiftDay{"2026-01-02T10:00:00", DateTime(2025, 12, 31, 10), true,
                            "the clock set back over New Year"},
                    GiftDay{"2025-06-10T10:00:00", DateTime(2025, 6, 3, 10), true, "the clock set back a week"},
                    // Taken at 23:30 local time (21:30 UTC) and kept with its zone: the same day.
                    GiftDay{"2025-06-01T23:30:00.0000000+02:00", DateTime(2025, 6, 1, 23, 45), true,
                            "a time written with its zone"},
                    GiftDay{"not a date", DateTime(2025, 6, 1), false, "a damaged save"}));

// ---- the page ----

class ShopTest : public MenuTest {
 protected:
  void OpenShop(const std::function<void(data::SaveData&)>& change = {}) {
    Open(true, [&] {
      if (change) change(Save());
    });
    Click(Menu().btn_Shop);
  }
  menus::ShopPanel& Shop() { return *menus::ShopPanel::Instance(); }
};

TEST_F(ShopTest, ANewSaveTakesTheDailyGiftAtOnceAndTheButtonGivesWayToTheMark) {
  // Set before the shop opens, because the page settles on opening whether the gift is there. Half
  // a minute before midnight, the move to the next day below is a small one.
  TestClock clock(DateTime(2025, 6, 1, 23, 59, 30));
  OpenShop();
  ASSERT_TRUE(Shown(Shop().btn_Free));
  EXPECT_FALSE(Shown(Shop().obj_Received));
  const int before = Save().Money();
  Click(Shop().btn_Free);
  EXPECT_EQ(Save().Money(), before + menus::ShopPanel::kDailyGift);
  EXPECT_FALSE(Shown(Shop().btn_Free));
  EXPECT_TRUE(Shown(Shop().obj_Received));
  // The saved text is parsed and turned into local time before its date is compared, so the check
  // holds whichever zone the text was written in.
  auto taken = DateTime::ParseIso8601(Save().gotDailyFreeGift);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->ToLocalTime().Date(), DateTime(2025, 6, 1)) << Save().gotDailyFreeGift;
  // Called directly, as the button is hidden by now: the method itself has to refuse a second
  // gift, not just the page's layout.
  Shop().TakeDailyGift();  // a second press the same day
  EXPECT_EQ(Save().Money(), before + menus::ShopPanel::kDailyGift);

  clock.Set(DateTime(2025, 6, 2, 0, 0, 10));  // past midnight, the page still open
  Step();
  EXPECT_TRUE(Shown(Shop().obj_Received)) << "the open page keeps its state";
  // Going to another tab and back is what makes the page look at the day again; the step above did
  // not.
  Click(Menu().btn_Stage);
  Click(Menu().btn_Shop);
  EXPECT_TRUE(Shown(Shop().btn_Free)) << "opened again on the new day, the gift is back";
  Click(Shop().btn_Free);
  EXPECT_EQ(Save().Money(), before + 2 * menus::ShopPanel::kDailyGift);
}

TEST_F(ShopTest, AClockSetBackOverNewYearGivesNoSecondGift) {
  TestClock clock(DateTime(2026, 1, 2, 12));
  OpenShop();
  Click(Shop().btn_Free);
  // The clock goes back from 2 January 2026 to 31 December 2025. The day of the year rises from 2
  // to 365 meanwhile, so comparing that number without the year would give a second gift.
  clock.Set(DateTime(2025, 12, 31, 12));
  Click(Menu().btn_Stage);
  Click(Menu().btn_Shop);
  EXPECT_FALSE(Shown(Shop().btn_Free));
  EXPECT_TRUE(Shown(Shop().obj_Received));
}

// A pack's position among the shop's buttons, the money it grants, and the RemoveAds value
// expected in the save afterwards.
struct PackCase {
  int pack;
  int money;
  int removeAds;
};

class PackTest : public ShopTest, public testing::WithParamInterface<PackCase> {};

TEST_P(PackTest, APackIsGrantedOnlyOnceConfirmed) {
  OpenShop();
  const int before = Save().Money();
  Click(Shop().list_PackButtons[GetParam().pack]);
  auto* confirm = TopPanel<menus::PurchasePanel>();
  ASSERT_NE(confirm, nullptr);
  Run(0.3f);
  EXPECT_EQ(confirm->text_Money->text(), std::to_string(GetParam().money));
  EXPECT_EQ(Shown(confirm->obj_NoAds), GetParam().removeAds == 1);
  // The pack is first refused and then accepted in the same test, so the money is seen to come
  // from Yes and not from opening the confirmation.
  Click(confirm->btn_No);
  EXPECT_EQ(Panels().Top(), nullptr);
  EXPECT_EQ(Save().Money(), before) << "cancelled: nothing";
  Run(0.3f);
  Click(Shop().list_PackButtons[GetParam().pack]);
  Run(0.3f);
  // The pointer from the first opening is used again, so the test relies on the panel object being
  // kept and shown a second time.
  Click(confirm->btn_Yes);
  EXPECT_EQ(Panels().Top(), nullptr);
  EXPECT_EQ(Save().Money(), before + GetParam().money);
  EXPECT_EQ(Save().RemoveAds, GetParam().removeAds);
}

INSTANTIATE_TEST_SUITE_P(Packs, PackTest,
                         testing::Values(PackCase{0, 6888, 1}, PackCase{1, 20000, 0}, PackCase{2, 60000, 0},
                                         PackCase{3, 120000, 0}, PackCase{4, 800000, 0}));

TEST_F(ShopTest, FreeMoneyAsksForVideoSixAndItsRewardPaysFrom100To1000) {
  OpenShop();
  Click(Shop().btn_AdFree);
  EXPECT_EQ(Sdk().rewardedRequests, 1);
  EXPECT_EQ(Game().WhitchAd, menus::ShopPanel::kFreeMoneyRequest);
  // Both start outside the range on the far side, so the first payment replaces each of them.
  int least = 1000000, most = 0;
  // If the draws are even over 100 to 1000, the chance that 200 of them all miss the part below
  // 200, or the part above 900, is far below one in a billion. The two range checks after the loop
  // therefore don't fail by bad luck.
  for (int i = 0; i < 200; ++i) {
    const int before = Save().Money();
    // The event stands in for a video watched to its end. It pays at once, so the difference in
    // money is exactly one reward.
    core::EventCenter::Broadcast<>(core::EventTypeEnum::AdFreeMoney);
    const int paid = Save().Money() - before;
    least = std::min(least, paid);
    most = std::max(most, paid);
    ASSERT_EQ(Shop().obj_MoneyTween->text(), "+" + std::to_string(paid));
  }
  EXPECT_GE(least, 100);
  EXPECT_LE(most, 1000);
  EXPECT_LT(least, 200) << "the whole range is drawn from";
  EXPECT_GT(most, 900);
  EXPECT_TRUE(Shown(Shop().obj_MoneyTween));
  Run(1.5f);
  EXPECT_FALSE(Shown(Shop().obj_MoneyTween)) << "the gain rises and fades away";
}

TEST_F(ShopTest, InTestModeFreeMoneyPaysWithoutAVideo) {
  OpenShop();
  // With isceshi on, the press itself pays and no video is requested. The amount is still drawn at
  // random, so only its lower bound is checked.
  Game().isceshi = true;
  const int before = Save().Money();
  Click(Shop().btn_AdFree);
  EXPECT_EQ(Sdk().rewardedRequests, 0);
  EXPECT_GE(Save().Money() - before, 100);
}

}  // namespace
}  // namespace menus_test
