#include "hunt/geometry/bearing.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace hunt {

float NormaliseBearing(float degrees) {
  float remainder = std::fmod(degrees, 360.0f);
  if (remainder < 0) remainder += 360.0f;
  // -1e-6 + 360 rounds to 360 in float, which is outside [0, 360).
  return remainder >= 360.0f ? 0.0f : remainder;
}

float Bearing(engine::Vector2 vector) {
  return NormaliseBearing(std::atan2(vector.x, vector.y) * engine::mathf::kRad2Deg);
}

}  // namespace hunt
