/*
 * Steps a point forward with a growing drop until length, point count or a standstill ends the
 * path, and pairs points into dashes.
 */
#include "hunt/geometry/parabola_trajectory.h"

namespace hunt {

using engine::Vector3;

std::vector<Vector3> ParabolaTrajectory::Points(Vector3 origin, Vector3 forward) const {
  std::vector<Vector3> points{origin};
  float travelled = 0;
  for (int i = 1; travelled < maxLength && static_cast<int>(points.size()) < kMaxPoints; ++i) {
    // With gravity 0.13 the first three steps drop 0.013, 0.026 and 0.039, 0.078 in all.
    Vector3 step = forward * 0.2f + Vector3::Down() * (gravity * 0.1f * static_cast<float>(i));
    float stepLength = step.Magnitude();
    if (stepLength == 0) break;
    points.push_back(points.back() + step);
    travelled += stepLength;
  }
  return points;
}

std::vector<DashSegment> DashSegments(const std::vector<Vector3>& points) {
  std::vector<DashSegment> dashes;
  dashes.reserve(points.size() / 2);
  // Testing i + 1 also holds for an empty list, where size() - 1 would wrap round.
  for (size_t i = 0; i + 1 < points.size(); i += 2) dashes.push_back({points[i], points[i + 1]});
  return dashes;
}

}  // namespace hunt
