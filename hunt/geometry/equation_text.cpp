/*
 * Turns points and compass bearings into texts in Line's notation. Both builders take the vertical
 * case first, because a slope there would mean dividing by zero or the tangent of a right angle,
 * and hand the rest to Sloped. The numbers all go through Number, so the rounding happens in the
 * text.
 */
#include "hunt/geometry/equation_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/math/mathf.h"

namespace hunt::equation_text {
namespace {

// The plus sign is written even before a negative intercept, giving "+-2.000000", because
// Line::ReadSloped insists on "x+".
std::string Sloped(float k, float c) { return "y=" + Number(k) + "x+" + Number(c); }

std::string Open(float lower, float upper) { return "(" + Number(lower) + "," + Number(upper) + ")"; }

}  // namespace

std::string Number(float value) {
  if (value == 0) value = 0;  // a slope of -0 from a level path reads "0.000000", not "-0.000000"
  char buffer[64];            // the largest float takes 47 characters
  std::snprintf(buffer, sizeof buffer, "%.6f", static_cast<double>(value));
  return buffer;
}

std::string PathSegment(engine::Vector2 from, engine::Vector2 to) {
  if (from.x == to.x) return "x=" + Number(from.x) + Open(std::min(from.y, to.y), std::max(from.y, to.y));
  // From (1,2) to (3,6): k = -4 / -2 = 2 and c = 6 - 3 * 2 = 0, over x in (1,3).
  float k = (from.y - to.y) / (from.x - to.x);
  float c = to.y - to.x * k;
  return Sloped(k, c) + Open(std::min(from.x, to.x), std::max(from.x, to.x));
}

std::string BoundaryRay(engine::Vector2 origin, float bearing) {
  if (bearing == 0) return "x=" + Number(origin.x) + "(" + Number(origin.y) + ",*)";
  if (bearing == 180) return "x=" + Number(origin.x) + "(-*," + Number(origin.y) + ")";
  float k = std::tan((90.0f - bearing) * engine::mathf::kDeg2Rad);
  float c = origin.y - k * origin.x;
  std::string interval = bearing < 180 ? "(" + Number(origin.x) + ",*)" : "(-*," + Number(origin.x) + ")";
  return Sloped(k, c) + interval;
}

}  // namespace hunt::equation_text
