/*
 * Checks the text built from points and bearings, which is the input format of the Line parser. A
 * path becomes a segment between its two ends and a sector edge becomes a ray from the hunter,
 * both with open ends. The first tests compare the strings exactly; the last one parses them with
 * Line and intersects them with MyTools::LineJoin, so a change of format has to suit that parser
 * as well.
 */
#include "hunt/geometry/equation_text.h"

#include <gtest/gtest.h>

#include "hunt/geometry/line.h"
#include "hunt/geometry/my_tools.h"

using engine::Vector2;
using hunt::Line;
using hunt::LineJoinState;
using hunt::MyTools;
namespace text = hunt::equation_text;

TEST(EquationText, WritesNumbersWithSixDecimals) {
  EXPECT_EQ(text::Number(1), "1.000000");
  EXPECT_EQ(text::Number(-2), "-2.000000");
  EXPECT_EQ(text::Number(0.5f), "0.500000");
  EXPECT_EQ(text::Number(1234.25f), "1234.250000");
  // Anything under half of the sixth decimal is written as zero, so such a small slope or offset
  // is lost in the text.
  EXPECT_EQ(text::Number(0.0000004f), "0.000000");
}

// From (1,1) to (3,5) the slope is 4 / 2 = 2 and the offset 1 - 2 * 1 = -1, written "+-1" because
// Line refuses a bare minus there. Swapping the ends gives the same text, since the interval runs
// from the smaller to the larger value. A vertical path has no slope, so its interval holds y
// instead of x.
TEST(EquationText, WritesThePathAsASegmentOpenAtBothEnds) {
  struct Case {
    Vector2 from, to;
    const char* expected;
  } cases[] = {
      {{1, 1}, {3, 5}, "y=2.000000x+-1.000000(1.000000,3.000000)"},
      {{3, 5}, {1, 1}, "y=2.000000x+-1.000000(1.000000,3.000000)"},
      {{-4, 2}, {4, 2}, "y=0.000000x+2.000000(-4.000000,4.000000)"},
      {{2, 5}, {2, 1}, "x=2.000000(1.000000,5.000000)"},
      {{-1.5f, -3}, {-1.5f, 7}, "x=-1.500000(-3.000000,7.000000)"},
  };
  for (const Case& c : cases) EXPECT_EQ(text::PathSegment(c.from, c.to), c.expected) << c.expected;
}

// Bearings run clockwise from north. Bearings 45 and 225 share the line y = x + 1 through (1,2)
// and differ only in the open side: x above 1 or x below 1. At 0 and 180 the line is vertical and
// the interval starts at the hunter's y, 2.
TEST(EquationText, WritesTheSectorEdgeAsARayFromTheHunter) {
  struct Case {
    float bearing;
    const char* expected;
  } cases[] = {
      {0, "x=1.000000(2.000000,*)"},
      {180, "x=1.000000(-*,2.000000)"},
      {45, "y=1.000000x+1.000000(1.000000,*)"},
      {225, "y=1.000000x+1.000000(-*,1.000000)"},
      {90, "y=0.000000x+2.000000(1.000000,*)"},
      {135, "y=-1.000000x+3.000000(1.000000,*)"},
  };
  for (const Case& c : cases) EXPECT_EQ(text::BoundaryRay({1, 2}, c.bearing), c.expected) << c.bearing;
}

TEST(EquationText, BuiltLinesStopAPathThatLeavesTheSector) {
  struct Case {
    const char* what;
    Vector2 from, to;
    float edge;
    LineJoinState state;
    Vector2 point;
  } cases[] = {
      {"sloped path across the north-east edge", {2, 4}, {4, 2}, 45, LineJoinState::join, {3, 3}},
      {"vertical path across the north-east edge", {3, 1}, {3, 5}, 45, LineJoinState::join, {3, 3}},
      {"path across the north edge", {-1, 2}, {1, 2}, 0, LineJoinState::join, {0, 2}},
      {"path across the west edge", {-3, -1}, {-3, 1}, 270, LineJoinState::join, {-3, 0}},
      {"path that stops short of the edge", {2, 4}, {2.9f, 3.1f}, 45, LineJoinState::not_join, {3, 3}},
      {"path on the far side of the hunter", {-2, -4}, {-4, -2}, 45, LineJoinState::not_join, {-3, -3}},
  };
  for (const Case& c : cases) {
    Line path(text::PathSegment(c.from, c.to));
    Line edge(text::BoundaryRay({0, 0}, c.edge));
    Vector2 point, anyway;
    // The crossing of the endless lines is returned in anyway even for not_join: the path ending
    // at x = 2.9 still reports (3,3), which lies beyond its end.
    EXPECT_EQ(MyTools::LineJoin(path, edge, point, anyway), c.state) << c.what;
    EXPECT_NEAR(anyway.x, c.point.x, 1e-4f) << c.what;
    EXPECT_NEAR(anyway.y, c.point.y, 1e-4f) << c.what;
  }
}
