// The lucky wheel in the real menu: amounts drawn at each opening, a spin that stops with the
// drawn segment under the pointer (measured on the drawn wheel, not only in the numbers), the
// video's reward paying that segment's label, and the hunt's pause while it is open.

#include <cmath>

#include "engine/time/time.h"
#include "menu_fixture.h"
#include "menus/wheels/lucky_wheel_panel.h"

namespace menus_test {
namespace {

using core::UIPanelType;
using menus::LuckyWheelPanel;

// Opens the wheel through the menu's panel stack, lets frames run until isRotate drops, then
// compares the panel's numbers with its drawn labels and with the save. The labels are the shared
// truth: Amount parses one, SegmentUnderThePointer finds which one stands at the top, and the
// payment must equal it. Every test opens the wheel first, and opening already starts a spin, so
// checks on a result wait for the stop. The video reward is simulated by broadcasting its event.
class LuckyWheelTest : public MenuTest {
 protected:
  LuckyWheelPanel& OpenWheel() {
    Open();
    Panels().PushPanel(UIPanelType::LuckyWheelPanel);
    auto* wheel = TopPanel<LuckyWheelPanel>();
    EXPECT_NE(wheel, nullptr);
    return *wheel;
  }
  // Steps at least one frame, even if the wheel already stands still, and gives up after 3000
  // frames, 60 s at 0.02 s each. The assertion ends only this helper, so after a timeout the
  // calling test records the failure and carries on.
  void UntilStopped(LuckyWheelPanel& wheel) { ASSERT_GT(FramesUntil([&] { return !wheel.isRotate; }), 0); }
  static int Amount(const LuckyWheelPanel& wheel, int segment) {
    return std::stoi(wheel.list_WheelText[segment]->text());
  }
  // The segment whose label stands nearest the pointer, straight above the wheel's centre.
  int SegmentUnderThePointer(LuckyWheelPanel& wheel) {
    world_.GetSystem<engine::ui::UISystem>().LayoutNow();
    const engine::Vector2 centre = CentreOf(*wheel.tr_Wheel);
    int nearest = -1;
    float best = 1e9f;
    for (int k = 0; k < LuckyWheelPanel::kSegments; ++k) {
      const engine::Vector2 at = CentreOf(wheel.list_WheelText[k]->GetObject()) - centre;
      // The arguments are swapped, x before y, so the angle is measured from straight up: (0, 10)
      // gives 0, while (10, 0) and (-10, 0) both give a quarter turn once the sign is dropped.
      const float off = std::abs(std::atan2(at.x, at.y));  // 0 straight up
      if (off < best) best = off, nearest = k;
    }
    return nearest;
  }
};

TEST_F(LuckyWheelTest, OpeningPausesTheHuntDrawsTheAmountsAndSpinsAtOnce) {
  LuckyWheelPanel& wheel = OpenWheel();
  EXPECT_TRUE(Game().isPause);
  EXPECT_TRUE(wheel.isRotate);
  EXPECT_EQ(wheel.rotateTimes, 2);
  EXPECT_TRUE(PlayedSound(core::AudioType::RotatePrize));
  for (int k = 0; k < 6; ++k) {
    // The bands of the first six segments follow on without overlap: 1 to 300 for k = 0, 301 to
    // 600 for k = 1, up to 1501 to 1800 for k = 5. The seventh has its own range below.
    EXPECT_GE(Amount(wheel, k), 1 + 300 * k) << k;
    EXPECT_LE(Amount(wheel, k), 300 + 300 * k) << k;
  }
  EXPECT_GE(Amount(wheel, 6), 2500);
  EXPECT_LE(Amount(wheel, 6), 3000);
}

TEST_F(LuckyWheelTest, EverySpinStopsWithTheDrawnSegmentUnderThePointer) {
  LuckyWheelPanel& wheel = OpenWheel();
  std::set<int> segments;
  for (int spin = 0; spin < 25; ++spin) {
    UntilStopped(wheel);
    const int w = wheel.whichReward;
    segments.insert(w);
    // For w = 2 the turn must lie between 1545.84 and 1591.26: 1440 is four full turns, 102.84
    // skips two segments, and the stop keeps 3 away from either edge of a 51.42 wide segment.
    EXPECT_GE(wheel.Turned(), 1440 + 51.42 * w + 3 - 0.01) << "spin " << spin;
    EXPECT_LE(wheel.Turned(), 1440 + 51.42 * w + 48.42 + 0.01) << "spin " << spin;
    EXPECT_EQ(SegmentUnderThePointer(wheel), w) << "spin " << spin << " turned " << wheel.Turned();
    wheel.Again();
  }
  // Equal chances over seven segments would almost never give fewer than five different ones in 25
  // spins, so the loose bound keeps the test steady.
  EXPECT_GE(segments.size(), 5u) << "the segments are drawn at random";
}

TEST_F(LuckyWheelTest, CollectPaysTheStoppedSegmentsLabelAfterTheVideoAndCloses) {
  LuckyWheelPanel& wheel = OpenWheel();
  UntilStopped(wheel);
  // Read before the click, because the payment has to match the label as the player saw it.
  const int amount = Amount(wheel, wheel.whichReward);
  const int before = Save().Money();
  Click(wheel.btn_AD);
  EXPECT_EQ(Sdk().rewardedRequests, 1);
  EXPECT_EQ(Game().WhitchAd, LuckyWheelPanel::kRewardRequest);
  EXPECT_EQ(Save().Money(), before) << "not before the video";
  core::EventCenter::Broadcast<>(core::EventTypeEnum::AdLuckyWheel);
  EXPECT_EQ(Save().Money(), before + amount);
  EXPECT_EQ(Panels().Top(), nullptr) << "closed";
  EXPECT_FALSE(Game().isPause);
  EXPECT_FALSE(Game().CantMoveScreen);
  core::EventCenter::Broadcast<>(core::EventTypeEnum::AdLuckyWheel);  // a late second reward
  EXPECT_EQ(Save().Money(), before + amount);
}

TEST_F(LuckyWheelTest, ARewardWhileTheWheelTurnsIsSpentForNothing) {
  LuckyWheelPanel& wheel = OpenWheel();
  // A single frame is far less than a spin lasts, so the click lands while the wheel still turns.
  Step();
  const int before = Save().Money();
  Click(wheel.btn_AD);
  ASSERT_TRUE(wheel.isRotate);
  core::EventCenter::Broadcast<>(core::EventTypeEnum::AdLuckyWheel);
  EXPECT_EQ(Save().Money(), before);
  EXPECT_EQ(TopPanel<LuckyWheelPanel>(), &wheel) << "still open";
}

TEST_F(LuckyWheelTest, AgainWhileTheWheelTurnsKeepsTheSpinAndTheAmounts) {
  LuckyWheelPanel& wheel = OpenWheel();
  Run(0.5f);
  const int segment = wheel.whichReward;
  const std::string label = wheel.list_WheelText[0]->text();
  const double turned = wheel.Turned();
  // A count above zero makes the click's effect visible, since it must bring the count to 0
  // without touching the spin.
  wheel.rotateTimes = 3;
  Click(wheel.btn_Again);
  EXPECT_EQ(wheel.rotateTimes, 0) << "it only counts";
  EXPECT_EQ(wheel.whichReward, segment);
  EXPECT_GT(wheel.Turned(), turned) << "the spin goes on";
  UntilStopped(wheel);
  Click(wheel.btn_Again);
  EXPECT_TRUE(wheel.isRotate) << "a new spin once stopped";
  EXPECT_EQ(wheel.list_WheelText[0]->text(), label) << "with the same amounts";
}

TEST_F(LuckyWheelTest, ASpinTakesTheSameRealTimeAtAnyFrameRateAndWhileTimeStandsStill) {
  for (float frame : {1 / 30.0f, 1 / 144.0f}) {
    LuckyWheelPanel& wheel = OpenWheel();
    // With scaled time stopped, the wheel can only finish if it turns on real frame time.
    engine::time::SetScale(0);
    int frames = 0;
    while (wheel.isRotate && frames < 10000) world_.Step(frame), ++frames;
    const float seconds = frames * frame;
    // The spin lasts about 3.32 s, near 100 frames at 30 a second and 478 at 144. The tolerance
    // widens with the frame length because the stop is seen only at a frame's end.
    EXPECT_NEAR(seconds, 199 / 60.0f, 2 * frame + 0.02f) << "at " << 1 / frame << " frames a second";
    // The scale is global, so it is restored before the panel closes and the next rate or test
    // begins.
    engine::time::SetScale(1);
    Panels().PopPanel(wheel.GetObject().Name());
    Run(0.3f);
  }
}

TEST_F(LuckyWheelTest, ClosingBesideTheCardEndsThePause) {
  OpenWheel();
  Run(0.3f);
  world_.GetSystem<engine::ui::UISystem>().LayoutNow();
  const engine::Vector2 corner{4, 4};  // the dimmed backdrop, outside the card
  // The pointer is driven by hand because Click aims at an element's centre.
  Pointer().Move(corner);
  Pointer().Down(corner);
  Pointer().Up(corner);
  Step();
  EXPECT_EQ(Panels().Top(), nullptr);
  EXPECT_FALSE(Game().isPause);
}

}  // namespace
}  // namespace menus_test
