#pragma once
// The falling trajectory that the aiming guide draws as a dashed line: the maths only.
//
// From the origin each step moves forward * 0.2 and drops gravity * 0.1 * i for the i-th step
// (i = 1, 2, ...), until the steps' summed length reaches maxLength (the step that reaches it
// is kept). Drawn as a line list, the points pair into separate dashes.

#include <vector>

#include "engine/math/vector.h"

namespace hunt {

struct DashSegment {
  engine::Vector3 from;
  engine::Vector3 to;
};

class ParabolaTrajectory {
 public:
  float gravity = 0.13f;
  float maxLength = 50;  // world units along the trajectory

  // [in] origin   the first point
  // [in] forward  the launch direction, normally a unit vector
  // Stops early, rather than looping forever, when a step has no length (no forward motion and
  // no gravity) or after kMaxPoints points (an unbounded maxLength).
  std::vector<engine::Vector3> Points(engine::Vector3 origin, engine::Vector3 forward) const;

  static constexpr int kMaxPoints = 100000;
};

// Pairs points 0-1, 2-3, ...; an unpaired last point makes no dash.
std::vector<DashSegment> DashSegments(const std::vector<engine::Vector3>& points);

}  // namespace hunt
