/*
 * Rounds, interpolates and wraps scalars. The rounding functions share one half-to-even core
 * working in double, and the angle functions remove whole turns found with floor, so negative
 * input also comes out in range.
 */
#include "engine/math/mathf.h"

namespace engine::mathf {

double RoundHalfEven(double value) {
  double lower = std::floor(value);
  double diff = value - lower;
  if (diff > 0.5) return lower + 1.0;
  if (diff < 0.5) return lower;
  // Reached by exact halves: -2.5 floors to -3, whose fmod is -1 and not 0, so the result is -2.
  return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

int RoundToInt(float value) { return static_cast<int>(RoundHalfEven(value)); }
float Round(float value) { return static_cast<float>(RoundHalfEven(value)); }

float InverseLerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length) {
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Repeat360(float degrees) {
  float r = degrees - std::floor(degrees / 360.0f) * 360.0f;
  // A tiny negative angle such as -1e-9 plus 360 rounds to exactly 360 in float, so that end is
  // folded back to 0.
  return r >= 360.0f ? 0.0f : r;
}

float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  // From 10 to 350 the wrapped difference is 340, which becomes -20, the shorter way.
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kEpsilon * 8.0f);
}

float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

}  // namespace engine::mathf
