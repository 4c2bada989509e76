#pragma once
// Colours of the texture generator: straight (not premultiplied) RGBA, each channel 0..1.

#include <cstdint>

namespace texgen {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with the given alpha.
Color Hex(uint32_t rgb, float alpha = 1.0f);
Color WithAlpha(Color c, float alpha);
Color Lerp(Color from, Color to, float t);
// Multiplies the colour channels (not alpha) by `factor`; >1 lightens, <1 darkens.
Color Shade(Color c, float factor);
// Mixes towards white by `amount` (0..1).
Color Tint(Color c, float amount);
// `src` composited over `dst` (Porter-Duff over on straight colours).
Color Over(Color dst, Color src);
float Luminance(Color c);

float Clamp01(float v);
float Smoothstep(float edge0, float edge1, float x);

}  // namespace texgen
