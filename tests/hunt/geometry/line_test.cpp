/*
 * Checks how Line turns equation text into slope, offset and interval, and how it writes them
 * back. One table of texts and expected fields serves both the reading test and the round trip, in
 * which the output of ToString is parsed again and must give the same fields. Malformed text must
 * throw std::invalid_argument. A new form of text therefore belongs in the table, where both
 * directions are covered at once.
 */
#include "hunt/geometry/line.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using hunt::Line;

namespace {

// Stands for an end written as "*", and for the slope k of a vertical line.
constexpr float kInf = std::numeric_limits<float>::infinity();

// A vertical line keeps its interval in y1 and y2, leaves the x fields at 0, has an infinite k and
// stores its x position in b; other lines keep the interval in x and leave the y fields at 0. With
// both ends infinite straight is set, with one infinite ray is set, and a segment sets neither.
struct Expected {
  bool straight, ray, vertical;
  float x1, x2;
  bool x1equal, x2equal;
  float y1, y2;
  bool y1equal, y2equal;
  float k, b;
};

// Fields are compared exactly, because infinities must match and the round trip may not lose a
// bit. The trace adds the text to each failure, which would otherwise not tell which table row it
// came from.
void ExpectLine(const Line& line, const Expected& e, const std::string& text) {
  SCOPED_TRACE(text);
  EXPECT_EQ(line.stright_line(), e.straight);
  EXPECT_EQ(line.ray(), e.ray);
  EXPECT_EQ(line.isVertical(), e.vertical);
  EXPECT_EQ(line.x1(), e.x1);
  EXPECT_EQ(line.x2(), e.x2);
  EXPECT_EQ(line.x1equal(), e.x1equal);
  EXPECT_EQ(line.x2equal(), e.x2equal);
  EXPECT_EQ(line.y1(), e.y1);
  EXPECT_EQ(line.y2(), e.y2);
  EXPECT_EQ(line.y1equal(), e.y1equal);
  EXPECT_EQ(line.y2equal(), e.y2equal);
  EXPECT_EQ(line.k(), e.k);
  EXPECT_EQ(line.b(), e.b);
}

struct ParseCase {
  const char* text;
  Expected expected;
};

// For example, "x=-3.5(-*,7]" is vertical with b = -3.5, y1 = -infinity and y2 = 7, and only
// y2equal is true because only the right bracket is square. Spaces are ignored, and "y=0x+7" reads
// the same as "y=7" would.
const ParseCase kParseCases[] = {
    // straight ray vert  x1     x2    x1eq   x2eq   y1     y2    y1eq   y2eq   k     b
    {"y=0.5x+-2(1,*)", {false, true, false, 1, kInf, false, false, 0, 0, false, false, 0.5f, -2}},
    {"x=3[0,4]", {false, false, true, 0, 0, false, false, 0, 4, true, true, kInf, 3}},
    {"y=2", {true, false, false, -kInf, kInf, false, false, 0, 0, false, false, 0, 2}},
    {"y = 1x + 0 ( 0 , 2 )", {false, false, false, 0, 2, false, false, 0, 0, false, false, 1, 0}},
    {"y=-1x+2[0,2)", {false, false, false, 0, 2, true, false, 0, 0, false, false, -1, 2}},
    {"y=-1x+2(0,2]", {false, false, false, 0, 2, false, true, 0, 0, false, false, -1, 2}},
    {"x=-3.5(-*,7]", {false, true, true, 0, 0, false, false, -kInf, 7, false, true, kInf, -3.5f}},
    {"x=5(0,*)", {false, true, true, 0, 0, false, false, 0, kInf, false, false, kInf, 5}},
    {"x=5", {true, false, true, 0, 0, false, false, -kInf, kInf, false, false, kInf, 5}},
    {"y=2(-*,*)", {true, false, false, -kInf, kInf, false, false, 0, 0, false, false, 0, 2}},
    {"y=2[-1.5,3]", {false, false, false, -1.5f, 3, true, true, 0, 0, false, false, 0, 2}},
    {"y=0x+7", {true, false, false, -kInf, kInf, false, false, 0, 0, false, false, 0, 7}},
    {"y=-0.250000x+-1.500000(-2.000000,3.000000)",
     {false, false, false, -2, 3, false, false, 0, 0, false, false, -0.25f, -1.5f}},
    {"y=1.5x+2(-*,4]", {false, true, false, -kInf, 4, false, true, 0, 0, false, false, 1.5f, 2}},
    // Neither x nor y: nothing is set.
    {"z=3", {false, false, false, 0, 0, false, false, 0, 0, false, false, 0, 0}},
    {"", {false, false, false, 0, 0, false, false, 0, 0, false, false, 0, 0}},
};

}  // namespace

TEST(Line, ReadsEveryFormOfEquationText) {
  for (const ParseCase& c : kParseCases) ExpectLine(Line(c.text), c.expected, c.text);
}

// The format is strict: a negative offset needs "+-", the slope needs its number, "-*" may only be
// the lower end and "*" only the upper, and an infinite end cannot have a square bracket.
// Exponents, hex, inf and nan are refused, and so is a number beyond the float range of about
// 3.4e38.
TEST(Line, RejectsMalformedTextsWithTheTextInTheMessage) {
  const char* malformed[] = {
      "y=abc",
      "y=1x-2",
      "y=x+2",
      "y=1x",
      "y=2(1,3",
      "y=2(1;3)",
      "y=2[-*,3)",
      "y=2(1,*]",
      "y=2(*,3)",
      "y=2(1,-*)",
      "y=2(1,3)x",
      "x=1e5",
      "y=inf",
      "y=nan",
      "x=",
      "y2",
      "y=+2",
      "y=--2",
      "y=1.2.3",
      "x=0x10",
      "y=1x+2(,3)",
      "y=2)1,3(",
      "x=99999999999999999999999999999999999999999",
  };
  for (const char* text : malformed) {
    try {
      Line line(text);
      // Reached only when the constructor did not throw; ToString then shows how the text was
      // misread.
      ADD_FAILURE() << "accepted: " << text << " as " << line.ToString();
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find(std::string("(") + text), std::string::npos) << error.what();
      // Searching backwards from position 0 can only match at the very start, so this is a test
      // for the prefix.
      EXPECT_EQ(std::string(error.what()).rfind("Line: ", 0), 0u) << error.what();
    }
  }
}

// A zero slope is left out, so "y=0x+5" is written "y=5". Small values such as 0.000001 are
// written without an exponent, which the parser would reject.
TEST(Line, WritesItsEquationAndIntervalForLogs) {
  struct Case {
    const char* text;
    const char* written;
  } cases[] = {
      {"y=0.5x+-2(1,*)", "y=0.5x+-2   (1 , *)"},
      {"x=3[0,4]", "x=3   [0 , 4]"},
      {"y=2", "y=2   (-* , *)"},
      {"y=0x+5[1,2)", "y=5   [1 , 2)"},
      {"x=-3.5(-*,7]", "x=-3.5   (-* , 7]"},
      {"y=-1x+2(0,2]", "y=-1x+2   (0 , 2]"},
      {"y=0.1x+0.3(0.2,*)", "y=0.1x+0.3   (0.2 , *)"},
      {"y=0.000001", "y=0.000001   (-* , *)"},
      {"z=3", "y=0   (0 , 0)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Line(c.text).ToString(), c.written) << c.text;
}

TEST(Line, ReadsBackWhatItWrites) {
  for (const ParseCase& c : kParseCases) {
    Line line(c.text);
    ExpectLine(Line(line.ToString()), c.expected, line.ToString());
  }
  // These numbers have more digits than a float holds, or are very large or small. The text must
  // carry enough digits, without an exponent, to give exactly the same float when read again.
  Line awkward("y=0.1234567x+-98765.43(-0.000001,123456789012345678901234567890]");
  Line back(awkward.ToString());
  EXPECT_EQ(back.k(), awkward.k());
  EXPECT_EQ(back.b(), awkward.b());
  EXPECT_EQ(back.x1(), awkward.x1());
  EXPECT_EQ(back.x2(), awkward.x2());
  EXPECT_EQ(back.x2equal(), true);
}
