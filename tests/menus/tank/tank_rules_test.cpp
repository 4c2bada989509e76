// The fish tank's rules of real time on a save alone: oxygen used over hours with the game
// closed, pets dying once it is out, the charge meters, and a clock that is set back, far
// forward, or moved to another time zone.

#include "menus/tank/tank_rules.h"

#include <gtest/gtest.h>

#include "engine/platform/datetime.h"

namespace menus::tank {
namespace {

using engine::platform::ClockReading;
using engine::platform::DateTime;
using engine::platform::DateTimeKind;
using engine::platform::SetClock;
using engine::platform::TimeSpan;

// SetZone multiplies this by the zone's hours, so UTC+8 becomes 28,800 seconds' worth of ticks and
// UTC-5 a negative offset.
constexpr int64_t kHour = 3600 * DateTime::kTicksPerSecond;

// Each test passes the moment of a tick in by hand, as hours from kStart. The faked clock itself
// stands still and matters for its zone, which decides how times are written into a save as local
// text.
class TankRulesTest : public ::testing::Test {
 protected:
  // The wall clock at 2030-03-01 12:00 UTC, in a zone offsetHours east of UTC.
  explicit TankRulesTest(int offsetHours = 8) { SetZone(offsetHours); }
  // The faked clock is shared by the whole process, so leaving it installed would carry it into
  // the next test.
  ~TankRulesTest() override { SetClock(nullptr); }

  // The offset is captured by value because the lambda is kept after this call returns. Calling it
  // again changes the zone but not the moment.
  void SetZone(int offsetHours) {
    SetClock([offsetHours] { return ClockReading{kStart.Ticks(), offsetHours * kHour}; });
  }
  static DateTime At(double hours) { return kStart.AddHours(hours); }
  static std::string Saved(DateTime utc) { return utc.ToLocalTime().ToIso8601(); }
  // Turns the saved local text back into UTC, so that it can be compared with At() whatever the
  // zone. The text must parse.
  static DateTime Read(const std::string& text) { return DateTime::ParseIso8601(text)->ToUniversalTime(); }

  // A tank last counted at the start with this much oxygen.
  data::SaveData Tank(int oxygen) {
    data::SaveData save;
    save.nowOxygen = oxygen;
    save.lastchange = Saved(kStart);
    return save;
  }
  // The ticks of an open tank with `live` live pets, at `now`: how many died.
  int Tick(data::SaveData& save, DateTime now, int& live, bool hasPets = true) {
    int died = 0;
    // Oxygen is counted before deaths, so one late tick can both empty the tank and kill for the
    // hours that followed.
    UseOxygen(save, now);
    SuffocatePets(save, now, hasPets, [&] {
      // False tells the rule that nobody is left to die, which ends its run of deaths however many
      // hours remain.
      if (live == 0) return false;
      --live;
      ++died;
      return true;
    });
    return died;
  }

  static inline const DateTime kStart = DateTime(2030, 3, 1, 12, 0, 0, DateTimeKind::Utc);
};

TEST_F(TankRulesTest, ANewSaveHasNoOxygenAndRunsOutAtItsFirstTick) {
  data::SaveData save;  // lastchange is the earliest date
  int live = 0;
  Tick(save, At(0), live);
  EXPECT_EQ(OxygenText(save), ":0/240");
  EXPECT_TRUE(save.lasttimeend);
  EXPECT_EQ(Read(save.lastchange), At(0)) << "counted from now, not from the year 1";
}

TEST_F(TankRulesTest, OneUnitGoesEverySixMinutesWhileTheGameIsClosed) {
  const struct {
    double hours;
    // A unit goes only once its six minutes are passed: at exactly 1 h nine are gone, not ten
    // (231), and at exactly 24 h one is left until the next second.
    int oxygen;
  } cases[] = {{0.1, 240}, {0.1 + 1.0 / 3600, 239}, {1, 231}, {12.05, 120}, {24, 1}, {24 + 1.0 / 3600, 0}};
  for (const auto& c : cases) {
    data::SaveData save = Tank(240);
    int live = 2;
    Tick(save, At(c.hours), live);
    EXPECT_EQ(save.nowOxygen, c.oxygen) << c.hours << " h";
    EXPECT_EQ(save.lasttimeend, c.oxygen == 0) << c.hours << " h";
    EXPECT_EQ(live, 2) << "nobody dies within 3 hours of running out";
  }
}

TEST_F(TankRulesTest, OncePetsAreOutOfOxygenOneDiesEveryThreeHours) {
  data::SaveData save = Tank(240);
  int live = 3;
  Tick(save, At(24.01), live);
  ASSERT_TRUE(save.lasttimeend);
  EXPECT_EQ(Read(save.lastendtimedate), At(24)) << "the moment the last unit went";
  EXPECT_EQ(Tick(save, At(27), live), 0);
  // Exactly three hours, at 27, was not yet enough. This death is booked at 27 and not at 27.01,
  // so late ticks do not push later deaths back.
  EXPECT_EQ(Tick(save, At(27.01), live), 1);
  EXPECT_EQ(Tick(save, At(30.01), live), 1) << "3 hours after the first death";
  EXPECT_EQ(Read(save.lastendtimedate), At(30)) << "the next death counts from the last";
  // The 70 hours since 30 hold 23 full periods, but the callback refuses after one death.
  EXPECT_EQ(Tick(save, At(100), live), 1) << "the last live pet";
  EXPECT_EQ(live, 0);
  EXPECT_EQ(Read(save.lastendtimedate), At(100)) << "with every pet dead the count starts again from now";
}

TEST_F(TankRulesTest, DeathsWaitWhileTheTankHasNoPets) {
  data::SaveData save = Tank(0);
  int live = 0;
  Tick(save, At(0.2), live, /*hasPets=*/false);
  const std::string outSince = save.lastendtimedate;
  // No pets at all leaves the count untouched, unlike a tank whose pets are all dead, where it
  // restarts from now.
  Tick(save, At(50), live, false);
  EXPECT_EQ(save.lastendtimedate, outSince);
  live = 2;
  EXPECT_EQ(Tick(save, At(50), live), 2) << "pets that come in later die for the time they waited";
}

TEST_F(TankRulesTest, AClockSetBackNeverUsesOxygenNorKillsAPet) {
  data::SaveData save = Tank(100);
  int live = 2;
  Tick(save, At(-48), live);
  EXPECT_EQ(save.nowOxygen, 100);
  EXPECT_EQ(Read(save.lastchange), At(-48)) << "counting goes on from the clock's new now";
  // 0.11 h is 6.6 minutes, just over one unit's time.
  Tick(save, At(-48 + 0.11), live);
  EXPECT_EQ(save.nowOxygen, 99);

  data::SaveData out = Tank(0);
  Tick(out, At(0.2), live);
  ASSERT_TRUE(out.lasttimeend);
  EXPECT_EQ(Tick(out, At(-100), live), 0);
  EXPECT_EQ(Tick(out, At(-100 + 2.9), live), 0) << "the jump back is no time without oxygen";
  EXPECT_EQ(live, 2);
}

TEST_F(TankRulesTest, AClockFarForwardTakesNoMoreThanThereIs) {
  data::SaveData save = Tank(240);
  int live = 4;
  const DateTime farAway = DateTime(9000, 1, 1, 0, 0, 0, DateTimeKind::Utc);
  // Some twenty million three-hour periods pass here, yet there are only four deaths.
  EXPECT_EQ(Tick(save, farAway, live), 4);
  EXPECT_EQ(save.nowOxygen, 0);
  EXPECT_EQ(Read(save.lastendtimedate), farAway);
  Tick(save, DateTime::MaxValue(), live);  // arithmetic stops at the calendar's end
  EXPECT_EQ(save.nowOxygen, 0);
}

TEST_F(TankRulesTest, ATimeZoneChangeMovesNothing) {
  data::SaveData save = Tank(50);  // written in UTC+8
  // The save says 20:00 local while the same moment now reads 07:00, so comparing bare local times
  // would look like a clock set back 13 hours.
  SetZone(-5);
  int live = 1;
  Tick(save, At(0.05), live);
  EXPECT_EQ(save.nowOxygen, 50);
  // Only 3.6 minutes after the last tick, but 6.6 after the start: a tick that uses no unit must
  // keep the time already run.
  Tick(save, At(0.11), live);
  EXPECT_EQ(save.nowOxygen, 49);
}

TEST_F(TankRulesTest, ASavedTimeThatDoesNotReadCountsFromNow) {
  data::SaveData save = Tank(30);
  // Five hours would have used 49 units, more than the 30 in the tank.
  save.lastchange = "yesterday";
  int live = 1;
  Tick(save, At(5), live);
  EXPECT_EQ(save.nowOxygen, 30);
  EXPECT_EQ(Read(save.lastchange), At(5));
}

TEST_F(TankRulesTest, BoughtOxygenAddsTenUpTo240) {
  const struct {
    int before, after;
  } cases[] = {{0, 10}, {100, 110}, {235, 240}, {240, 240}};
  for (const auto& c : cases) {
    data::SaveData save = Tank(c.before);
    AddOxygen(save, At(0));
    EXPECT_EQ(save.nowOxygen, c.after) << c.before;
  }
}

TEST_F(TankRulesTest, OxygenBoughtLongAfterItRanOutIsNotUsedUpByThatTime) {
  data::SaveData save = Tank(0);
  int live = 0;
  Tick(save, At(0.2), live, false);  // out since the start
  // Counted from the start, this week would use 1,680 units and swallow the ten just bought.
  AddOxygen(save, At(24 * 7));
  Tick(save, At(24 * 7 + 0.01), live, false);
  EXPECT_FALSE(save.lasttimeend);
  EXPECT_EQ(save.nowOxygen, 10);
  Tick(save, At(24 * 7 + 1.01), live, false);
  EXPECT_EQ(save.nowOxygen, 0) << "ten units last an hour from the purchase";
}

TEST_F(TankRulesTest, TheMetersFillFromEmptyToFullIn400Seconds) {
  data::SaveData save;
  // A new save starts with full meters, so they are emptied first.
  save.oxygen_frequency = save.food1_frequency = save.food2_frequency = 0;
  const int ticks = static_cast<int>(400 / kTickSeconds);
  for (int i = 0; i < ticks - 1; ++i) RefillMeters(save);
  EXPECT_EQ(save.oxygen_frequency, kMeterFull - kMeterGain);
  RefillMeters(save);
  // One refill more than needed, to show that a meter stops at full.
  RefillMeters(save);
  EXPECT_EQ(save.food1_frequency, kMeterFull);
  EXPECT_EQ(MeterFill(save.food2_frequency), 1.0f);
}

TEST_F(TankRulesTest, AMeterBelowTwentyBuysNothing) {
  int meter = 400;
  EXPECT_TRUE(Spend(meter));
  EXPECT_EQ(meter, 380);
  meter = 19;
  EXPECT_FALSE(Spend(meter));
  EXPECT_EQ(meter, 19);
  // Exactly twenty is enough and leaves the meter empty.
  meter = 20;
  EXPECT_TRUE(Spend(meter));
  EXPECT_EQ(meter, 0);
}

}  // namespace
}  // namespace menus::tank
