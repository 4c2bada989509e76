/*
 * Describes shapes as functions returning a signed distance, negative inside and positive outside,
 * paired with a bounding box. Primitives compute the distance directly; the combining and moving
 * operations wrap copies of their input shapes in a new function and derive a new box. The
 * painting code visits only pixels near that box, so a box that is too small cuts the shape off.
 * Some distances are approximations away from the outline.
 */
#include "synth/shapes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace texgen {
namespace {

Box BoxAround(Vec2 c, float rx, float ry) { return {c.x - rx, c.y - ry, c.x + rx, c.y + ry}; }

Box BoxOf(const std::vector<Vec2>& points) {
  // Needs at least one point, because the box starts from the first.
  Box b{points[0].x, points[0].y, points[0].x, points[0].y};
  for (Vec2 p : points) {
    b.minX = std::min(b.minX, p.x);
    b.minY = std::min(b.minY, p.y);
    b.maxX = std::max(b.maxX, p.x);
    b.maxY = std::max(b.maxY, p.y);
  }
  return b;
}

// A lower bound of the distance from `p` to anything inside `b`.
float DistanceToBox(const Box& b, Vec2 p) {
  // At most one of the two differences is positive on each axis, and both are negative between the
  // sides, where 0 wins. A point inside the box therefore gets distance 0.
  float dx = std::max({b.minX - p.x, 0.0f, p.x - b.maxX});
  float dy = std::max({b.minY - p.y, 0.0f, p.y - b.maxY});
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// With y pointing down, positive angles turn clockwise on screen: (0, -1) turned by a quarter
// becomes (1, 0).
Vec2 Rotate(Vec2 v, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Box Merge(Box a, Box b) {
  return {std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX),
          std::max(a.maxY, b.maxY)};
}
Box Grow(Box b, float amount) { return {b.minX - amount, b.minY - amount, b.maxX + amount, b.maxY + amount}; }

Shape Circle(Vec2 centre, float radius) {
  return {[=](Vec2 p) { return Length(p - centre) - radius; }, BoxAround(centre, radius, radius)};
}

Shape Ellipse(Vec2 centre, Vec2 radii, float rotation) {
  // Using the larger radius in both directions keeps the box valid for any rotation.
  float reach = std::max(radii.x, radii.y);
  return {[=](Vec2 p) {
            Vec2 q = Rotate(p - centre, -rotation);
            float k0 = Length({q.x / radii.x, q.y / radii.y});
            float k1 = Length({q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
            // At the centre k1 is zero and the formula below would divide by it. Elsewhere the
            // result is an estimate of the distance that is exactly zero on the outline, where k0
            // is 1.
            if (k1 < 1e-6f) return -std::min(radii.x, radii.y);
            return k0 * (k0 - 1) / k1;
          },
          BoxAround(centre, reach, reach)};
}

Shape RoundedRect(Box box, float cornerRadius) {
  Vec2 centre{(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2};
  Vec2 half{(box.maxX - box.minX) / 2, (box.maxY - box.minY) / 2};
  // A radius larger than half a side would turn the shape inside out, so it is limited; at the
  // limit the short ends become half circles.
  float r = std::min({cornerRadius, half.x, half.y});
  return {[=](Vec2 p) {
            // Taking absolute values folds all four corners into one. For a box 236 by 96 with r =
            // 36, the middle of the right side gives qx = 36 and qy = -12, so the result is 36 + 0
            // - 36 = 0, on the outline.
            float qx = std::fabs(p.x - centre.x) - half.x + r;
            float qy = std::fabs(p.y - centre.y) - half.y + r;
            float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
            return outside + std::min(std::max(qx, qy), 0.0f) - r;
          },
          box};
}

Shape Polygon(std::vector<Vec2> points) {
  Box bounds = BoxOf(points);
  return {[pts = std::move(points)](Vec2 p) {
            // Distances stay squared until the end, which needs only one square root per point.
            float d = Dot(p - pts[0], p - pts[0]);
            bool inside = false;
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
              Vec2 e = pts[j] - pts[i], w = p - pts[i];
              // Clamping picks the nearest point on the edge segment, not on its endless line.
              // Neighbouring points must differ, or this divides zero by zero.
              float t = std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
              Vec2 b = w - e * t;
              d = std::min(d, Dot(b, b));
              // Counts edges crossed by a horizontal ray; an odd number means inside. Using >= at
              // one end and < at the other counts a shared corner once, and testing both
              // directions lets the points run either way round, as mirrored outlines do.
              bool c1 = p.y >= pts[i].y, c2 = p.y<pts[j].y, c3 = e.x * w.y> e.y * w.x;
              if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
            }
            return (inside ? -1.0f : 1.0f) * std::sqrt(d);
          },
          bounds};
}

Shape Capsule(Vec2 a, Vec2 b, float radiusA, float radiusB) {
  Box bounds = Merge(BoxAround(a, radiusA, radiusA), BoxAround(b, radiusB, radiusB));
  return {[=](Vec2 p) {
            Vec2 ab = b - a;
            // If both ends coincide, t becomes 0 and the shape is a circle of radiusA.
            float len2 = std::max(Dot(ab, ab), 1e-6f);
            float t = std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f);
            return Length(p - (a + ab * t)) - (radiusA + (radiusB - radiusA) * t);
          },
          bounds};
}

Shape Capsule(Vec2 a, Vec2 b, float radius) { return Capsule(a, b, radius, radius); }

Shape Path(const std::vector<Vec2>& points, float radius) {
  std::vector<Shape> parts;
  // Needs at least two points: with fewer there are no segments and Union has no first shape to
  // read. The round capsule ends also fill the joints.
  for (size_t i = 1; i < points.size(); ++i) parts.push_back(Capsule(points[i - 1], points[i], radius));
  return Union(parts);
}

Shape Star(Vec2 centre, float outer, float inner, int points, float rotation) {
  std::vector<Vec2> outline;
  for (int i = 0; i < points * 2; ++i) {
    // Angle 0 points up and angles grow clockwise. Five points give ten corners 36 degrees apart,
    // alternating between outer and inner radius.
    float angle = rotation + i * kPi / points;
    float r = (i % 2 == 0) ? outer : inner;
    outline.push_back({centre.x + std::sin(angle) * r, centre.y - std::cos(angle) * r});
  }
  return Polygon(std::move(outline));
}

Shape RegularPolygon(Vec2 centre, float radius, int sides, float rotation) {
  std::vector<Vec2> outline;
  for (int i = 0; i < sides; ++i) {
    float angle = rotation + i * 2 * kPi / sides;
    outline.push_back({centre.x + std::sin(angle) * radius, centre.y - std::cos(angle) * radius});
  }
  return Polygon(std::move(outline));
}

Shape Sector(Vec2 centre, float radius, float fromAngle, float toAngle) {
  std::vector<Vec2> wedge{centre};
  // About one step per 0.1 radian, so a quarter turn uses 15.
  int steps = std::max(2, static_cast<int>((toAngle - fromAngle) / 0.1f));
  for (int i = 0; i <= steps; ++i) {
    float angle = fromAngle + (toAngle - fromAngle) * i / steps;
    // Pushing the wedge out to 1.2 times the radius keeps its straight edges outside the circle,
    // so the arc comes from the circle itself.
    wedge.push_back({centre.x + std::sin(angle) * radius * 1.2f, centre.y - std::cos(angle) * radius * 1.2f});
  }
  return Intersect(Circle(centre, radius), Polygon(std::move(wedge)));
}

Shape Union(const Shape& a, const Shape& b) { return Union(std::vector<Shape>{a, b}); }

Shape Union(const std::vector<Shape>& shapes) {
  // The list must not be empty.
  Box bounds = shapes.front().bounds;
  for (const Shape& s : shapes) bounds = Merge(bounds, s.bounds);
  return {[shapes](Vec2 p) {
            float d = 1e9f;
            for (const Shape& s : shapes) {
              // A part whose box is already farther than the nearest part cannot be nearer.
              if (DistanceToBox(s.bounds, p) < d) d = std::min(d, s(p));
            }
            return d;
          },
          bounds};
}

Shape SmoothUnion(const Shape& a, const Shape& b, float blend) {
  return {[a, b, blend](Vec2 p) {
            float da = a(p);
            // Once b is at least `blend` farther away than a, h would be 1 and the formula would
            // return da, so evaluating b can be skipped.
            if (DistanceToBox(b.bounds, p) >= da + blend) return da;
            float db = b(p);
            float h = std::clamp(0.5f + 0.5f * (db - da) / blend, 0.0f, 1.0f);
            // The last term fills the joint. Where both distances are equal, h is 0.5 and the
            // surface moves out by a quarter of `blend`, which must be above zero.
            return db + (da - db) * h - blend * h * (1 - h);
          },
          Merge(a.bounds, b.bounds)};
}

Shape Subtract(const Shape& from, const Shape& cut) {
  // Negating `cut` swaps its inside and outside. Removing material can't enlarge the shape, so the
  // original box still holds.
  return {[from, cut](Vec2 p) { return std::max(from(p), -cut(p)); }, from.bounds};
}

Shape Intersect(const Shape& a, const Shape& b) {
  // Only the overlap of the two boxes can contain the result. For boxes that don't touch, min ends
  // up greater than max.
  Box bounds{std::max(a.bounds.minX, b.bounds.minX), std::max(a.bounds.minY, b.bounds.minY),
             std::min(a.bounds.maxX, b.bounds.maxX), std::min(a.bounds.maxY, b.bounds.maxY)};
  return {[a, b](Vec2 p) { return std::max(a(p), b(p)); }, bounds};
}

Shape Inflate(const Shape& shape, float amount) {
  // A negative amount shrinks the shape but keeps the old box, which is larger than needed yet
  // still encloses it.
  return {[shape, amount](Vec2 p) { return shape(p) - amount; }, Grow(shape.bounds, std::max(amount, 0.0f))};
}

Shape Outline(const Shape& shape, float width) {
  // The absolute value turns the filled shape into a band around its edge, reaching half the width
  // to each side.
  return {[shape, width](Vec2 p) { return std::fabs(shape(p)) - width / 2; }, Grow(shape.bounds, width / 2)};
}

Shape Translate(const Shape& shape, Vec2 offset) {
  Box b = shape.bounds;
  // The query point moves backwards, which shifts the shape forwards; rotation and scaling use the
  // same inverse step.
  return {[shape, offset](Vec2 p) { return shape(p - offset); },
          {b.minX + offset.x, b.minY + offset.y, b.maxX + offset.x, b.maxY + offset.y}};
}

Shape MirrorX(const Shape& shape, float axisX) {
  Box b = shape.bounds;
  return {[shape, axisX](Vec2 p) {
            // Mirroring swaps left and right, so the new minX comes from the old maxX: a box from
            // 10 to 30 mirrored at 100 spans 170 to 190.
            return shape({2 * axisX - p.x, p.y});
          },
          {2 * axisX - b.maxX, b.minY, 2 * axisX - b.minX, b.maxY}};
}

Shape RotateAbout(const Shape& shape, Vec2 pivot, float radians) {
  Box b = shape.bounds;
  std::vector<Vec2> corners{{b.minX, b.minY}, {b.maxX, b.minY}, {b.maxX, b.maxY}, {b.minX, b.maxY}};
  // The box stays axis-aligned, so it is rebuilt around the turned corners and may grow.
  for (Vec2& c : corners) c = pivot + Rotate(c - pivot, radians);
  return {[shape, pivot, radians](Vec2 p) { return shape(pivot + Rotate(p - pivot, -radians)); },
          BoxOf(corners)};
}

Shape ScaleAbout(const Shape& shape, Vec2 pivot, float factor) {
  Box b = shape.bounds;
  Vec2 lo = pivot + (Vec2{b.minX, b.minY} - pivot) * factor;
  Vec2 hi = pivot + (Vec2{b.maxX, b.maxY} - pivot) * factor;
  // Multiplying by `factor` afterwards keeps distances in pixels, so edges and strokes keep their
  // width. The factor must be positive.
  return {[shape, pivot, factor](Vec2 p) { return shape(pivot + (p - pivot) * (1 / factor)) * factor; },
          {lo.x, lo.y, hi.x, hi.y}};
}

Shape Baked(const Shape& shape, int width, int height) {
  // Copies of the returned shape share this grid through the pointer instead of duplicating it.
  auto grid = std::make_shared<std::vector<float>>(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) (*grid)[static_cast<size_t>(y) * width + x] = shape({x + 0.5f, y + 0.5f});
  }
  return {[grid, shape, width, height](Vec2 p) {
            float fx = p.x - 0.5f, fy = p.y - 0.5f;
            int x = static_cast<int>(std::floor(fx)), y = static_cast<int>(std::floor(fy));
            // Interpolation needs the neighbours at x + 1 and y + 1, so points near or beyond the
            // grid's edge fall back to the original shape. At a pixel centre inside the grid, tx
            // and ty are 0 and the stored value comes back unchanged.
            if (x < 0 || y < 0 || x + 1 >= width || y + 1 >= height) return shape(p);
            float tx = fx - x, ty = fy - y;
            auto at = [&](int gx, int gy) { return (*grid)[static_cast<size_t>(gy) * width + gx]; };
            float top = at(x, y) + (at(x + 1, y) - at(x, y)) * tx;
            float bottom = at(x, y + 1) + (at(x + 1, y + 1) - at(x, y + 1)) * tx;
            return top + (bottom - top) * ty;
          },
          shape.bounds};
}

}  // namespace texgen
