/*
 * Parses an equation text into a slope, an intercept and an interval, and prints them back. The
 * constructor strips the spaces, splits the text at its first bracket and picks a reader by which
 * of the letters x and y occur; the reader fills its fields and ends in SetFlags. The helpers pass
 * views into the constructor's local string, so none may be kept after it returns. They also carry
 * the whole text along, just for Fail to quote.
 */
#include "hunt/geometry/line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace hunt {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The defaults describe a missing interval: unbounded and open at both ends.
struct Interval {
  float lower = -kInfinity;
  float upper = kInfinity;
  bool lowerClosed = false;
  bool upperClosed = false;
};

[[noreturn]] void Fail(std::string_view what, std::string_view text) {
  throw std::invalid_argument("Line: " + std::string(what) + " (" + std::string(text) + ")");
}

// Plain decimals only: the number format the game writes. from_chars alone would also take
// "inf", "nan" and hexadecimal forms.
bool IsPlainDecimal(std::string_view s) {
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  bool digit = false, point = false;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // At least one digit is required, so "", "-" and "." are refused while "5." and ".5" pass.
  return digit;
}

float ParseNumber(std::string_view s, std::string_view text) {
  if (!IsPlainDecimal(s)) Fail("malformed number '" + std::string(s) + "'", text);
  float value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
  // Forty digits starting with a 1 pass the character check but exceed the largest float, which
  // ends up here.
  if (ec != std::errc() || end != s.data() + s.size())
    Fail("number out of range '" + std::string(s) + "'", text);
  return value;
}

// `s` is empty (unbounded) or starts at the opening bracket.
Interval ParseInterval(std::string_view s, std::string_view text) {
  Interval interval;
  if (s.empty()) return interval;
  size_t comma = s.find(',');
  size_t close = s.find_first_of(")]");
  // In "(1),2" the bracket at 2 precedes the comma at 3; without the last test, close - comma - 1
  // would wrap round as an unsigned number.
  if (comma == std::string_view::npos || close == std::string_view::npos || close < comma) {
    Fail("malformed interval", text);
  }
  if (close + 1 != s.size()) Fail("text after the interval", text);
  interval.lowerClosed = s.front() == '[';
  interval.upperClosed = s[close] == ']';
  // For "(1,*)" the comma is at 2 and the bracket at 4, so the ends are "1" and "*".
  std::string_view lower = s.substr(1, comma - 1);
  std::string_view upper = s.substr(comma + 1, close - comma - 1);
  // Only an open end may be infinite; a closed "[-*" fails as a number.
  if (!(lower == "-*" && !interval.lowerClosed)) interval.lower = ParseNumber(lower, text);
  // A skipped parse leaves the infinite default in place.
  if (!(upper == "*" && !interval.upperClosed)) interval.upper = ParseNumber(upper, text);
  return interval;
}

// The text after the first "=" of the equation.
std::string_view RightSide(std::string_view equation, std::string_view text) {
  size_t equals = equation.find('=');
  if (equals == std::string_view::npos) Fail("missing '='", text);
  return equation.substr(equals + 1);
}

// The shortest digits that read back as the same float, never in exponent form, so that a
// logged line can be pasted back into Line.
std::string FormatNumber(float value) {
  char buffer[64];  // the largest float takes 40 characters in fixed form
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, end);
}

std::string FormatInterval(float lower, bool lowerClosed, float upper, bool upperClosed) {
  std::string text = lowerClosed ? "[" : "(";
  text += std::isinf(lower) ? "-*" : FormatNumber(lower);
  // The spaces here are harmless on reading back, since the constructor drops them.
  text += " , ";
  text += std::isinf(upper) ? "*" : FormatNumber(upper);
  text += upperClosed ? "]" : ")";
  return text;
}

}  // namespace

Line::Line(std::string_view equationstr) {
  std::string text(equationstr);
  // The spaces go before any view is taken, because erasing shifts the characters the views would
  // point at.
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  size_t bracket = text.find_first_of("([");
  std::string_view whole = text;
  std::string_view equation = whole.substr(0, bracket);
  // substr would throw for a start of npos, so a text without a bracket gets an empty interval
  // explicitly.
  std::string_view interval = bracket == std::string_view::npos ? std::string_view() : whole.substr(bracket);
  bool hasX = text.find('x') != std::string::npos;
  bool hasY = text.find('y') != std::string::npos;
  // At most one of the three readers runs. With neither letter present none does, and the field
  // defaults stand.
  if (hasY && !hasX) ReadHorizontal(equation, interval, text);
  if (hasX && !hasY) ReadVertical(equation, interval, text);
  if (hasX && hasY) ReadSloped(equation, interval, text);
}

void Line::ReadHorizontal(std::string_view equation, std::string_view interval, std::string_view text) {
  b_ = ParseNumber(RightSide(equation, text), text);
  Interval ends = ParseInterval(interval, text);
  x1_ = ends.lower;
  x2_ = ends.upper;
  x1equal_ = ends.lowerClosed;
  x2equal_ = ends.upperClosed;
  SetFlags(x1_, x2_);
}

void Line::ReadVertical(std::string_view equation, std::string_view interval, std::string_view text) {
  isVertical_ = true;
  // An infinite slope compares equal to another one, which lets MyTools::LineJoin treat two
  // vertical lines as parallel.
  k_ = kInfinity;
  b_ = ParseNumber(RightSide(equation, text), text);
  Interval ends = ParseInterval(interval, text);
  y1_ = ends.lower;
  y2_ = ends.upper;
  y1equal_ = ends.lowerClosed;
  y2equal_ = ends.upperClosed;
  SetFlags(y1_, y2_);
}

void Line::ReadSloped(std::string_view equation, std::string_view interval, std::string_view text) {
  std::string_view right = RightSide(equation, text);
  size_t x = right.find('x');
  // The bounds test comes before right[x + 1] is read. In "0.5x+-2" the x is at 2 + 1 = 3, leaving
  // "0.5" as slope and "-2" as intercept; "x+1" gets past this check but fails on its empty slope,
  // so a slope of one must be written "1x".
  if (x == std::string_view::npos || x + 1 >= right.size() || right[x + 1] != '+') {
    Fail("expected y=kx+c", text);
  }
  k_ = ParseNumber(right.substr(0, x), text);
  b_ = ParseNumber(right.substr(x + 2), text);
  Interval ends = ParseInterval(interval, text);
  x1_ = ends.lower;
  x2_ = ends.upper;
  x1equal_ = ends.lowerClosed;
  x2equal_ = ends.upperClosed;
  SetFlags(x1_, x2_);
}

// "(1,*)" has one infinite end and is a ray; "[0,4]" has none, so both flags stay false, which
// marks a segment.
void Line::SetFlags(float lower, float upper) {
  int infiniteEnds = (std::isinf(lower) ? 1 : 0) + (std::isinf(upper) ? 1 : 0);
  stright_line_ = infiniteEnds == 2;
  ray_ = infiniteEnds == 1;
}

std::string Line::ToString() const {
  if (isVertical_) return "x=" + FormatNumber(b_) + "   " + FormatInterval(y1_, y1equal_, y2_, y2equal_);
  std::string equation =
      k_ == 0 ? "y=" + FormatNumber(b_) : "y=" + FormatNumber(k_) + "x+" + FormatNumber(b_);
  return equation + "   " + FormatInterval(x1_, x1equal_, x2_, x2equal_);
}

}  // namespace hunt
