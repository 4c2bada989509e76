#pragma once
// Anti-aliasable 2D shapes as signed distance fields in pixel units: negative inside,
// positive outside, zero on the outline. Each shape carries a bounding box so painting
// touches only the pixels it can cover. Coordinates: x right, y down, origin top-left,
// pixel centres at +0.5.

#include <functional>
#include <vector>

namespace texgen {

inline constexpr float kPi = 3.14159265f;

struct Vec2 {
  float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
float Length(Vec2 v);
float Dot(Vec2 a, Vec2 b);
// `v` rotated by `radians` (clockwise on screen, since y points down).
Vec2 Rotate(Vec2 v, float radians);

struct Box {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
};
Box Merge(Box a, Box b);
Box Grow(Box b, float amount);

struct Shape {
  std::function<float(Vec2)> distance;
  Box bounds;
  float operator()(Vec2 p) const { return distance(p); }
};

Shape Circle(Vec2 centre, float radius);
// Approximate distance (exact on the axes), good for anti-aliasing and moderate offsets.
Shape Ellipse(Vec2 centre, Vec2 radii, float rotation = 0);
Shape RoundedRect(Box box, float cornerRadius);
// A closed polygon in either winding; self-intersection is not supported.
Shape Polygon(std::vector<Vec2> points);
// A segment with round caps whose radius goes from `radiusA` at `a` to `radiusB` at `b`.
Shape Capsule(Vec2 a, Vec2 b, float radiusA, float radiusB);
Shape Capsule(Vec2 a, Vec2 b, float radius);
// A polyline of capsules through `points` (a stroke with round joints).
Shape Path(const std::vector<Vec2>& points, float radius);
// A regular star: `points` tips at `outer`, notches at `inner`; first tip at `rotation`
// radians from straight up.
Shape Star(Vec2 centre, float outer, float inner, int points, float rotation = 0);
Shape RegularPolygon(Vec2 centre, float radius, int sides, float rotation = 0);
// A pie slice of a circle between two angles (radians, 0 = up, clockwise).
Shape Sector(Vec2 centre, float radius, float fromAngle, float toAngle);

Shape Union(const Shape& a, const Shape& b);
Shape Union(const std::vector<Shape>& shapes);
// Smooth union: blends the two within `blend` pixels (organic joints for silhouettes).
Shape SmoothUnion(const Shape& a, const Shape& b, float blend);
Shape Subtract(const Shape& from, const Shape& cut);
Shape Intersect(const Shape& a, const Shape& b);
// Grows (positive) or shrinks (negative) a shape by `amount` pixels.
Shape Inflate(const Shape& shape, float amount);
// A band of `width` pixels centred on the outline.
Shape Outline(const Shape& shape, float width);
Shape Translate(const Shape& shape, Vec2 offset);
// Mirrors the shape about the vertical line x = `axisX`.
Shape MirrorX(const Shape& shape, float axisX);
// Rotates the shape about `pivot` by `radians`.
Shape RotateAbout(const Shape& shape, Vec2 pivot, float radians);
// Scales the shape about `pivot`; distances scale with it.
Shape ScaleAbout(const Shape& shape, Vec2 pivot, float factor);

// The shape's distance sampled once per pixel of a `width` x `height` frame and looked up
// (bilinearly) afterwards: for complex shapes painted in several passes. Exact at pixel
// centres; outside the frame the original shape answers.
Shape Baked(const Shape& shape, int width, int height);

}  // namespace texgen
