#pragma once
// Rotations as unit quaternions, with the engine's conventions: left-handed, Y up, +Z forward.
// Euler angles are in degrees and apply Z first, then X, then Y (extrinsic), so that
// Euler(pitch, yaw, roll) turns a model by roll, then pitch, then yaw about world axes.
// Euler angles read back lie in [0, 360).

#include "engine/math/vector.h"

namespace engine {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Rotation whose +Z looks along forward and whose +Y is as close to up as possible.
  // A zero forward gives the identity.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  // Shortest rotation that turns direction from onto direction to.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Angle in degrees between two rotations, [0, 180].
  static float Angle(Quaternion a, Quaternion b);
  // Normalised linear interpolation along the shorter arc; t clamped to [0, 1].
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  // Spherical interpolation along the shorter arc; t clamped to [0, 1].
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
  static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }

  Quaternion Normalized() const;
  // Euler angles in degrees, each in [0, 360).
  Vector3 EulerAngles() const;

  Quaternion operator*(Quaternion o) const;
  Vector3 operator*(Vector3 v) const;
  bool operator==(const Quaternion& o) const { return Dot(*this, o) > 0.9999990f; }
};

std::ostream& operator<<(std::ostream& os, Quaternion q);

}  // namespace engine
