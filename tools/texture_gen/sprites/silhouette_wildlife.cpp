// Bird and fish silhouettes: a parametric bird in flight (body, neck, bill, raised wing,
// tail) and a parametric fish (a body profile, tail, fins, an eye cut out), with the extra
// parts that make each species recognisable.

#include <cmath>

#include "sprites/silhouette.h"
#include "synth/shapes.h"

namespace texgen {
namespace {

// The kind sets the bill in FlyingBird: Flat becomes a rounded capsule, the other two a triangle,
// and Hooked drops its tip by 0.35 of the bill length instead of 0.12.
enum class Bill { Flat, Pointed, Hooked };

// Sizes are in pixels. The birds below fill this by position in a brace list, so reordering or
// inserting a field silently changes every one of them.
struct Bird {
  float bodyLength, bodyDepth;
  float neckLength;
  float headRadius;
  Bill bill;
  float billLength;
  float wingSpan;
  float tailLength;
  bool fingeredWings;  // separated primary feathers at the tip, as on raptors
};

// A wing in its own frame: x along the span, y across the chord, both in spans.
Shape Wing(Vec2 shoulder, float span, float angle, bool fingered) {
  // The negative y values are the leading edge and the list runs on around the tip to the trailing
  // edge. All values are shares of the span, so one outline serves wings of different sizes.
  static const Vec2 kOutline[] = {{0, -0.06f},   {0.35f, -0.12f}, {0.75f, -0.08f}, {1.0f, 0.02f},
                                  {0.8f, 0.14f}, {0.5f, 0.24f},   {0.15f, 0.28f},  {0, 0.2f}};
  std::vector<Vec2> points;
  for (Vec2 p : kOutline) points.push_back(shoulder + Rotate({p.x * span, p.y * span}, angle));
  Shape wing = Polygon(points);
  if (!fingered) return wing;
  std::vector<Shape> parts{wing};
  // Each finger starts near the outline's outer edge and tapers from 0.035 to 0.015 of the span.
  // The first runs from 0.82 to 1.08 spans, so on the eagle's 130 pixel wing it ends about 10
  // pixels past the tip; later ones start further in and further back.
  for (int i = 0; i < 4; ++i) {
    Vec2 from = shoulder + Rotate({span * (0.82f - i * 0.06f), span * (0.02f + i * 0.06f)}, angle);
    Vec2 to = shoulder + Rotate({span * (1.08f - i * 0.07f), span * (0.05f + i * 0.1f)}, angle);
    parts.push_back(Capsule(from, to, span * 0.035f, span * 0.015f));
  }
  return Union(parts);
}

// Builds a bird facing right from overlapping parts, each placed relative to the body centre or
// the head, so changing one size moves whatever hangs on it.
Shape FlyingBird(const Bird& b) {
  Vec2 body{118, 150};
  Shape torso = Ellipse(body, {b.bodyLength / 2, b.bodyDepth / 2}, -0.12f);
  // The neck pushes the head forward and up, y growing downwards. The duck (body 84 by 38, neck
  // 14) gets its head at about (167, 132); the goose, with a neck of 40, at about (191, 120).
  Vec2 head =
      body + Vec2{b.bodyLength * 0.45f + b.neckLength * 0.8f, -b.bodyDepth * 0.3f - b.neckLength * 0.45f};
  // The neck starts well inside the torso, so no gap can open at its root, and ends narrower than
  // the head so that the skull still bulges.
  Shape neck = Capsule(body + Vec2{b.bodyLength * 0.3f, -b.bodyDepth * 0.1f}, head, b.bodyDepth * 0.3f,
                       b.headRadius * 0.8f);
  Shape skull = Circle(head, b.headRadius);
  Vec2 billBase = head + Vec2{b.headRadius * 0.7f, 0};
  Vec2 billTip =
      billBase + Vec2{b.billLength, b.bill == Bill::Hooked ? b.billLength * 0.35f : b.billLength * 0.12f};
  float billDepth = b.bill == Bill::Flat ? b.headRadius * 0.45f : b.headRadius * 0.55f;
  Shape bill = Polygon({billBase + Vec2{0, -billDepth}, billTip, billBase + Vec2{0, billDepth}});
  // Replaces the triangle built above, because a flat bill needs a blunt, rounded end.
  if (b.bill == Bill::Flat) bill = Capsule(billBase, billTip, billDepth * 0.8f, billDepth * 0.55f);
  // The minus applies to both components, so the negative y puts the tail root slightly below the
  // body centre.
  Vec2 tailRoot = body - Vec2{b.bodyLength * 0.42f, -b.bodyDepth * 0.05f};
  Shape tail = Polygon(
      {tailRoot + Vec2{0, -b.bodyDepth * 0.25f}, tailRoot + Vec2{-b.tailLength, -b.tailLength * 0.12f},
       tailRoot + Vec2{-b.tailLength * 0.95f, b.tailLength * 0.25f}, tailRoot + Vec2{0, b.bodyDepth * 0.3f}});
  // The far wing is the same outline at 0.7 of the span, swept further back so that it shows
  // beside the near one.
  Shape farWing = Wing(body + Vec2{b.bodyLength * 0.05f, 0}, b.wingSpan * 0.7f, -2.35f, b.fingeredWings);
  Shape nearWing =
      Wing(body + Vec2{b.bodyLength * 0.12f, -b.bodyDepth * 0.2f}, b.wingSpan, -2.0f, b.fingeredWings);
  Shape bird = SmoothUnion(SmoothUnion(torso, neck, 8), skull, 5);
  bird = SmoothUnion(bird, tail, 6);
  // The bill and far wing join by a plain union to keep their edges crisp. The near wing is
  // blended with the torso alone, which rounds its shoulder without softening the head or tail.
  bird = Union({bird, bill, SmoothUnion(nearWing, torso, 6), farWing});
  // The eye is a hole, so it has to be cut last: a part joined afterwards could fill it again.
  return Subtract(bird, Circle(head + Vec2{b.headRadius * 0.25f, -b.headRadius * 0.25f}, 2.5f));
}

// TailOf has one case for each value; a new value needs a case there, or it gets the zero-radius
// fallback.
enum class TailFin { Forked, Round, Crescent, Shark };

struct Fish {
  float length, depth;  // pixels, nose to tail root and body height
  float fullness;       // where the body is deepest, 0 (nose) .. 1
  float peduncle;       // tail-root height as a share of depth
  TailFin tail;
  float tailSize;      // share of depth
  float dorsalHeight;  // share of depth; the fin sits around the deepest point
  bool adipose;        // the small second dorsal of salmon and trout
  bool barbels;
};

// Fish face right: the nose is at this x and the body runs towards smaller x. Subtracting from
// kMidY goes towards the back, adding goes towards the belly.
constexpr float kNoseX = 226, kMidY = 130;

// Half the body height `t` of the way from nose to tail.
float HalfDepth(const Fish& f, float t) {
  // The sine peaks where t raised to fullness is one half, so fullness works as an exponent: 0.75
  // puts the deepest point at t of about 0.40, 0.9 at about 0.46. The 0.999 and the small offset
  // keep the angle just below pi, so rounding cannot turn the sine negative at the tail.
  float shape = std::sin(kPi * std::pow(t, f.fullness) * 0.999f + 0.0001f);
  // Maps the sine's 0 to 1 onto peduncle to 1, so the tail root keeps its share of the height
  // instead of closing to a point.
  float taper = f.peduncle + (1 - f.peduncle) * shape;
  // The factor t * 6 closes the nose over the first sixth of the length, and the floor of 0.02
  // keeps the height above zero at t = 0. t must not be negative, since pow would give NaN for a
  // fractional exponent.
  return f.depth * 0.5f * std::fmax(taper * std::fmin(1.0f, t * 6), 0.02f);
}

// Samples HalfDepth along the back from nose to tail, then returns along the belly. The back is
// drawn a little fuller (1.05) than the belly (0.95).
Shape FishBody(const Fish& f) {
  std::vector<Vec2> outline;
  for (int i = 0; i <= 14; ++i) {
    float t = i / 14.0f;
    outline.push_back({kNoseX - t * f.length, kMidY - HalfDepth(f, t) * 1.05f});
  }
  // Stops at 1 because the first loop already placed the nose. The tail end is visited by both
  // loops on purpose: its two points form the upright edge that the tail fin covers.
  for (int i = 14; i >= 1; --i) {
    float t = i / 14.0f;
    outline.push_back({kNoseX - t * f.length, kMidY + HalfDepth(f, t) * 0.95f});
  }
  return Polygon(outline);
}

Shape TailOf(const Fish& f) {
  // The root lies 4 pixels inside the trunk, so the tail overlaps it and blends without a gap.
  Vec2 root{kNoseX - f.length + 4, kMidY};
  // Everything in the tail scales with s; for the salmon it is 58 * 1.1 = 63.8, which puts the
  // fork's tips about 38 pixels above and below the axis.
  float s = f.depth * f.tailSize;
  switch (f.tail) {
    case TailFin::Forked:
      return Polygon({root + Vec2{2, -s * 0.12f}, root + Vec2{-s * 0.75f, -s * 0.6f},
                      root + Vec2{-s * 0.45f, 0}, root + Vec2{-s * 0.75f, s * 0.6f},
                      root + Vec2{2, s * 0.12f}});
    case TailFin::Round:
      return SmoothUnion(Ellipse(root + Vec2{-s * 0.35f, 0}, {s * 0.4f, s * 0.45f}),
                         Capsule(root, root + Vec2{-s * 0.2f, 0}, s * 0.15f), 4);
    case TailFin::Crescent:
      return Subtract(
          Polygon({root + Vec2{4, -s * 0.1f}, root + Vec2{-s * 0.6f, -s * 0.8f}, root + Vec2{-s * 0.35f, 0},
                   root + Vec2{-s * 0.6f, s * 0.8f}, root + Vec2{4, s * 0.1f}}),
          Circle(root + Vec2{-s * 1.1f, 0}, s * 0.62f));
    case TailFin::Shark:
      // The upper lobe rises 0.95 of s while the lower drops only 0.5, which gives the uneven
      // shark tail.
      return Polygon({root + Vec2{6, -s * 0.12f}, root + Vec2{-s * 0.7f, -s * 0.95f},
                      root + Vec2{-s * 0.42f, -s * 0.05f}, root + Vec2{-s * 0.5f, s * 0.5f},
                      root + Vec2{6, s * 0.1f}});
  }
  return Circle(root, 0);
}

Shape FinsOf(const Fish& f) {
  float topY = kMidY - HalfDepth(f, 0.45f);
  float x = kNoseX - f.length * 0.45f;
  float h = f.depth * f.dorsalHeight;
  // The dorsal fin runs from 0.33 to 0.61 of the length with its tip at 0.47. Its base is sunk 4
  // pixels below the back line so that it fuses with the body.
  std::vector<Shape> fins{Polygon({{x + f.length * 0.12f, topY + 4},
                                   {x - f.length * 0.02f, topY - h},
                                   {x - f.length * 0.16f, topY + 4}})};
  // Uses the same 0.95 as FishBody's belly, so the fin's base follows the drawn edge; change both
  // together.
  float bottomY = kMidY + HalfDepth(f, 0.6f) * 0.95f;
  float ax = kNoseX - f.length * 0.65f;
  fins.push_back(Polygon({{ax + 14, bottomY - 3}, {ax - 2, bottomY + h * 0.5f}, {ax - 12, bottomY - 3}}));
  float px = kNoseX - f.length * 0.3f;
  fins.push_back(Polygon({{px + 10, kMidY + HalfDepth(f, 0.3f) * 0.9f - 2},
                          {px - 6, kMidY + HalfDepth(f, 0.3f) + h * 0.45f},
                          {px - 8, kMidY + HalfDepth(f, 0.3f) * 0.9f - 3}}));
  if (f.adipose) {
    float ad = kNoseX - f.length * 0.82f;
    fins.push_back(Ellipse({ad, kMidY - HalfDepth(f, 0.82f) - 2}, {6, 4}));
  }
  if (f.barbels)
    fins.push_back(
        Path({{kNoseX - 8, kMidY + 4}, {kNoseX - 4, kMidY + 14}, {kNoseX - 12, kMidY + 22}}, 1.8f));
  return Union(fins);
}

// Placed through HalfDepth, so the eye follows the head's slope: for the salmon it lands near
// (211, 127).
Shape EyeOf(const Fish& f, float size = 1) {
  return Circle({kNoseX - f.length * 0.08f, kMidY - HalfDepth(f, 0.08f) * 0.35f}, 3.5f * size);
}

Shape BasicFish(const Fish& f) {
  // The trunk is kept apart from the finished body because the gill mark below is clipped against
  // it.
  Shape trunk = FishBody(f);
  Shape body = SmoothUnion(SmoothUnion(trunk, TailOf(f), 4), FinsOf(f), 3);
  // The gill is a ring around a point near the nose, and the upright band keeps just its rear arc,
  // 0.14 to 0.25 of the length behind the nose.
  Shape gill = Intersect(Outline(Circle({kNoseX - f.length * 0.02f, kMidY}, f.length * 0.18f), 2.5f),
                         Polygon({{kNoseX - f.length * 0.25f, kMidY - f.depth},
                                  {kNoseX - f.length * 0.14f, kMidY - f.depth},
                                  {kNoseX - f.length * 0.14f, kMidY + f.depth},
                                  {kNoseX - f.length * 0.25f, kMidY + f.depth}}));
  // Clipping to the trunk shrunk by 6 pixels stops the gill short of the edge, so the cut never
  // splits the head from the body.
  return Subtract(Subtract(body, EyeOf(f)), Intersect(gill, Inflate(trunk, -6)));
}

//                  length depth fullness peduncle tail            size  dorsal adipose barbels
const Fish kSalmon{190, 58, 0.75f, 0.26f, TailFin::Forked, 1.1f, 0.35f, true, false};
const Fish kTrout{180, 52, 0.8f, 0.3f, TailFin::Forked, 1.05f, 0.32f, true, false};
const Fish kCarp{170, 76, 0.7f, 0.3f, TailFin::Forked, 0.95f, 0.4f, false, true};
const Fish kBass{176, 72, 0.8f, 0.3f, TailFin::Forked, 0.8f, 0.5f, false, false};
const Fish kTuna{190, 70, 0.9f, 0.1f, TailFin::Crescent, 1.4f, 0.45f, false, false};
const Fish kClownfish{150, 76, 0.65f, 0.38f, TailFin::Round, 0.8f, 0.35f, false, false};
const Fish kGreatWhite{200, 56, 0.9f, 0.15f, TailFin::Shark, 1.6f, 0.75f, false, false};

// Adds five pairs of small triangles between 0.72 and 0.92 of the length, 9.5 pixels apart. Each
// is sunk 2 pixels into the body and rises to its rear corner.
Shape Tuna() {
  std::vector<Shape> finlets{BasicFish(kTuna)};
  for (int i = 0; i < 5; ++i) {
    float t = 0.72f + i * 0.05f;
    float x = kNoseX - kTuna.length * t;
    float top = kMidY - HalfDepth(kTuna, t), bottom = kMidY + HalfDepth(kTuna, t) * 0.95f;
    finlets.push_back(Polygon({{x + 3, top + 2}, {x - 3, top - 6}, {x - 3, top + 2}}));
    finlets.push_back(Polygon({{x + 3, bottom - 2}, {x - 3, bottom + 6}, {x - 3, bottom - 2}}));
  }
  return Union(finlets);
}

// Both sharks share trunk, tail, fins and gills. The hammerhead adds an upright ellipse at the
// nose and moves the eye.
Shape Shark(bool hammerhead) {
  const Fish& f = kGreatWhite;
  Shape body = SmoothUnion(FishBody(f), TailOf(f), 4);
  float topY = kMidY - HalfDepth(f, 0.4f);
  Shape dorsal = Polygon({{kNoseX - f.length * 0.3f, topY + 6},
                          {kNoseX - f.length * 0.46f, topY - 40},
                          {kNoseX - f.length * 0.52f, topY + 6}});
  Shape pectoral = Polygon({{kNoseX - f.length * 0.28f, kMidY + 10},
                            {kNoseX - f.length * 0.5f, kMidY + 52},
                            {kNoseX - f.length * 0.4f, kMidY + 10}});
  float x2 = kNoseX - f.length * 0.75f;
  Shape second = Polygon({{x2 + 6, kMidY - HalfDepth(f, 0.75f) + 2},
                          {x2 - 4, kMidY - HalfDepth(f, 0.75f) - 12},
                          {x2 - 8, kMidY - HalfDepth(f, 0.75f) + 2}});
  Shape shark = SmoothUnion(SmoothUnion(body, dorsal, 4), Union(pectoral, second), 4);
  if (hammerhead) shark = SmoothUnion(shark, Ellipse({kNoseX - 10, kMidY - 2}, {9, 34}), 6);
  std::vector<Shape> gills;
  for (int i = 0; i < 4; ++i)
    gills.push_back(Capsule({kNoseX - 44.0f - i * 7, kMidY - 8}, {kNoseX - 46.0f - i * 7, kMidY + 10}, 1.2f));
  // The hammer's top is at kMidY - 36, so an eye at kMidY - 30 with radius 3.2 sits inside its
  // upper end.
  Vec2 eye = hammerhead ? Vec2{kNoseX - 10, kMidY - 30} : Vec2{kNoseX - 22, kMidY - 6};
  return Subtract(Subtract(shark, Circle(eye, 3.2f)), Union(gills));
}

Shape Swordfish() {
  Fish f{170, 54, 0.8f, 0.12f, TailFin::Crescent, 1.5f, 0.2f, false, false};
  Shape sail = Polygon({{kNoseX - 30, kMidY - 20},
                        {kNoseX - 48, kMidY - 74},
                        {kNoseX - 88, kMidY - 30},
                        {kNoseX - 96, kMidY - 24}});
  // Starts 6 pixels inside the nose and tapers to a point 26 pixels beyond it.
  Shape sword = Capsule({kNoseX - 6, kMidY - 4}, {kNoseX + 26, kMidY - 8}, 4, 1);
  // The sword reaches past kNoseX, so the whole fish moves 22 pixels left to make room. Body and
  // sword need the same shift or they come apart.
  Shape body = Translate(Union({BasicFish(f), sail}), {-22, 0});
  return Union(body, Translate(sword, {-22, 0}));
}

Shape Pufferfish() {
  Vec2 c{136, 128};
  Shape spikes = Star(c, 76, 58, 22);
  // The circle's radius of 62 exceeds the star's inner 58, so it fills the notches and leaves
  // separate spikes standing 14 pixels proud.
  Shape body = Union(Circle(c, 62), spikes);
  Shape tail = Polygon({{c.x - 56, c.y}, {c.x - 96, c.y - 24}, {c.x - 90, c.y + 24}});
  Shape fin = Polygon({{c.x + 2, c.y - 58}, {c.x - 20, c.y - 84}, {c.x - 26, c.y - 58}});
  return Subtract(Union({body, tail, fin}), Circle(c + Vec2{32, -14}, 6));
}

Shape Duck() { return FlyingBird({84, 38, 14, 13, Bill::Flat, 20, 110, 18, false}); }
Shape Goose() { return FlyingBird({92, 40, 40, 12, Bill::Flat, 18, 124, 20, false}); }
// The tail of 84 ends at x of about 0.4, so a longer one would cross x = 0.
Shape Pheasant() { return FlyingBird({80, 36, 14, 12, Bill::Pointed, 12, 92, 84, false}); }
Shape Seagull() { return FlyingBird({74, 30, 10, 12, Bill::Hooked, 16, 140, 22, false}); }
Shape Pigeon() { return FlyingBird({70, 36, 8, 12, Bill::Pointed, 9, 100, 30, false}); }
Shape Eagle() { return FlyingBird({86, 38, 10, 15, Bill::Hooked, 18, 130, 34, true}); }

}  // namespace

void AddBirdSilhouettes(std::vector<Asset>& out) {
  out.push_back(SpriteAsset("icon_bird_duck", [] { return SilhouetteIcon(Duck()); }));
  out.push_back(SpriteAsset("icon_bird_goose", [] { return SilhouetteIcon(Goose()); }));
  out.push_back(SpriteAsset("icon_bird_pheasant", [] { return SilhouetteIcon(Pheasant()); }));
  out.push_back(SpriteAsset("icon_bird_seagull", [] { return SilhouetteIcon(Seagull()); }));
  out.push_back(SpriteAsset("icon_bird_pigeon", [] { return SilhouetteIcon(Pigeon()); }));
  out.push_back(SpriteAsset("icon_bird_eagle", [] { return SilhouetteIcon(Eagle()); }));
}

// The lambdas name the constants without capturing them, which works because those live at
// namespace scope and outlast this call.
void AddFishSilhouettes(std::vector<Asset>& out) {
  out.push_back(SpriteAsset("icon_fish_salmon", [] { return SilhouetteIcon(BasicFish(kSalmon)); }));
  out.push_back(SpriteAsset("icon_fish_trout", [] { return SilhouetteIcon(BasicFish(kTrout)); }));
  out.push_back(SpriteAsset("icon_fish_carp", [] { return SilhouetteIcon(BasicFish(kCarp)); }));
  out.push_back(SpriteAsset("icon_fish_bass", [] { return SilhouetteIcon(BasicFish(kBass)); }));
  out.push_back(SpriteAsset("icon_fish_tuna", [] { return SilhouetteIcon(Tuna()); }));
  out.push_back(SpriteAsset("icon_fish_clownfish", [] { return SilhouetteIcon(BasicFish(kClownfish)); }));
  out.push_back(SpriteAsset("icon_fish_pufferfish", [] { return SilhouetteIcon(Pufferfish()); }));
  out.push_back(SpriteAsset("icon_fish_swordfish", [] { return SilhouetteIcon(Swordfish()); }));
  out.push_back(SpriteAsset("icon_shark_great_white", [] { return SilhouetteIcon(Shark(false)); }));
  out.push_back(SpriteAsset("icon_shark_hammerhead", [] { return SilhouetteIcon(Shark(true)); }));
}

}  // namespace texgen
