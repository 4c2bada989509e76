/*
 * Paints shapes in the interface's three finishes: glossy, metal and outlined glyph. Each routine
 * stacks fills from back to front, starting with the shadow and a widened dark rim, so a later
 * layer leaves visible just the edge of the one beneath and the order of calls is the effect.
 * Gradients and highlights are measured from the shape's bounds, so loose bounds would shift the
 * shading.
 */
#include "sprites/style.h"

#include <algorithm>

namespace texgen {

Palette PaletteOf(uint32_t base) {
  Color c = Hex(base);
  return {Tint(c, 0.35f), c, Shade(c, 0.62f), Shade(c, 0.32f)};
}

const Palette kGoldMetal{Hex(0xfff3a8), Hex(0xf5c02a), Hex(0xc47d0e), Hex(0x7a4a06)};
const Palette kSilverMetal{Hex(0xffffff), Hex(0xc9d2dc), Hex(0x8a96a3), Hex(0x4c5560)};
const Palette kBronzeMetal{Hex(0xffd2a0), Hex(0xd08a4a), Hex(0x9a5a26), Hex(0x5a3210)};

// The distance is negative above y, y growing downwards, and the bounds end one pixel below the
// cut.
Shape Above(float y, Box bounds) {
  return {[y](Vec2 p) { return p.y - y; }, {bounds.minX, bounds.minY, bounds.maxX, y + 1}};
}

void DrawGlossy(Image& image, const Shape& outline, const Palette& palette, float depth) {
  Shape shape = Baked(outline, image.Width(), image.Height());
  Box b = shape.bounds;
  Shape lip = Translate(shape, {0, depth});
  Shape body = Union(shape, lip);
  DropShadow(image, body, {0, depth * 0.5f}, depth * 0.9f, WithAlpha(Hex(0x000000), 0.35f));
  Fill(image, Inflate(body, 2.5f), palette.rim);
  // The lip is the face moved down, and the face painted next leaves only its lower edge showing.
  Fill(image, lip, palette.dark);
  Fill(image, shape, VerticalGradient(b.minY, palette.light, b.maxY, palette.base));
  // The gloss stays 7% of the height inside the edge but at least 3 pixels: a 100 pixel face gives
  // 7, a 40 pixel one 3.
  float inset = std::max(3.0f, (b.maxY - b.minY) * 0.07f);
  Shape gloss = Intersect(Inflate(shape, -inset), Above((b.minY + b.maxY) * 0.5f, b));
  Fill(image, gloss,
       VerticalGradient(b.minY, WithAlpha(Hex(0xffffff), 0.55f), (b.minY + b.maxY) * 0.5f,
                        WithAlpha(Hex(0xffffff), 0.08f)));
}

void DrawMetal(Image& image, const Shape& shape, const Palette& palette) {
  Box b = shape.bounds;
  float size = std::max(b.maxX - b.minX, b.maxY - b.minY);
  DropShadow(image, shape, {0, size * 0.04f}, size * 0.05f, WithAlpha(Hex(0x000000), 0.4f));
  Fill(image, Inflate(shape, 2), palette.rim);
  Fill(image, shape, LinearGradient({b.minX, b.minY}, palette.light, {b.maxX, b.maxY}, palette.dark));
  // Shrinking by 8% of the larger side leaves the first gradient visible as a bevel, about 10
  // pixels on a 128 pixel disc.
  Shape face = Inflate(shape, -size * 0.08f);
  Fill(image, face,
       LinearGradient({b.minX, b.minY}, palette.base, {b.maxX, b.maxY},
                      Lerp(palette.base, palette.dark, 0.4f)));
  Vec2 shine{b.minX + (b.maxX - b.minX) * 0.35f, b.minY + (b.maxY - b.minY) * 0.3f};
  Fill(image, face,
       RadialGradient(shine, size * 0.5f, WithAlpha(palette.light, 0.8f), WithAlpha(palette.light, 0.0f)));
}

void DrawGlyph(Image& image, const Shape& glyph, Color fill, float outline) {
  DropShadow(image, glyph, {0, outline}, outline + 1, WithAlpha(Hex(0x000000), 0.45f));
  Fill(image, Inflate(glyph, outline), Hex(0x1c2430));
  Box b = glyph.bounds;
  Fill(image, glyph, VerticalGradient(b.minY, fill, b.maxY, Shade(fill, 0.86f)));
}

}  // namespace texgen
