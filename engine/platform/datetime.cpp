/*
 * Keeps a date as a count of 100-nanosecond ticks from 0001-01-01 together with a kind, and
 * derives calendar parts, text and Unix time from that count. Calendar dates pass through day
 * numbers relative to 1970, in both directions. The current time and the zone offset come from the
 * system or from a clock set with SetClock(), which is shared by all threads behind a mutex.
 * Arithmetic is clamped to the supported range, while parsing reports text outside it as an error.
 */
#include "engine/platform/datetime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>

#include "engine/core/log.h"

namespace engine::platform {

namespace {

constexpr int64_t kTicksPerMinute = 60 * DateTime::kTicksPerSecond;
constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr int64_t kDaysBeforeUnixEpoch = DateTime::kUnixEpochTicks / DateTime::kTicksPerDay;

struct CivilDate {
  int64_t year;
  int month;
  int day;
};

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr int64_t DaysFromCivil(int64_t y, int m, int d) {
  // The year is counted from March, which puts the leap day at its very end; January and February
  // therefore belong to the year before.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first to land in the right
  // 400-year era.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day within the March-based year: 1 March gives 0 and 1 January gives (153 * 10 + 2) / 5 = 306.
  const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01, so that
  // 1970-01-01 gives 0.
  return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil(), with the same eras and the same March-based year.
constexpr CivilDate CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. On the last day of an era, 146096 - 100 + 4 -
  // 1 = 145999 gives year 399, where a plain division would give 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March here: day 306 gives 10, which becomes January below, and the year then
  // goes up by one.
  const int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (month <= 2), month, day};
}

// Ties the tick constant to the calendar arithmetic at compile time: both must put 719162 days
// between 0001-01-01 and 1970-01-01.
static_assert(DaysFromCivil(1, 1, 1) == -kDaysBeforeUnixEpoch);

bool IsLeapYear(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int64_t year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must already be 1 to 12, as it indexes the table; ValidParts() checks it before
  // calling.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool ValidParts(int year, int month, int day, int hour, int minute, int second) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
  if (day < 1 || day > DaysInMonth(year, month)) return false;
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

int64_t TicksOf(int year, int month, int day, int hour, int minute, int second) {
  // Moves the day number from 1970 to 0001-01-01, which becomes day 0 and so tick 0.
  int64_t days = DaysFromCivil(year, month, day) + kDaysBeforeUnixEpoch;
  return days * DateTime::kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute +
         second * DateTime::kTicksPerSecond;
}

int64_t Clamp(int64_t ticks) {
  return ticks < 0 ? 0 : (ticks > DateTime::kMaxTicks ? DateTime::kMaxTicks : ticks);
}

// Rounds down where C++ rounds toward zero: FloorDiv(-1, 10) is -1, not 0. Moments before 1970
// need this to fall in the right second.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// --- the clock -------------------------------------------------------------------------------

std::mutex clockMutex;
// Null means the system clock. Guarded by clockMutex.
std::shared_ptr<const Clock> replacedClock;

std::shared_ptr<const Clock> CurrentClock() {
  // The lock covers just the copying of the pointer. The caller runs the clock outside it, and its
  // copy keeps the clock alive if SetClock() replaces it meanwhile.
  std::lock_guard lock(clockMutex);
  return replacedClock;
}

int64_t SystemOffsetTicksAt(int64_t utcTicks) {
  std::time_t seconds =
      static_cast<std::time_t>(FloorDiv(utcTicks - DateTime::kUnixEpochTicks, DateTime::kTicksPerSecond));
  std::tm local{};
  // Without a usable local time the offset is taken as zero, as if the zone were UTC.
  if (!::localtime_r(&seconds, &local)) return 0;
  return static_cast<int64_t>(local.tm_gmtoff) * DateTime::kTicksPerSecond;
}

ClockReading Read() {
  if (auto clock = CurrentClock()) return (*clock)();
  auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  // Nanoseconds divided by 100 are ticks.
  int64_t utc = DateTime::kUnixEpochTicks +
                std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
  return {utc, SystemOffsetTicksAt(utc)};
}

int64_t OffsetTicksAtUtc(int64_t utcTicks) {
  // A replaced clock gives its current offset whatever moment is asked about.
  if (auto clock = CurrentClock()) return (*clock)().localOffsetTicks;
  return SystemOffsetTicksAt(utcTicks);
}

// The offset in force at a local time (near a zone change, the one of the moment just before).
int64_t OffsetTicksAtLocal(int64_t localTicks) {
  // The offset depends on the UTC moment, which is not known yet. The inner call treats the local
  // time as UTC for a first guess, and the outer one looks again at the corrected moment: 12:00 at
  // +08:00 is looked up at 04:00 UTC.
  return OffsetTicksAtUtc(localTicks - OffsetTicksAtUtc(localTicks));
}

// --- text ------------------------------------------------------------------------------------

class TextReader {
 public:
  explicit TextReader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ == text_.size(); }
  bool Peek(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
  bool Take(char c) {
    if (!Peek(c)) return false;
    ++pos_;
    return true;
  }
  // Exactly `count` digits.
  bool Number(int count, int& out) {
    // On failure the position has already moved and out holds a partial number, so the caller has
    // to give up on the text.
    out = 0;
    for (int i = 0; i < count; ++i, ++pos_) {
      if (pos_ >= text_.size() || text_[pos_] < '0' || text_[pos_] > '9') return false;
      out = out * 10 + (text_[pos_] - '0');
    }
    return true;
  }
  // 1 to 7 digits after the point, as ticks.
  bool Fraction(int64_t& ticks) {
    int digits = 0;
    ticks = 0;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      // An eighth digit is refused rather than rounded, since a tick is the seventh decimal place.
      if (++digits > 7) return false;
      ticks = ticks * 10 + (text_[pos_++] - '0');
    }
    // Scales short fractions up to ticks: ".5" reads as 5 and is multiplied by ten six times,
    // giving 5,000,000, half a second.
    for (int i = digits; i < 7; ++i) ticks *= 10;
    return digits > 0;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

Error BadText(std::string_view text, std::string_view what) {
  return Error{std::string(what) + " (" + std::string(text.substr(0, 64)) + ")"};
}

std::string OffsetText(int64_t offsetTicks) {
  // Works on the absolute value so that the sign is written once: minus 330 minutes becomes
  // "-05:30".
  int64_t minutes = (offsetTicks < 0 ? -offsetTicks : offsetTicks) / kTicksPerMinute;
  char text[16];
  std::snprintf(text, sizeof text, "%c%02d:%02d", offsetTicks < 0 ? '-' : '+', static_cast<int>(minutes / 60),
                static_cast<int>(minutes % 60));
  return text;
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
  double ticks = seconds * DateTime::kTicksPerSecond;
  if (std::isnan(ticks)) return TimeSpan();
  // Beyond these no date can be reached anyway; llround would be undefined.
  if (ticks <= -9.2e18) return TimeSpan(INT64_MIN);
  if (ticks >= 9.2e18) return TimeSpan(INT64_MAX);
  return TimeSpan(std::llround(ticks));
}

double TimeSpan::TotalSeconds() const { return static_cast<double>(ticks_) / DateTime::kTicksPerSecond; }

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : kind_(kind) {
  // Invalid parts are logged and not thrown; ticks_ then keeps its initial value, with the kind
  // already set.
  if (!ValidParts(year, month, day, hour, minute, second)) {
    char text[64];
    std::snprintf(text, sizeof text, "%d-%d-%d %d:%d:%d", year, month, day, hour, minute, second);
    log::Error(std::string("datetime: invalid date (") + text + ")");
    return;
  }
  ticks_ = TicksOf(year, month, day, hour, minute, second);
}

DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind) { return DateTime(Clamp(ticks), kind); }

DateTime DateTime::Now() {
  ClockReading now = Read();
  // Both numbers come from one reading, so time and offset belong to the same moment.
  return FromTicks(now.utcTicks + now.localOffsetTicks, DateTimeKind::Local);
}

DateTime DateTime::UtcNow() { return FromTicks(Read().utcTicks, DateTimeKind::Utc); }

int64_t DateTime::ToUnixSeconds() const {
  // A date that is not UTC is converted first. Rounding down puts half a second before 1970 at -1.
  return FloorDiv(ToUniversalTime().ticks_ - kUnixEpochTicks, kTicksPerSecond);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
  constexpr int64_t kLimit = kMaxTicks / kTicksPerSecond;
  // Limited before the multiplication below, which could overflow for extreme input; FromTicks()
  // then clamps the sum to the valid dates.
  if (seconds > kLimit) seconds = kLimit;
  if (seconds < -kLimit) seconds = -kLimit;
  return FromTicks(kUnixEpochTicks + seconds * kTicksPerSecond, DateTimeKind::Utc);
}

int64_t DateTime::UnixSecondsNow() { return UtcNow().ToUnixSeconds(); }

int DateTime::Year() const {
  return static_cast<int>(CivilFromDays(ticks_ / kTicksPerDay - kDaysBeforeUnixEpoch).year);
}
int DateTime::Month() const { return CivilFromDays(ticks_ / kTicksPerDay - kDaysBeforeUnixEpoch).month; }
int DateTime::Day() const { return CivilFromDays(ticks_ / kTicksPerDay - kDaysBeforeUnixEpoch).day; }

int DateTime::DayOfYear() const {
  int64_t days = ticks_ / kTicksPerDay - kDaysBeforeUnixEpoch;
  // Distance from 1 January of the same year, plus one, so that 1 January is day 1.
  return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}

int DateTime::Hour() const { return static_cast<int>(ticks_ % kTicksPerDay / kTicksPerHour); }
int DateTime::Minute() const { return static_cast<int>(ticks_ % kTicksPerHour / kTicksPerMinute); }
int DateTime::Second() const { return static_cast<int>(ticks_ % kTicksPerMinute / kTicksPerSecond); }
int DateTime::Millisecond() const { return static_cast<int>(ticks_ % kTicksPerSecond / 10'000); }

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_); }

DateTime DateTime::Add(TimeSpan span) const {
  int64_t sum = 0;
  // On overflow the result goes to the end of the range that the span points to.
  if (__builtin_add_overflow(ticks_, span.Ticks(), &sum)) sum = span.Ticks() < 0 ? 0 : kMaxTicks;
  return FromTicks(sum, kind_);
}

DateTime DateTime::operator-(TimeSpan span) const {
  // INT64_MIN has no positive counterpart, so the largest span stands in for its negation.
  return Add(TimeSpan(span.Ticks() == INT64_MIN ? INT64_MAX : -span.Ticks()));
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  // An Unspecified date is taken as local time here and shifted like one.
  return FromTicks(ticks_ - OffsetTicksAtLocal(ticks_), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  // Just the label changes; the clock reading stays, in keeping with ToUniversalTime() taking such
  // a date as local.
  if (kind_ == DateTimeKind::Unspecified) return DateTime(ticks_, DateTimeKind::Local);
  return FromTicks(ticks_ + OffsetTicksAtUtc(ticks_), DateTimeKind::Local);
}

std::string DateTime::ToIso8601() const {
  CivilDate date = CivilFromDays(ticks_ / kTicksPerDay - kDaysBeforeUnixEpoch);
  char text[48];
  int n = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", static_cast<int>(date.year),
                        date.month, date.day, Hour(), Minute(), Second());
  // Whole seconds get no fraction; otherwise all seven digits are written, so half a second reads
  // ".5000000".
  if (int64_t fraction = ticks_ % kTicksPerSecond; fraction != 0) {
    std::snprintf(text + n, sizeof text - n, ".%07d", static_cast<int>(fraction));
  }
  std::string out = text;
  if (kind_ == DateTimeKind::Utc) out += 'Z';
  // An Unspecified date gets no suffix, and ParseIso8601() reads such text back as Unspecified.
  if (kind_ == DateTimeKind::Local) out += OffsetText(OffsetTicksAtLocal(ticks_));
  return out;
}

Result<DateTime> DateTime::ParseIso8601(std::string_view text) {
  TextReader in(text);
  int year, month, day, hour, minute, second;
  // The widths are fixed, so "2020-1-1" is refused. The && chain stops at the first mismatch, and
  // the numbers are used only after all of it has succeeded.
  if (!(in.Number(4, year) && in.Take('-') && in.Number(2, month) && in.Take('-') && in.Number(2, day) &&
        in.Take('T') && in.Number(2, hour) && in.Take(':') && in.Number(2, minute) && in.Take(':') &&
        in.Number(2, second))) {
    return BadText(text, "not a date-time of the form 2020-01-01T00:00:00");
  }
  if (!ValidParts(year, month, day, hour, minute, second)) return BadText(text, "no such date or time");
  int64_t ticks = TicksOf(year, month, day, hour, minute, second);
  if (in.Take('.')) {
    int64_t fraction = 0;
    if (!in.Fraction(fraction)) return BadText(text, "fraction must have 1 to 7 digits");
    ticks += fraction;
  }
  if (in.AtEnd()) return DateTime(ticks, DateTimeKind::Unspecified);
  if (in.Take('Z')) {
    if (!in.AtEnd()) return BadText(text, "text after the zone");
    return DateTime(ticks, DateTimeKind::Utc);
  }
  // The sign is noted before Take() consumes it.
  bool negative = in.Peek('-');
  int offsetHours, offsetMinutes;
  if (!((in.Take('+') || in.Take('-')) && in.Number(2, offsetHours) && in.Take(':') &&
        in.Number(2, offsetMinutes) && in.AtEnd())) {
    return BadText(text, "zone must be Z or an offset like +08:00");
  }
  if (offsetHours > 14 || offsetMinutes > 59) return BadText(text, "offset out of range");
  int64_t offset = (offsetHours * kTicksPerHour + offsetMinutes * kTicksPerMinute) * (negative ? -1 : 1);
  // The text shows local time, so the offset is subtracted: 12:00+08:00 is 04:00 UTC.
  int64_t utc = ticks - offset;
  // A valid date can leave the range here: 0001-01-01T00:00:00+08:00 would lie before tick 0. It
  // is reported, as FromTicks() would clamp it silently.
  if (utc < 0 || utc > kMaxTicks) return BadText(text, "out of range");
  // The moment is kept but the text's own offset is not: 12:00+08:00 becomes 05:00 where local
  // time is UTC+1.
  return FromTicks(utc + OffsetTicksAtUtc(utc), DateTimeKind::Local);
}

void SetClock(Clock clock) {
  std::lock_guard lock(clockMutex);
  // An empty function brings the system clock back.
  replacedClock = clock ? std::make_shared<const Clock>(std::move(clock)) : nullptr;
}

}  // namespace engine::platform
