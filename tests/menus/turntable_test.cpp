// The post-stage turntable over the real menu: one video per showing, a spin that pays the
// segment shown under the pointer and closes the overlay, and the segment rule of its 51-degree
// segments.

#include <cmath>

#include "engine/math/random.h"
#include "menu_fixture.h"
#include "menus/escape_key.h"
#include "menus/wheels/turntable_panel.h"
#include "menus/wheels/turntable_table.h"

namespace menus_test {
namespace {

using menus::TurntablePanel;
using menus::Turntable_table;

class TurntableTest : public MenuTest {
 protected:
  // Leaves the overlay showing after one frame. The result refers to the menu's own panel, so it
  // stays usable across later showings in the same test.
  TurntablePanel& OpenTurntable() {
    Open();
    Menu().ShowTurntable();
    Step();
    return *Menu().turntable;
  }
  // The segment whose amount stands nearest the pointer, straight above the wheel's centre.
  int SegmentUnderThePointer(Turntable_table& wheel) {
    // The wheel may have turned since the last layout, and the centres read below would then be
    // out of date.
    world_.GetSystem<engine::ui::UISystem>().LayoutNow();
    const engine::Vector2 centre = CentreOf(*wheel.rect);
    int nearest = -1;
    float best = 1e9f;
    for (int k = 0; k < wheel.count; ++k) {
      const engine::Vector2 at = CentreOf(wheel.moneyTexts[k]->GetObject()) - centre;
      // With x given first, the angle is measured from straight up: an amount right above the
      // centre gives 0 and one level with it a quarter turn. The sign is dropped because either
      // side is equally near.
      const float off = std::abs(std::atan2(at.x, at.y));
      if (off < best) best = off, nearest = k;
    }
    return nearest;
  }
};

TEST_F(TurntableTest, TheSegmentUnderThePointerFollowsTheWholeDegreeSegments) {
  OpenTurntable();
  Turntable_table& wheel = *Menu().turntable->turntable;
  EXPECT_EQ(wheel.angle, 51);
  // Seven segments of 51 degrees cover 357. The last three degrees go to segment 0, and turns
  // beyond a circle wrap: 718 is 358, so 0 again.
  const std::pair<float, int> cases[] = {{0, 0},     {50.9f, 0}, {51, 1},  {101.9f, 1}, {306, 6},
                                         {356.9f, 6}, {357, 0},   {358, 0}, {359.9f, 0}, {718, 0}};
  for (auto [degrees, segment] : cases) {
    wheel.SetTurn(degrees);
    EXPECT_EQ(wheel.gettag(), segment) << degrees << " degrees";
  }
}

TEST_F(TurntableTest, OneVideoAShowingThenTheSpinPaysTheSegmentItStopsOnAndCloses) {
  TurntablePanel& overlay = OpenTurntable();
  ASSERT_TRUE(overlay.Showing());
  Turntable_table& wheel = *overlay.turntable;
  Click(overlay.but_yes);
  Click(overlay.but_yes);
  EXPECT_EQ(Sdk().rewardedRequests, 1) << "the second press only clicks";
  EXPECT_EQ(Game().WhitchAd, TurntablePanel::kRewardRequest);
  const int before = Save().Money();
  core::EventCenter::Broadcast<>(core::EventTypeEnum::ADTurnTable);
  EXPECT_TRUE(wheel.start);
  EXPECT_GE(wheel.countnumber, 30);
  EXPECT_LE(wheel.countnumber, 59);
  // Neither this reward nor the close button may disturb the running spin. The money check below
  // would show a second payout.
  core::EventCenter::Broadcast<>(core::EventTypeEnum::ADTurnTable);  // a second reward mid-spin
  Click(overlay.getout);
  EXPECT_TRUE(overlay.Showing()) << "the wheel turns: it stays";
  const int frames = FramesUntil([&] { return !wheel.start; });
  ASSERT_GT(frames, 0);
  EXPECT_GT(frames * kFrame, 2.5f);
  EXPECT_LT(frames * kFrame, 7.0f) << "about 3 to 6 s";
  const int segment = wheel.gettag();
  // Compares the rule's segment with the one read from the screen, so that the player is paid what
  // the pointer shows.
  EXPECT_EQ(SegmentUnderThePointer(wheel), segment) << "turned " << wheel.env3.z;
  EXPECT_EQ(Save().Money(), before + wheel.moneylist[segment]);
  EXPECT_FALSE(overlay.Showing()) << "it closes itself";
  Menu().ShowTurntable();
  Click(overlay.but_yes);
  EXPECT_EQ(Sdk().rewardedRequests, 2) << "a new showing may ask again";
}

TEST_F(TurntableTest, EverySpinPaysTheSegmentItShows) {
  TurntablePanel& overlay = OpenTurntable();
  // With this set, the button starts the spin itself and no reward has to be broadcast.
  Game().isceshi = true;
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    // A fixed seed for each round makes a failing spin repeatable.
    engine::random::Seed(seed);
    // The overlay closes after each payout, so every round has to show it again.
    Menu().ShowTurntable();
    const int before = Save().Money();
    Click(overlay.but_yes);
    Turntable_table& wheel = *overlay.turntable;
    ASSERT_TRUE(wheel.start);
    ASSERT_GT(FramesUntil([&] { return !wheel.start; }), 0);
    const int shown = SegmentUnderThePointer(wheel);
    EXPECT_EQ(Save().Money() - before, wheel.moneylist[shown]) << "seed " << seed << " at " << wheel.env3.z;
  }
}

TEST_F(TurntableTest, ClosingAndARewardWhileHidden) {
  TurntablePanel& overlay = OpenTurntable();
  Click(overlay.bg);
  EXPECT_FALSE(overlay.Showing()) << "the dimmed backdrop closes it";
  // The reward arrives after the overlay was closed, so it must not start a spin nobody can see.
  core::EventCenter::Broadcast<>(core::EventTypeEnum::ADTurnTable);
  EXPECT_FALSE(overlay.turntable->start) << "a late video spins nothing";
  Menu().ShowTurntable();
  world_.FindObjectOfType<menus::EscapeKey>()->Back();
  EXPECT_FALSE(overlay.Showing()) << "Escape closes it";
}

}  // namespace
}  // namespace menus_test
