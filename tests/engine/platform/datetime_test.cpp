/*
 * Checks a date type that counts ticks from the year 1 and carries a kind: UTC, local or
 * unspecified. Text is parsed into ticks and a kind, and the kind decides whether a "Z", an offset
 * or nothing is written back. Local times depend on the clock's offset, so tests that use them
 * hold a FixedClock for their whole length. Dates outside the range or with invalid parts do not
 * throw; they end at the nearest limit or give MinValue with a log line.
 */
#include "engine/platform/datetime.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

using namespace engine;
using namespace engine::platform;

namespace {

// A tick is a ten-millionth of a second, so an hour is 36,000,000,000 ticks. The clock takes its
// offset in ticks, not in hours.
constexpr int64_t kHour = 3600 * DateTime::kTicksPerSecond;

// A fixed clock at 2024-02-29 10:00:00 UTC, in a zone of UTC+8, for as long as it lives.
class FixedClock {
 public:
  // The lambda outlives this constructor, so it holds copies of the time and the offset rather
  // than references.
  explicit FixedClock(int64_t offsetHours = 8) {
    int64_t utc = DateTime(2024, 2, 29, 10, 0, 0, DateTimeKind::Utc).Ticks();
    SetClock([utc, offsetHours] { return ClockReading{utc, offsetHours * kHour}; });
  }
  // The clock is shared by the whole process. Left in place, it would reach later tests, such as
  // the last one here, which expects the real time.
  ~FixedClock() { SetClock(nullptr); }
};

}  // namespace

TEST(DateTime, PlainDateWritesWithoutFractionOrZone) {
  EXPECT_EQ(DateTime(2020, 1, 1).ToIso8601(), "2020-01-01T00:00:00");
  EXPECT_EQ(DateTime::MinValue().ToIso8601(), "0001-01-01T00:00:00");
  EXPECT_EQ(DateTime::MaxValue().ToIso8601(), "9999-12-31T23:59:59.9999999");
  // A fraction is written with all seven digits, trailing zeros included; a time on a whole second
  // has none.
  EXPECT_EQ(DateTime(2020, 1, 1, 10, 20, 30).AddSeconds(0.1).ToIso8601(), "2020-01-01T10:20:30.1000000");
}

TEST(DateTime, TextRoundTripsInEveryKind) {
  // Needed for the text with +08:00: it becomes a local time and is written with the clock's
  // offset, so it returns unchanged only in a zone of UTC+8.
  FixedClock clock;
  for (std::string_view text :
       {"2020-01-01T00:00:00", "2020-01-01T10:20:30.1234567", "2021-06-30T23:59:59.0000001Z",
        "2024-02-29T12:00:00.5000000+08:00", "0001-01-01T00:00:00"}) {
    auto parsed = DateTime::ParseIso8601(text);
    ASSERT_TRUE(parsed.Ok()) << text << ": " << parsed.Message();
    EXPECT_EQ(parsed->ToIso8601(), text);
  }
}

TEST(DateTime, OffsetTextBecomesTheSameInstantInLocalTime) {
  FixedClock clock(8);
  // 10:20:30 at -05:00 is 15:20:30 UTC, and eight hours later on the local clock, 23:20:30.
  auto parsed = DateTime::ParseIso8601("2020-01-01T10:20:30.1234567-05:00");
  ASSERT_TRUE(parsed.Ok()) << parsed.Message();
  EXPECT_EQ(parsed->Kind(), DateTimeKind::Local);
  EXPECT_EQ(parsed->ToIso8601(), "2020-01-01T23:20:30.1234567+08:00");
  EXPECT_EQ(parsed->ToUniversalTime().ToIso8601(), "2020-01-01T15:20:30.1234567Z");
  EXPECT_EQ(DateTime::ParseIso8601("2020-01-01T00:00:00Z")->Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime::ParseIso8601("2020-01-01T00:00:00")->Kind(), DateTimeKind::Unspecified);
}

TEST(DateTime, ReadsFractionsOfOneToSevenDigits) {
  // The digits are a decimal fraction, not a count of ticks: ".12" is 0.12 s, or 1,200,000 ticks,
  // while ".0000001" is a single tick.
  struct Case {
    std::string_view text;
    int64_t fractionTicks;
  } cases[] = {{"2020-01-01T00:00:00.5", 5'000'000},
               {"2020-01-01T00:00:00.12", 1'200'000},
               {"2020-01-01T00:00:00.123", 1'230'000},
               {"2020-01-01T00:00:00.0000001", 1},
               {"2020-01-01T00:00:00.9999999Z", 9'999'999}};
  int64_t base = DateTime(2020, 1, 1).Ticks();
  for (const Case& c : cases) {
    auto parsed = DateTime::ParseIso8601(c.text);
    ASSERT_TRUE(parsed.Ok()) << c.text;
    EXPECT_EQ(parsed->Ticks() - base, c.fractionTicks) << c.text;
  }
}

TEST(DateTime, RejectsMalformedText) {
  // The last text is well formed, but one hour east of UTC at the very first moment means an
  // instant before the range begins.
  for (std::string_view bad :
       {"", "2020-01-01", "2020-1-01T00:00:00", "2020-01-01 00:00:00", "2020-13-01T00:00:00",
        "2021-02-29T00:00:00", "2020-01-01T24:00:00", "2020-01-01T00:00:00.", "2020-01-01T00:00:00.12345678",
        "2020-01-01T00:00:00+8", "2020-01-01T00:00:00+15:00", "2020-01-01T00:00:00Zjunk",
        "0001-01-01T00:00:00+01:00"}) {
    EXPECT_FALSE(DateTime::ParseIso8601(bad).Ok()) << bad;
  }
}

TEST(DateTime, DayOfYearCountsTheLeapDay) {
  // March 1 is day 31 + 28 + 1 = 60, or 61 in a leap year. 1900 and 2000 test the century rule:
  // only the one divisible by 400 has a February 29.
  struct Case {
    int year, month, day, dayOfYear;
  } cases[] = {{2020, 1, 1, 1},  {2020, 2, 29, 60},   {2020, 3, 1, 61}, {2020, 12, 31, 366},
               {2021, 3, 1, 60}, {2021, 12, 31, 365}, {1900, 3, 1, 60}, {2000, 3, 1, 61},
               {1, 1, 1, 1},     {9999, 12, 31, 365}};
  for (const Case& c : cases) {
    DateTime date(c.year, c.month, c.day);
    EXPECT_EQ(date.DayOfYear(), c.dayOfYear) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(date.Year(), c.year);
    EXPECT_EQ(date.Month(), c.month);
    EXPECT_EQ(date.Day(), c.day);
  }
  EXPECT_EQ(DateTime(2020, 12, 31, 23, 0, 0).AddHours(1).DayOfYear(), 1);
}

TEST(DateTime, ArithmeticAndDifferences) {
  DateTime start(2020, 2, 28, 23, 50, 0);
  DateTime later = start.AddMinutes(20);
  EXPECT_EQ(later.ToIso8601(), "2020-02-29T00:10:00");
  EXPECT_DOUBLE_EQ((later - start).TotalMinutes(), 20);
  EXPECT_DOUBLE_EQ((later - start).TotalSeconds(), 1200);
  // Differences keep their sign: minus 20 minutes is minus a third of an hour.
  EXPECT_DOUBLE_EQ((start - later).TotalHours(), -1.0 / 3);
  EXPECT_EQ(start.AddDays(2).ToIso8601(), "2020-03-01T23:50:00");
  EXPECT_EQ(start.AddHours(-24).AddSeconds(30).ToIso8601(), "2020-02-27T23:50:30");
  EXPECT_LT(start, later);
  EXPECT_EQ(later.Date().ToIso8601(), "2020-02-29T00:00:00");
}

TEST(DateTime, ArithmeticStopsAtTheEndsOfTheRange) {
  EXPECT_EQ(DateTime::MinValue().AddMinutes(-1), DateTime::MinValue());
  EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
  // 1e30 days is far more ticks than 64 bits can hold, so the sum has to be limited before it
  // becomes an integer, or it could wrap round.
  EXPECT_EQ(DateTime::MinValue().AddDays(1e30), DateTime::MaxValue());
}

TEST(DateTime, InvalidPartsAreLoggedAndGiveMinValue) {
  log::Capture capture;
  EXPECT_EQ(DateTime(2021, 2, 29), DateTime::MinValue());
  EXPECT_TRUE(capture.Contains("datetime: invalid date (2021-2-29 0:0:0)"));
}

TEST(DateTime, ClockGivesLocalAndUtcNow) {
  FixedClock clock(8);
  EXPECT_EQ(DateTime::UtcNow().ToIso8601(), "2024-02-29T10:00:00Z");
  EXPECT_EQ(DateTime::Now().ToIso8601(), "2024-02-29T18:00:00+08:00");
  EXPECT_EQ(DateTime::Now().Hour(), 18);
  // The two differ in kind and in local hour, 18 against 10, and are equal only once the offset is
  // taken off.
  EXPECT_EQ(DateTime::Now().ToUniversalTime(), DateTime::UtcNow());
  EXPECT_EQ(DateTime::UnixSecondsNow(), 1709200800);
  EXPECT_EQ(DateTime::Now().ToUnixSeconds(), 1709200800) << "a local time is the same instant";
}

TEST(DateTime, UnixSecondsRoundTrip) {
  EXPECT_EQ(DateTime::FromUnixSeconds(0).ToIso8601(), "1970-01-01T00:00:00Z");
  EXPECT_EQ(DateTime::FromUnixSeconds(1709200800).ToIso8601(), "2024-02-29T10:00:00Z");
  EXPECT_EQ(DateTime::FromUnixSeconds(-1).ToUnixSeconds(), -1);
  // Half a second before 1970 is -0.5 s, which rounds down to -1; plain integer division would
  // give 0.
  EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, DateTimeKind::Utc).AddSeconds(0.5).ToUnixSeconds(), -1);
}

TEST(DateTime, SystemClockIsNearTheRealTime) {
  int64_t now = DateTime::UnixSecondsNow();
  // A lower bound in November 2023, enough to notice a clock that still stands at zero or counts
  // in another unit. The comparison below allows two seconds because the clock is read twice.
  EXPECT_GT(now, 1'700'000'000);
  EXPECT_NEAR(static_cast<double>(DateTime::Now().ToUnixSeconds()), static_cast<double>(now), 2.0);
}
