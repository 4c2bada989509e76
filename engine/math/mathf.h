#pragma once
// Scalar helpers with the game's conventions: degrees, and rounding halves to even.

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::mathf {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1.17549435e-38f;

// Rounds to the nearest integer; exact halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);
int RoundToInt(float value);
float Round(float value);

// a + b, held at the int range's ends instead of overflowing: money and counters near their
// maximum stay at it.
inline int SaturatingAdd(int a, int b) {
  int sum;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

inline float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
inline int Clamp(int v, int lo, int hi) { return std::clamp(v, lo, hi); }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// t clamped to [0, 1].
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
// Signed shortest difference target - current in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
// Maps any angle to [0, 360).
float Repeat360(float degrees);
// t - floor(t / length) * length, in [0, length).
float Repeat(float t, float length);
float PingPong(float t, float length);
bool Approximately(float a, float b);
float Sign(float v);  // 1 for v >= 0, else -1

}  // namespace engine::mathf
