/*
 * Turns signed distances into painted pixels. Each drawing call walks the pixel rectangle around a
 * shape's bounds, converts the distance at each pixel centre into a coverage or fade, scales the
 * colour's alpha by it and passes the result to Image::Blend. Paints are closures that hold copies
 * of their parameters, so they can outlive the call that made them. Nothing is remembered between
 * calls except the pixels.
 */
#include "synth/canvas.h"

#include <algorithm>
#include <cmath>

namespace texgen {
namespace {

// Visits every pixel centre the shape's bounds (grown by `margin`) can touch, clipped to the
// image unless `wrap`, in which case coordinates are passed on unwrapped.
template <typename Visit>
void ForEachPixel(const Image& image, Box bounds, float margin, bool wrap, Visit visit) {
  int x0 = static_cast<int>(std::floor(bounds.minX - margin));
  int y0 = static_cast<int>(std::floor(bounds.minY - margin));
  int x1 = static_cast<int>(std::ceil(bounds.maxX + margin));
  int y1 = static_cast<int>(std::ceil(bounds.maxY + margin));
  if (!wrap) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, image.Width() - 1);
    y1 = std::min(y1, image.Height() - 1);
  }
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) visit(x, y, Vec2{x + 0.5f, y + 0.5f});
  }
}

// Maps the distance to an edge ramp `softness` pixels wide and centred on the outline. With
// softness 1, distances -0.5, 0 and 0.5 give 1, 0.5 and 0. Softness must not be zero.
float Coverage(float distance, float softness) { return Clamp01(0.5f - distance / softness); }

}  // namespace

Paint Solid(Color c) {
  return [c](Vec2) { return c; };
}

Paint LinearGradient(Vec2 from, Vec2 to, std::vector<std::pair<float, Color>> stops) {
  Vec2 axis = to - from;
  // Keeps the division defined when `from` equals `to`; t is then 0 everywhere.
  float len2 = std::max(Dot(axis, axis), 1e-6f);
  return [=](Vec2 p) {
    float t = Clamp01(Dot(p - from, axis) / len2);
    // The list must hold at least one stop. Positions before the first or after the last stop take
    // that stop's colour. With stops at 0, 0.5 and 1, t = 0.75 falls in the last span and mixes
    // its two colours half and half.
    if (t <= stops.front().first) return stops.front().second;
    for (size_t i = 1; i < stops.size(); ++i) {
      if (t <= stops[i].first) {
        float span = std::max(stops[i].first - stops[i - 1].first, 1e-6f);
        return Lerp(stops[i - 1].second, stops[i].second, (t - stops[i - 1].first) / span);
      }
    }
    return stops.back().second;
  };
}

Paint LinearGradient(Vec2 from, Color fromColor, Vec2 to, Color toColor) {
  return LinearGradient(from, to, {{0.0f, fromColor}, {1.0f, toColor}});
}

Paint VerticalGradient(float topY, Color top, float bottomY, Color bottom) {
  return LinearGradient({0, topY}, top, {0, bottomY}, bottom);
}

Paint RadialGradient(Vec2 centre, float radius, Color inner, Color outer) {
  return [=](Vec2 p) { return Lerp(inner, outer, Clamp01(Length(p - centre) / radius)); };
}

void Fill(Image& image, const Shape& shape, const Paint& paint, float softness) {
  // Coverage reaches zero half a softness outside the outline, so this margin takes in the whole
  // soft edge.
  ForEachPixel(image, shape.bounds, softness + 1, false, [&](int x, int y, Vec2 p) {
    float coverage = Coverage(shape(p), softness);
    if (coverage <= 0) return;
    Color c = paint(p);
    c.a *= coverage;
    image.Blend(x, y, c);
  });
}

void Fill(Image& image, const Shape& shape, Color color) { Fill(image, shape, Solid(color)); }

void FillWrapped(Image& image, const Shape& shape, const Paint& paint, float softness) {
  int w = image.Width(), h = image.Height();
  ForEachPixel(image, shape.bounds, softness + 1, true, [&](int x, int y, Vec2 p) {
    float coverage = Coverage(shape(p), softness);
    if (coverage <= 0) return;
    Color c = paint(p);
    c.a *= coverage;
    // Adding w before the second % handles negative coordinates: x = -3 in a 256 px image becomes
    // 253. Shape and paint still get the unwrapped point, so a gradient runs on across the seam.
    image.Blend(((x % w) + w) % w, ((y % h) + h) % h, c);
  });
}

void Stroke(Image& image, const Shape& shape, float width, Color color) {
  Fill(image, Outline(shape, width), Solid(color));
}

void DropShadow(Image& image, const Shape& shape, Vec2 offset, float blur, Color color) {
  Shape moved = Translate(shape, offset);
  ForEachPixel(image, moved.bounds, blur + 1, false, [&](int x, int y, Vec2 p) {
    // The fade is centred on the moved outline, where the shadow has half its strength. `blur`
    // must be above zero because Smoothstep divides by the width of the range.
    float coverage = 1 - Smoothstep(-blur, blur, moved(p));
    if (coverage <= 0) return;
    image.Blend(x, y, WithAlpha(color, color.a * coverage));
  });
}

void Glow(Image& image, const Shape& shape, float radius, Color color) {
  ForEachPixel(image, shape.bounds, radius + 1, false, [&](int x, int y, Vec2 p) {
    float d = shape(p);
    float fade = d <= 0 ? 1.0f : 1 - Smoothstep(0, radius, d);
    if (fade <= 0) return;
    // Squaring makes the halo drop quickly: halfway out, the fade of 0.5 leaves a quarter of the
    // alpha.
    image.Blend(x, y, WithAlpha(color, color.a * fade * fade));
  });
}

}  // namespace texgen
