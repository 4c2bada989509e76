#pragma once
// Compass bearings on the ground plane: degrees in [0, 360), clockwise from the plane's +y
// axis (the world's +z), so that (0, 1) bears 0 and (1, 0) bears 90.

#include "engine/math/vector.h"

namespace hunt {

// The remainder modulo 360, plus 360 when negative; a result that rounds to 360 reads 0.
float NormaliseBearing(float degrees);

// atan2(u, v) in degrees, normalised; the zero vector bears 0.
float Bearing(engine::Vector2 vector);

}  // namespace hunt
