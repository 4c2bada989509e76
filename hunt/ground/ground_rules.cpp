/*
 * Pure arithmetic on the arguments, with no state kept between calls: angles are wrapped and
 * compared, a distance becomes a direction and a strength, a straight escape line is walked until
 * it leaves a rectangle, and health is sorted into zones. SectorAround builds the sector that
 * IsOutside tests, and FleeDestination relies on GroundRect::Contains to know when to stop. Both
 * reaction functions take their edges from ZoneEdge, so they agree on where a zone begins.
 */
#include "hunt/ground/ground_rules.h"

#include <algorithm>
#include <cmath>

namespace hunt::ground_rules {
namespace {

// Corrects by a single turn, so the input must lie in [-360, 720): 370 gives 10 and -20 gives 340.
float OneTurnIntoCircle(float degrees) {
  if (degrees >= 360) return degrees - 360;
  if (degrees < 0) return degrees + 360;
  return degrees;
}

constexpr float kFleeStep = 2;
// A rectangle of a few hundred metres needs a few hundred steps; this only stops a
// degenerate (non-finite) set-up from looping.
constexpr int kMaxFleeSteps = 100000;

// percent% of maxHp; multiplied first so that whole-number edges stay exact (60 % of 100 is
// 60, not 60.000002, and a health of exactly 60 lies on the edge).
float ZoneEdge(int percent, int maxHp) { return static_cast<float>(percent * maxHp) / 100.0f; }

}  // namespace

Sector SectorAround(float playerYaw, float halfAngle) {
  return {OneTurnIntoCircle(playerYaw - halfAngle), OneTurnIntoCircle(playerYaw + halfAngle)};
}

bool IsOutside(const Sector& s, float bearing) {
  if (s.R > s.E) return bearing < s.E || bearing > s.R;
  // Here the sector spans north: yaw 10 with half-angle 30 gives E = 340 and R = 40, so 100 is
  // outside while 350 and 20 are inside.
  return s.R < bearing && bearing < s.E;
}

RingCourse CourseToRing(float distance, float minLength, float maxLength) {
  const float half = (maxLength - minLength) / 2;
  const float mid = minLength + half;
  RingCourse course;
  course.dir = distance >= mid ? Dir::get_close : Dir::run_away;
  // With lengths 20 and 40, mid is 30 and half is 10, so distance 35 gives 0.5. Equal lengths
  // leave no width to divide by and give full strength.
  course.ratio = half > 0 ? std::min(1.0f, std::fabs(distance - mid) / half) : 1.0f;
  return course;
}

bool GroundRect::Contains(float x, float z) const {
  // Written as a negation, so a NaN coordinate counts as inside; the step cap in FleeDestination
  // is what ends such a walk.
  return !(x < cx - halfX || x > cx + halfX || z < cz - halfZ || z > cz + halfZ);
}

engine::Vector3 FleeDestination(engine::Vector3 position, engine::Vector2 away, const GroundRect& ground) {
  engine::Vector3 step{away.x * kFleeStep, 0, away.y * kFleeStep};
  engine::Vector3 p = position;
  for (int i = 1; i <= kMaxFleeSteps; ++i) {
    p = position + step * static_cast<float>(i);
    if (!ground.Contains(p.x, p.z)) break;
  }
  return p - step;
}

AnimalState ReactionAfterHit(int health, int maxHp, int atkHp, int fleeHp) {
  const float h = static_cast<float>(health);
  const float F = ZoneEdge(fleeHp, maxHp);
  const float A = ZoneEdge(atkHp, maxHp);
  if (atkHp < fleeHp) {
    // With atkHp 20, fleeHp 60 and maxHp 100, health 20 attacks, 40 flees and 60 runs.
    if (h <= A) return AnimalState::runtoattack;
    return h < F ? AnimalState::flee : AnimalState::run;
  }
  // With fleeHp 20 and atkHp 60 of 100, health 20 flees, 40 attacks and 60 runs. Equal percentages
  // leave no attack zone.
  if (h <= F) return AnimalState::flee;
  return h < A ? AnimalState::runtoattack : AnimalState::run;
}

AnimalState ReactionToNearbyShot(int health, int maxHp, int atkHp, int fleeHp) {
  const float h = static_cast<float>(health);
  const float F = ZoneEdge(fleeHp, maxHp);
  const float A = ZoneEdge(atkHp, maxHp);
  if (fleeHp > atkHp) return A < h && h < F ? AnimalState::flee : AnimalState::run;
  return h <= F ? AnimalState::flee : AnimalState::run;
}

}  // namespace hunt::ground_rules
