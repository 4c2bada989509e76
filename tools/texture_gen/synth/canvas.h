#pragma once
// Painting shapes onto images: fills with anti-aliased edges, outlines, gradients and soft
// shadows. Every operation composites over what is already there, so a sprite is drawn back
// to front like a painter would.

#include <functional>
#include <utility>
#include <vector>

#include "synth/image.h"
#include "synth/shapes.h"

namespace texgen {

// The colour a fill takes at each point (pixel units).
using Paint = std::function<Color(Vec2)>;

Paint Solid(Color c);
// Colour stops (position 0..1 along from -> to, colour), sorted by position.
Paint LinearGradient(Vec2 from, Vec2 to, std::vector<std::pair<float, Color>> stops);
Paint LinearGradient(Vec2 from, Color fromColor, Vec2 to, Color toColor);
Paint VerticalGradient(float topY, Color top, float bottomY, Color bottom);
Paint RadialGradient(Vec2 centre, float radius, Color inner, Color outer);

// Fills `shape`; `softness` (pixels) widens the anti-aliased edge beyond one pixel.
void Fill(Image& image, const Shape& shape, const Paint& paint, float softness = 1.0f);
void Fill(Image& image, const Shape& shape, Color color);
// Like Fill, but whatever falls off one edge re-enters at the opposite edge: stamping a
// tileable image with this keeps it seamless.
void FillWrapped(Image& image, const Shape& shape, const Paint& paint, float softness = 1.0f);
void Stroke(Image& image, const Shape& shape, float width, Color color);
// A blurred copy of the shape offset by `offset`, under whatever is drawn next.
void DropShadow(Image& image, const Shape& shape, Vec2 offset, float blur, Color color);
// A soft halo that fades over `radius` pixels outside the shape.
void Glow(Image& image, const Shape& shape, float radius, Color color);

}  // namespace texgen
