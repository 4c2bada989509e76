#pragma once
// The decisions of a ground animal that depend on numbers only: the sector in front of the
// hunter, the ring it wanders on, where a flight ends, and how it answers hits and nearby
// shots. GroundAniBase applies them; they are kept apart so they can be checked by hand.
//
// Bearings are compass degrees on the ground plane (see hunt/geometry/bearing.h).

#include "engine/math/vector.h"
#include "hunt/animals/animal_state.h"
#include "hunt/geometry/my_tools.h"

namespace hunt::ground_rules {

// The bearings from the hunter an animal should stay within: clockwise from E to R.
struct Sector {
  float E = 0;  // left edge, hunter's yaw - half-angle, in [0, 360)
  float R = 0;  // right edge, hunter's yaw + half-angle, in [0, 360)
};
// [in] playerYaw, halfAngle  degrees; each edge is brought into [0, 360) by one turn.
Sector SectorAround(float playerYaw, float halfAngle);
// Whether a bearing lies outside the sector; the edges themselves are inside.
bool IsOutside(const Sector& sector, float bearing);

// How a wander step bends toward the ring of radius mid = (minLength + maxLength) / 2:
// toward the hunter from mid outward, away inside it, the harder the farther off the ring.
struct RingCourse {
  Dir dir = Dir::get_close;
  float ratio = 0;  // 0 on the ring, 1 at half the ring's width off it or farther
};
// [in] distance  from the animal to the hunter, metres
RingCourse CourseToRing(float distance, float minLength, float maxLength);

// The ground rectangle fleeing animals stay in: centre (x, z) and half-extents.
struct GroundRect {
  float cx = 0, cz = 0;
  float halfX = 0, halfZ = 0;
  bool Contains(float x, float z) const;
};
// The last whole 2-unit step inside the rectangle along away (a horizontal unit vector),
// starting from position; position itself when the first step already leaves it. The height
// is position's.
engine::Vector3 FleeDestination(engine::Vector3 position, engine::Vector2 away, const GroundRect& ground);

// Health zones. F = fleeHp% and A = atkHp% of maxHp, as real numbers.
// After hits that leave health > 0: runtoattack, flee or run.
AnimalState ReactionAfterHit(int health, int maxHp, int atkHp, int fleeHp);
// To a shot landing nearby: flee or run.
AnimalState ReactionToNearbyShot(int health, int maxHp, int atkHp, int fleeHp);

}  // namespace hunt::ground_rules
