#pragma once
// Plane geometry for the ground animals' paths: where two lines meet, how far a point is from
// a line, its mirror image, and the wander step that bends an animal's heading toward or away
// from the hunter. Plane points are (x, y) = world (x, z); see line.h and bearing.h.
//
// Nothing here fails: parallel lines answer not_join or stack, and a caller that needs the
// meeting point checks the state first.

#include "engine/math/vector.h"
#include "hunt/geometry/line.h"

namespace hunt {

enum class LineJoinState {
  not_join = 0,
  join = 1,
  stack = 2,  // the two lines lie on each other
};

// "not_join", "join" or "stack", for log lines.
const char* ToString(LineJoinState state);

enum class Dir {
  run_away = 0,
  get_close = 1,
};

class MyTools {
 public:
  MyTools() = delete;

  // Whether lines a and b meet within both their intervals, ends respected.
  // [out] point        where they meet; (0, 0) when their slopes are equal
  // [out] anywaypoint  where the two unbounded lines meet, whatever the answer; (0, 0) for
  //                    equal slopes
  // Lines of equal slope and intercept answer stack even when their intervals do not overlap.
  static LineJoinState LineJoin(const Line& a, const Line& b, engine::Vector2& point,
                                engine::Vector2& anywaypoint);

  // Distance from point to line a taken as unbounded (its interval is ignored).
  static float PointLineLength(const Line& a, engine::Vector2 point);

  // Mirror image of point across line a taken as unbounded.
  static engine::Vector2 PointLineSymmetry(const Line& a, engine::Vector2 point);

  // The animal's next wander target: turns its heading toward (get_close) or away from
  // (run_away) the hunter, by at most angleRange degrees either side of the current heading
  // and by the fraction ratio of the remaining turn, then steps length forward along it.
  // [in] playerPos, enemyPos  plane points; enemyDir the animal's heading (need not be unit)
  // An angleRange of 0 or less keeps the heading; 180 or more allows any heading.
  static engine::Vector2 GetWanderPosition(Dir dir, float length, float ratio, int angleRange,
                                           engine::Vector2 playerPos, engine::Vector2 enemyPos,
                                           engine::Vector2 enemyDir);
};

}  // namespace hunt
