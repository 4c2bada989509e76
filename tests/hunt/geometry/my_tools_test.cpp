/*
 * Checks the plane geometry behind the animals' movement: where two bounded lines meet, distance
 * to and reflection in a line, the next wander point, and bearings. Lines are written as equation
 * text and parsed by Line, so the tables depend on that format. Headings are made by FromBearing
 * and read back with hunt::Bearing; both measure clockwise from north, +y, and must agree for the
 * wander tests to mean anything.
 */
#include "hunt/geometry/my_tools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/math/mathf.h"
#include "hunt/geometry/bearing.h"

using engine::Vector2;
using hunt::Dir;
using hunt::Line;
using hunt::LineJoinState;
using hunt::MyTools;

namespace {

// Sine gives x and cosine gives y, the reverse of the usual order, because the angle starts at +y
// and grows clockwise: 90 gives (1, 0).
Vector2 FromBearing(float degrees) {
  float r = degrees * engine::mathf::kDeg2Rad;
  return {std::sin(r), std::cos(r)};
}

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

}  // namespace

// The endless lines are crossed first: x = -x + 2 gives (1,1). The state then depends on whether
// that point lies in both intervals, with open ends excluded. Against a vertical line, x is tested
// in the sloped line's interval and y in the vertical one's, so y = x meets x = 5 at y = 5,
// outside (0,4). Lines that coincide are stack even when their intervals are apart, as with (0,1)
// and (5,6).
TEST(LineJoin, AnswersJoinNotJoinOrStackWithTheMeetingPoint) {
  struct Case {
    const char* a;
    const char* b;
    LineJoinState state;
    Vector2 point;  // also the anywaypoint
  } cases[] = {
      {"y=1x+0(0,2)", "y=-1x+2(0,2)", LineJoinState::join, {1, 1}},
      {"y=1x+0(0,1)", "y=-1x+2(0,2)", LineJoinState::not_join, {1, 1}},  // open end 1 excludes x = 1
      {"y=1x+0(0,1]", "y=-1x+2(0,2)", LineJoinState::join, {1, 1}},
      {"y=1x+0(0,1]", "y=-1x+2(1,2)", LineJoinState::not_join, {1, 1}},  // a smaller upper end decides
      // Equal lower ends: closed only if both are closed.
      {"y=1x+0(1,3)", "y=-1x+2[1,3)", LineJoinState::not_join, {1, 1}},
      {"y=1x+0[1,3)", "y=-1x+2[1,3)", LineJoinState::join, {1, 1}},
      {"y=0.5x+-2(1,*)", "y=-0.5x+2", LineJoinState::join, {4, 0}},
      {"y=0.5x+-2(5,*)", "y=-0.5x+2", LineJoinState::not_join, {4, 0}},
      {"y=2", "y=1x+0", LineJoinState::join, {2, 2}},
      {"y=1x+0(3,1)", "y=-1x+2", LineJoinState::not_join, {1, 1}},  // an empty interval meets nothing
      // Sloped against vertical, and the other way round.
      {"y=1x+0(0,10)", "x=5(0,*)", LineJoinState::join, {5, 5}},
      {"y=1x+0(0,10)", "x=5(0,4)", LineJoinState::not_join, {5, 5}},  // y = 5 outside (0, 4)
      {"x=5(0,*)", "y=1x+0(0,10)", LineJoinState::join, {5, 5}},
      {"x=5(0,4)", "y=1x+0(0,10)", LineJoinState::not_join, {5, 5}},
      {"x=5[0,5]", "y=1x+0(0,10)", LineJoinState::join, {5, 5}},
      {"x=5[0,5)", "y=1x+0(0,10)", LineJoinState::not_join, {5, 5}},
      {"y=1x+0(0,5)", "x=5", LineJoinState::not_join, {5, 5}},  // x = 5 outside a's (0, 5)
      {"y=2(0,10)", "x=3", LineJoinState::join, {3, 2}},
      {"y=2(0,3)", "x=3", LineJoinState::not_join, {3, 2}},
      {"x=3", "y=2[0,3]", LineJoinState::join, {3, 2}},
      // Equal slopes: no point at all.
      {"x=3", "x=3", LineJoinState::stack, {0, 0}},
      {"x=3(0,1)", "x=3(5,6)", LineJoinState::stack, {0, 0}},
      {"x=3", "x=4", LineJoinState::not_join, {0, 0}},
      {"y=2", "y=2(0,1)", LineJoinState::stack, {0, 0}},
      {"y=2", "y=3", LineJoinState::not_join, {0, 0}},
      {"y=1x+0", "y=1x+5", LineJoinState::not_join, {0, 0}},
      {"y=1x+1(0,1)", "y=1x+1(5,6)", LineJoinState::stack, {0, 0}},
      // A text with neither x nor y is the empty segment at the origin.
      {"z=1", "x=0", LineJoinState::not_join, {0, 0}},
  };
  for (const Case& c : cases) {
    std::string what = std::string(c.a) + " with " + c.b;
    // Both outputs start at a value that no case expects, so a result left unwritten shows up,
    // including for parallel lines, where (0,0) has to be written.
    Vector2 point{-7, -7}, anyway{-7, -7};
    EXPECT_EQ(MyTools::LineJoin(Line(c.a), Line(c.b), point, anyway), c.state) << what;
    ExpectNear(point, c.point, 1e-5f, what + " point");
    ExpectNear(anyway, c.point, 1e-5f, what + " anywaypoint");
  }
}

TEST(LineJoin, StatesReadAsTheirNames) {
  EXPECT_STREQ(hunt::ToString(LineJoinState::not_join), "not_join");
  EXPECT_STREQ(hunt::ToString(LineJoinState::join), "join");
  EXPECT_STREQ(hunt::ToString(LineJoinState::stack), "stack");
}

// For y = 0.5x - 2 and (0,3) the distance is 5 / sqrt(1.25) = sqrt(20), and the image is (4,-5):
// the midpoint (2,-1) lies on the line. A vertical line mirrors x alone, 2 * 3 - 1 = 5. Intervals
// play no part, so (7,-4) is mirrored in x = 3 although y = -4 is outside [0,1].
TEST(PointLine, DistanceAndMirrorImageIgnoreTheInterval) {
  struct Case {
    const char* line;
    Vector2 point;
    float distance;
    Vector2 mirror;
  } cases[] = {
      {"y=1x+0", {3, 1}, std::sqrt(2.0f), {1, 3}},
      {"y=1x+0(0,1)", {3, 1}, std::sqrt(2.0f), {1, 3}},
      {"y=-1x+2", {0, 0}, std::sqrt(2.0f), {2, 2}},
      {"y=0.5x+-2", {0, 3}, std::sqrt(20.0f), {4, -5}},
      {"y=2x+1", {1, 3}, 0, {1, 3}},  // on the line: its own image
      {"x=3", {1, 5}, 2, {5, 5}},
      {"x=3[0,1]", {7, -4}, 4, {-1, -4}},
      {"x=-2", {-2, 9}, 0, {-2, 9}},
      {"y=2", {4, -1}, 3, {4, 5}},
      {"y=0x+-1(0,1)", {-3, 2}, 3, {-3, -4}},
  };
  for (const Case& c : cases) {
    std::string what =
        std::string(c.line) + " point " + std::to_string(c.point.x) + "," + std::to_string(c.point.y);
    Line line(c.line);
    EXPECT_NEAR(MyTools::PointLineLength(line, c.point), c.distance, 1e-5f) << what;
    ExpectNear(MyTools::PointLineSymmetry(line, c.point), c.mirror, 1e-5f, what);
  }
}

// Needs no worked answers, only what holds for any reflection: applied twice it gives the point
// back, the image is as far from the line as the point, and the two are twice that distance apart.
// The slope of -4 and the vertical line cover steep cases.
TEST(PointLine, MirroringTwiceReturnsThePointAndKeepsItsDistance) {
  const char* lines[] = {"y=0.3x+1", "y=-4x+-2", "x=1.5", "y=-6"};
  Vector2 points[] = {{0, 0}, {10, -3}, {-2.5f, 7}};
  for (const char* text : lines) {
    Line line(text);
    for (Vector2 p : points) {
      Vector2 image = MyTools::PointLineSymmetry(line, p);
      ExpectNear(MyTools::PointLineSymmetry(line, image), p, 1e-4f, text);
      EXPECT_NEAR(MyTools::PointLineLength(line, image), MyTools::PointLineLength(line, p), 1e-4f) << text;
      EXPECT_NEAR(Vector2::Distance(p, image), 2 * MyTools::PointLineLength(line, p), 1e-4f) << text;
    }
  }
}

// The target bearing is awayBearing for run_away and the opposite for get_close. The shortest turn
// to it is limited to angleRange on either side, and only then multiplied by ratio. First row:
// away 190 makes the target 10, the turn from 350 is +20, and half of it ends at 0. With target
// 90, range 30 and ratio 0.5 the turn is 15; scaling before limiting would give 30.
TEST(GetWanderPosition, TurnsTheHeadingTowardOrAwayAndStepsForward) {
  struct Case {
    const char* what;
    Dir dir;
    float ratio;
    int angleRange;
    float heading;      // bearing of the animal's heading
    float awayBearing;  // bearing from the hunter to the animal
    float newHeading;
  } cases[] = {
      {"short way across north, clockwise", Dir::get_close, 0.5f, 30, 350, 190, 0},
      {"short way across north, anticlockwise", Dir::get_close, 0.5f, 30, 10, 170, 0},
      {"target beyond the window is clamped to its clockwise edge", Dir::run_away, 1, 30, 0, 90, 30},
      {"a clamped target is still turned by the ratio", Dir::run_away, 0.5f, 30, 0, 90, 15},
      {"target anticlockwise is clamped to the other edge", Dir::run_away, 1, 30, 0, 300, 330},
      {"target just clockwise of straight behind", Dir::run_away, 1, 30, 0, 179, 30},
      {"target just anticlockwise of straight behind", Dir::run_away, 1, 30, 0, 181, 330},
      {"clockwise half turn wraps past north", Dir::run_away, 1, 30, 300, 100, 330},
      {"edge of a window that wraps", Dir::run_away, 1, 30, 350, 20, 20},
      {"inside the window: part of the way", Dir::run_away, 0.5f, 30, 0, 20, 10},
      {"inside the window: all of the way", Dir::get_close, 1, 40, 100, 310, 130},
      {"ratio 0 keeps the heading", Dir::get_close, 0, 30, 45, 0, 45},
      {"run away from a hunter straight ahead", Dir::run_away, 1, 30, 90, 90, 90},
      {"get close to a hunter behind turns to the window's edge", Dir::get_close, 1, 30, 90, 80, 120},
  };
  for (const Case& c : cases) {
    Vector2 enemy{12, -4};
    // The hunter is placed 25 units back along awayBearing, so that the direction from hunter to
    // animal has that bearing. The animal is not at the origin, so a result that is not relative
    // to its position would fail.
    Vector2 player = enemy - FromBearing(c.awayBearing) * 25;
    Vector2 step =
        MyTools::GetWanderPosition(c.dir, 3, c.ratio, c.angleRange, player, enemy, FromBearing(c.heading)) -
        enemy;
    EXPECT_NEAR(step.Magnitude(), 3, 1e-4f) << c.what;
    // DeltaAngle compares around the circle, so a result of 359.9999 counts as next to 0; a plain
    // difference would be almost 360.
    EXPECT_NEAR(engine::mathf::DeltaAngle(hunt::Bearing(step), c.newHeading), 0, 1e-3f) << c.what;
  }
}

// The target is 10 and the heading 350, so the turn is 20 clockwise and half of it points north.
// The long way round would be 340 degrees and would end facing south.
TEST(GetWanderPosition, TurnsToNorthInTheExampleOfTheShortWayRound) {
  Vector2 player = FromBearing(10) * 20;  // the hunter bears 10 from the animal at the origin
  Vector2 next = MyTools::GetWanderPosition(Dir::get_close, 4, 0.5f, 30, player, {0, 0}, FromBearing(350));
  EXPECT_NEAR(next.x, 0, 1e-4f);
  EXPECT_NEAR(next.y, 4, 1e-4f);
}

// A range of zero or less permits no turn, and one of 180 or more permits any. A zero heading and
// a zero offset from the hunter both read as bearing 0: with the animal on the hunter and heading
// 90, the target is 0 and the limit of 30 leaves 60. Only the direction of the heading counts, so
// the step is still 2 units long for a heading of length 50.
TEST(GetWanderPosition, DegenerateInputsGiveAStepAlongAUsableHeading) {
  struct Case {
    const char* what;
    int angleRange;
    Vector2 player, enemy, heading;
    float newHeading;
  } cases[] = {
      // No window at all: the heading is kept rather than the window being taken for a full turn.
      {"angle range 0", 0, {-10, 0}, {0, 0}, {0, 1}, 0},
      {"negative angle range", -20, {-10, 0}, {0, 0}, {0, 1}, 0},
      {"angle range 180 allows any turn", 180, {0, 10}, {0, 0}, {0, 1}, 180},
      {"angle range past a full turn", 400, {-10, 0}, {0, 0}, {0, 1}, 90},
      {"no heading reads as north", 30, {-10, 0}, {0, 0}, {0, 0}, 30},
      {"animal on the hunter reads as bearing 0", 30, {5, 5}, {5, 5}, {1, 0}, 60},
      {"heading need not be a unit vector", 30, {-10, 0}, {0, 0}, {0, 50}, 30},
  };
  for (const Case& c : cases) {
    Vector2 step =
        MyTools::GetWanderPosition(Dir::run_away, 2, 1, c.angleRange, c.player, c.enemy, c.heading) - c.enemy;
    EXPECT_NEAR(step.Magnitude(), 2, 1e-4f) << c.what;
    EXPECT_NEAR(engine::mathf::DeltaAngle(hunt::Bearing(step), c.newHeading), 0, 1e-3f) << c.what;
  }
}

TEST(Bearing, IsClockwiseFromNorthInZeroTo360) {
  struct Case {
    Vector2 v;
    float bearing;
  } cases[] = {{{0, 1}, 0}, {{1, 0}, 90}, {{0, -1}, 180}, {{-1, 0}, 270}, {{-1, 1}, 315}, {{0, 0}, 0}};
  for (const Case& c : cases) EXPECT_NEAR(hunt::Bearing(c.v), c.bearing, 1e-4f) << c.v;
  // Adding 360 to this tiny negative value rounds to exactly 360 in float, which is outside the
  // range that includes 0 but not 360, so it must come out as 0.
  EXPECT_EQ(hunt::NormaliseBearing(-1e-6f), 0.0f);
  EXPECT_EQ(hunt::NormaliseBearing(-90), 270.0f);
  EXPECT_EQ(hunt::NormaliseBearing(720), 0.0f);
  EXPECT_EQ(hunt::NormaliseBearing(365), 5.0f);
}
