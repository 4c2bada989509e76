#pragma once
// Calendar dates and times of day: the values the save keeps (gift and aquarium times), the
// wall clock, and Unix seconds for the analytics posts.
//
// A DateTime is a count of 100-nanosecond ticks since 0001-01-01 00:00:00 in the proleptic
// Gregorian calendar, from MinValue (0001-01-01) to MaxValue (9999-12-31 23:59:59.9999999),
// with a kind: a plain value (a date written in code, a text without zone), a UTC time, or a
// local time. Comparisons and differences use the ticks alone, not the kind. Arithmetic that
// would leave the range stops at its end.
//
// Text form (ISO 8601, the save's form): "2020-01-01T00:00:00" for a plain value without
// fraction; a fraction is written with seven digits ("2020-01-01T10:20:30.1234567"); a UTC time
// ends in "Z", a local time in its offset ("+08:00"). Reading accepts 1 to 7 fraction digits
// and either zone form: "Z" gives a UTC time, an offset gives the same instant as a local time.
//
// The clock is replaceable so that tests can set the time and the local zone.

#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/result.h"

namespace engine::platform {

enum class DateTimeKind { Unspecified, Utc, Local };

// A signed length of time in ticks of 100 ns.
class TimeSpan {
 public:
  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60); }
  static TimeSpan FromHours(double hours) { return FromSeconds(hours * 3600); }
  static TimeSpan FromDays(double days) { return FromSeconds(days * 86400); }

  constexpr int64_t Ticks() const { return ticks_; }
  double TotalSeconds() const;
  double TotalMinutes() const { return TotalSeconds() / 60; }
  double TotalHours() const { return TotalSeconds() / 3600; }
  double TotalDays() const { return TotalSeconds() / 86400; }

  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  int64_t ticks_ = 0;
};

class DateTime {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
  static constexpr int64_t kMaxTicks = 3'652'059 * kTicksPerDay - 1;
  // 1970-01-01T00:00:00
  static constexpr int64_t kUnixEpochTicks = 719'162 * kTicksPerDay;

  // MinValue.
  constexpr DateTime() = default;
  // Parts out of range (month 13, 30 February, hour 24, ...) are misuse: logged, giving MinValue.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);
  // Ticks outside the range are clamped to it.
  static DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  static constexpr DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return FromTicks(kMaxTicks); }

  // From the clock: the local time (kind Local) and the UTC time (kind Utc).
  static DateTime Now();
  static DateTime UtcNow();

  // Whole seconds since 1970-01-01 UTC. Local and plain values are taken as local times.
  int64_t ToUnixSeconds() const;
  static DateTime FromUnixSeconds(int64_t seconds);  // kind Utc
  static int64_t UnixSecondsNow();

  int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;      // 1 ... 12
  int Day() const;        // 1 ... 31
  int DayOfYear() const;  // 1 ... 366
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  // Midnight of the same day, same kind.
  DateTime Date() const;

  DateTime Add(TimeSpan span) const;
  DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
  DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
  DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
  DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }

  // A plain value is taken as local, as when it came from a local clock reading.
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;

  TimeSpan operator-(const DateTime& earlier) const { return TimeSpan(ticks_ - earlier.ticks_); }
  DateTime operator+(TimeSpan span) const { return Add(span); }
  DateTime operator-(TimeSpan span) const;
  bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
  auto operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

  std::string ToIso8601() const;
  // An error names the text and what was wrong with it.
  static Result<DateTime> ParseIso8601(std::string_view text);

 private:
  constexpr DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}

  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// What a clock says: the current UTC time and the local zone's offset from UTC then.
struct ClockReading {
  int64_t utcTicks = 0;
  int64_t localOffsetTicks = 0;
};
using Clock = std::function<ClockReading()>;
// A replaced clock also supplies the offset for every local conversion. An empty one restores
// the system clock and zone. Thread-safe.
void SetClock(Clock clock);

}  // namespace engine::platform
