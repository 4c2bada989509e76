#include "hunt/geometry/my_tools.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "hunt/geometry/bearing.h"

namespace hunt {
namespace {

using engine::Vector2;

bool InInterval(float v, float lower, bool lowerClosed, float upper, bool upperClosed) {
  bool aboveLower = lowerClosed ? v >= lower : v > lower;
  bool belowUpper = upperClosed ? v <= upper : v < upper;
  return aboveLower && belowUpper;
}

bool InX(const Line& line, float x) {
  return InInterval(x, line.x1(), line.x1equal(), line.x2(), line.x2equal());
}
bool InY(const Line& line, float y) {
  return InInterval(y, line.y1(), line.y1equal(), line.y2(), line.y2equal());
}

bool IsHorizontal(const Line& line) { return !line.isVertical() && line.k() == 0; }

// Foot of the perpendicular from p to a sloped line: where the line meets the one through p
// of slope -1/k.
Vector2 PerpendicularFoot(const Line& a, Vector2 p) {
  float normalSlope = -1.0f / a.k();
  float normalIntercept = p.y + p.x / a.k();
  float x = (normalIntercept - a.b()) / (a.k() - normalSlope);
  return {x, a.k() * x + a.b()};
}

// Whether t lies within `range` degrees either side of h, all bearings.
bool InTurnWindow(float t, float h, int range) {
  if (range <= 0) return t == h;
  if (range >= 180) return true;
  float lo = NormaliseBearing(h - range);
  float hi = NormaliseBearing(h + range);
  if (lo < hi) return lo <= t && t <= hi;
  return t <= hi || t >= lo;  // the window wraps past north
}

// Whether t lies within the half turn clockwise from h.
bool ClockwiseOf(float t, float h) {
  float end = h + 180.0f;
  if (end < 360.0f) return h <= t && t <= end;
  return t >= h || t <= end - 360.0f;
}

float ClampIntoTurnWindow(float t, float h, int range) {
  if (InTurnWindow(t, h, range)) return t;
  if (range <= 0) return h;
  return ClockwiseOf(t, h) ? NormaliseBearing(h + range) : NormaliseBearing(h - range);
}

// Turns from h toward t by the fraction ratio, the short way round.
float Turn(float h, float t, float ratio) {
  float e = std::fabs(t - h);
  if (e < 180.0f) return NormaliseBearing(h + (t - h) * ratio);
  float across = (360.0f - e) * ratio;
  return NormaliseBearing(h < t ? h - across : h + across);
}

}  // namespace

const char* ToString(LineJoinState state) {
  switch (state) {
    case LineJoinState::not_join:
      return "not_join";
    case LineJoinState::join:
      return "join";
    case LineJoinState::stack:
      return "stack";
  }
  return "unknown";
}

LineJoinState MyTools::LineJoin(const Line& a, const Line& b, Vector2& point, Vector2& anywaypoint) {
  // Equal slopes include two vertical lines, whose intercept is their constant x.
  if (a.k() == b.k()) {
    point = anywaypoint = Vector2{};
    return a.b() == b.b() ? LineJoinState::stack : LineJoinState::not_join;
  }
  bool joined = false;
  if (!a.isVertical() && !b.isVertical()) {
    float x = (b.b() - a.b()) / (a.k() - b.k());
    point = {x, a.k() * x + a.b()};
    // Lying in both x intervals is lying in their overlap, with each end's openness kept.
    joined = InX(a, x) && InX(b, x);
  } else if (b.isVertical()) {
    point = {b.b(), a.k() * b.b() + a.b()};
    joined = InX(a, point.x) && InY(b, point.y);
  } else {
    point = {a.b(), b.k() * a.b() + b.b()};
    joined = InX(b, point.x) && InY(a, point.y);
  }
  anywaypoint = point;
  return joined ? LineJoinState::join : LineJoinState::not_join;
}

float MyTools::PointLineLength(const Line& a, Vector2 point) {
  if (a.isVertical()) return std::fabs(a.b() - point.x);
  if (IsHorizontal(a)) return std::fabs(a.b() - point.y);
  return Vector2::Distance(point, PerpendicularFoot(a, point));
}

Vector2 MyTools::PointLineSymmetry(const Line& a, Vector2 point) {
  if (a.isVertical()) return {2 * a.b() - point.x, point.y};
  if (IsHorizontal(a)) return {point.x, 2 * a.b() - point.y};
  return PerpendicularFoot(a, point) * 2 - point;
}

Vector2 MyTools::GetWanderPosition(Dir dir, float length, float ratio, int angleRange, Vector2 playerPos,
                                   Vector2 enemyPos, Vector2 enemyDir) {
  float heading = Bearing(enemyDir);
  float away = Bearing(enemyPos - playerPos);
  float target = dir == Dir::get_close ? NormaliseBearing(away + 180.0f) : away;
  target = ClampIntoTurnWindow(target, heading, angleRange);
  float turned = Turn(heading, target, ratio) * engine::mathf::kDeg2Rad;
  return enemyPos + Vector2{std::sin(turned), std::cos(turned)} * length;
}

}  // namespace hunt
