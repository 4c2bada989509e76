/*
 * Does the colour arithmetic for painting: unpacking, mixing and compositing, plus the clamp and
 * easing helpers. The functions are pure and work on straight alpha.
 */
#include "synth/color.h"

#include <algorithm>

namespace texgen {

Color Hex(uint32_t rgb, float alpha) {
  return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// `t` isn't clamped, so values outside 0..1 extrapolate.
Color Lerp(Color from, Color to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

Color Shade(Color c, float factor) {
  return {Clamp01(c.r * factor), Clamp01(c.g * factor), Clamp01(c.b * factor), c.a};
}

Color Tint(Color c, float amount) { return Lerp(c, {1, 1, 1, c.a}, amount); }

Color Over(Color dst, Color src) {
  float a = src.a + dst.a * (1 - src.a);
  // Avoids dividing by a vanishing alpha below. Half-transparent white over opaque black gives a =
  // 1 and a grey of 0.5.
  if (a <= 1e-6f) return {0, 0, 0, 0};
  auto mix = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
  return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), a};
}

float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float Smoothstep(float edge0, float edge1, float x) {
  // The edges must differ, as their difference is the divisor.
  float t = Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

}  // namespace texgen
