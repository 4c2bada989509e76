/*
 * Defines the float vectors and the colour that the other math code passes around by value. Binary
 * operators return new values, while the compound ones change the left operand and return it for
 * chaining. A Vector2 turns into a Vector3 implicitly, but the way back must be written out
 * because it loses z. Comparison is exact for each component, so two results that differ only by
 * rounding are unequal.
 */
#pragma once
// Small value types for positions, directions, colours and screen points.
//
// Conventions of the whole engine: left-handed, Y up, +Z forward, +X right; angles in degrees
// unless a name says radians. Vectors are plain aggregates; every operation is constexpr-cheap.

#include <cmath>
#include <ostream>

namespace engine {

struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  // The divisor is not checked; zero gives infinities or NaN, which is why Normalized tests the
  // length before dividing.
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vector2&) const = default;

  float Magnitude() const { return std::sqrt(x * x + y * y); }
  // Spares the square root when only comparing lengths, provided the limit is squared too: within
  // 5 units means at most 25.
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  Vector2 Normalized() const;
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  // Unlike Vector3::Lerp, t is not clamped: from (0, 0) to (2, 0) a t of 1.5 gives (3, 0).
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // Deliberately usable as an implicit conversion: a Vector2 can be passed where a Vector3 is
  // expected and lies in the plane z = 0.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Down() { return {0, -1, 0}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Left() { return {-1, 0, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Back() { return {0, 0, -1}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  constexpr bool operator==(const Vector3&) const = default;
  // Drops z, so (1, 2, 3) becomes (1, 2); explicit keeps that loss visible at the call.
  constexpr explicit operator Vector2() const { return {x, y}; }

  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  // Unit vector in the same direction; the zero vector for vectors shorter than 1e-5.
  Vector3 Normalized() const;

  // For unit vectors this is the cosine of the angle between them: 1 when parallel, 0 at a right
  // angle, -1 when opposite.
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The result is perpendicular to both inputs, and swapping them flips its sign. Up x Forward is
  // Right, the order Quaternion::LookRotation uses to find its right axis. Parallel inputs give
  // the zero vector, which callers must handle before normalising.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  // t is clamped to [0, 1].
  static Vector3 Lerp(Vector3 a, Vector3 b, float t);
  // A t outside [0, 1] extrapolates along the line; Lerp clamps t and then calls this.
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  // Moves from current toward target by at most maxDelta, never overshooting.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
  // Unsigned angle between two directions, in degrees [0, 180].
  static float Angle(Vector3 from, Vector3 to);
  // The part of v along onNormal, which may have any length; a near-zero onNormal gives the zero
  // vector.
  static Vector3 Project(Vector3 v, Vector3 onNormal);
  // What remains of v after Project is subtracted, so a near-zero normal returns v unchanged.
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
  // Works per component, so the result may equal neither input: (1, 5, 0) and (3, 2, 0) give (1,
  // 2, 0). With Max this yields the corners of the box around two points.
  static Vector3 Min(Vector3 a, Vector3 b);
  static Vector3 Max(Vector3 a, Vector3 b);
};

// Lets the scalar stand on the left as well; both orders give the same result.
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

// A four-component vector, used for shader parameters.
struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const Vector4&) const = default;
};

// Linear RGBA colour, components nominally in [0, 1].
struct Color {
  // The default is opaque white, which leaves another colour unchanged when multiplied with it.
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  // Transparent black: unlike Black, its alpha is 0 too.
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Scales alpha along with the colour, so White() * 0.5f is half transparent; WithAlpha can set
  // the opacity afterwards.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Sums and differences are not clamped, so components can leave [0, 1]: 0.75 + 0.5 stays 1.25.
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr bool operator==(const Color&) const = default;
  // t is clamped to [0, 1].
  static Color Lerp(Color a, Color b, float t);
};

std::ostream& operator<<(std::ostream& os, Vector2 v);
std::ostream& operator<<(std::ostream& os, Vector3 v);
std::ostream& operator<<(std::ostream& os, Color c);

}  // namespace engine
