// Ground-animal silhouettes built from one parametric four-legged body (torso, shoulder mass,
// neck, head and muzzle, jointed legs, ears, tail) plus the species' antlers or horns; the
// hares sit up on their haunches instead.

#include <cmath>

#include "sprites/silhouette.h"

namespace texgen {
namespace {

// The y where feet stand; y grows downwards. Bodies are placed freely above it and the legs
// stretch to reach it.
constexpr float kGround = 222;

enum class Ears { Pointed, Round, Tufted };
enum class Tail { Stub, Bushy, Thin, Long };
enum class Headgear { None, DeerAntlers, RoeAntlers, ElkAntlers, MooseAntlers, GoatHorns, BisonHorns, Tusks };

// One animal's proportions, in absolute pixels of the 256x256 frame with the head to the right.
// The tables below fill it by position, so reordering or inserting a field shifts their values,
// often without an error as most are plain floats.
struct Build {
  Vec2 body, bodyRadii;  // torso
  Vec2 hump, humpRadii;  // shoulder mass; zero radii for none
  Vec2 head, headRadii;
  float headTilt;  // radians, positive turns the muzzle down
  Vec2 muzzle;     // snout tip
  float muzzleRadius;
  float neckWidth;
  float frontX, backX;  // where the leg pairs leave the torso
  float legWidth;
  Ears ears;
  float earSize;
  Tail tail;
  // Scales the whole tail, not just its length. Zero together with Stub means no tail at all.
  float tailLength;
  Headgear gear;
};

// The upper part tapers to 0.62 of the width and the lower starts at 0.6, so the joint has no
// visible step. The hoof reaches further forward (0.7) than back (0.55), because the animals face
// right, and ends 2 px below the foot point.
Shape Leg(Vec2 top, Vec2 joint, Vec2 foot, float width) {
  return Union(
      {Capsule(top, joint, width, width * 0.62f), Capsule(joint, foot, width * 0.6f, width * 0.48f),
       RoundedRect({foot.x - width * 0.55f, foot.y - width * 0.5f, foot.x + width * 0.7f, foot.y + 2}, 2)});
}

// Legs start inside the torso, a fifth of its half-height below the centre, so the join is
// covered. The deer's start at 128 + 5.2 = 133.2 and bend halfway to the ground, at 177.6. Hind
// legs start 4 px higher and are thicker than the front ones.
Shape Legs(const Build& b) {
  float top = b.body.y + b.bodyRadii.y * 0.2f;
  float knee = top + (kGround - top) * 0.5f;
  float w = b.legWidth;
  // A walking stance: one leg of each pair reaching forward, the other planted back.
  return Union({Leg({b.frontX, top}, {b.frontX + 4, knee}, {b.frontX + 2, kGround}, w),
                Leg({b.frontX - 6, top}, {b.frontX + 10, knee}, {b.frontX + 22, kGround}, w * 0.9f),
                Leg({b.backX, top - 4}, {b.backX + 12, knee + 6}, {b.backX + 2, kGround}, w * 1.25f),
                Leg({b.backX + 8, top - 4}, {b.backX - 6, knee + 4}, {b.backX - 16, kGround}, w * 1.15f)});
}

Shape EarsOf(const Build& b) {
  // Slightly behind the head's centre and near its top: for the deer (182.4, 75.6). The triangular
  // ears reach 0.3 of their size below this point at the back, which roots them in the head.
  Vec2 base = b.head + Vec2{-b.headRadii.x * 0.35f, -b.headRadii.y * 0.7f};
  float s = b.earSize;
  switch (b.ears) {
    case Ears::Round:
      return Circle(base + Vec2{0, -s * 0.2f}, s * 0.55f);
    case Ears::Tufted:
      return Union(Polygon({base + Vec2{-s * 0.5f, s * 0.3f}, base + Vec2{0, -s * 1.3f},
                            base + Vec2{s * 0.5f, s * 0.3f}}),
                   Capsule(base + Vec2{0, -s * 1.2f}, base + Vec2{0, -s * 1.7f}, 1.5f));
    case Ears::Pointed:
      return Polygon(
          {base + Vec2{-s * 0.6f, s * 0.3f}, base + Vec2{-s * 0.5f, -s}, base + Vec2{s * 0.5f, s * 0.2f}});
  }
  // Reached only by a value outside the enum; a circle of zero radius stands for no ears.
  return Circle(base, 0);
}

Shape TailOf(const Build& b) {
  // The root is at 0.95 of the torso's half-length, a little inside its rear end, so that the tail
  // overlaps the body.
  Vec2 root = b.body + Vec2{-b.bodyRadii.x * 0.95f, -b.bodyRadii.y * 0.35f};
  float l = b.tailLength;
  switch (b.tail) {
    case Tail::Stub:
      return Ellipse(root + Vec2{-3, 2}, {l * 0.45f, l * 0.3f}, -0.6f);
    case Tail::Bushy:
      // The ellipse is centred behind and below the root and tilted to hang. For the wolf's length
      // of 60 that is 24 px back and 18 down, with radii of 33 and 11.4.
      return Ellipse(root + Vec2{-l * 0.4f, l * 0.3f}, {l * 0.55f, l * 0.19f}, -0.65f);
    case Tail::Thin:
      return Path({root, root + Vec2{-l * 0.3f, l * 0.5f}, root + Vec2{-l * 0.35f, l}}, 2.8f);
    case Tail::Long:
      // Falls away from the body and then lifts at the end: the drop goes from 0.6 of the length
      // back to 0.4.
      return Path({root, root + Vec2{-l * 0.5f, l * 0.5f}, root + Vec2{-l * 0.8f, l * 0.6f},
                   root + Vec2{-l, l * 0.4f}},
                  4.5f);
  }
  return Circle(root, 0);
}

// Branched antlers rising from `base` and sweeping back: a beam with `tines` points forward-up.
Shape Antlers(Vec2 base, float height, int tines, float sweep) {
  Vec2 top = base + Vec2{-sweep, -height};
  // The beam rises steeply first and leans back more towards the top: it has used a fifth of the
  // sweep at 0.45 of the height and just over half at 0.8.
  std::vector<Vec2> beam{base, base + Vec2{-sweep * 0.2f, -height * 0.45f},
                         base + Vec2{-sweep * 0.55f, -height * 0.8f}, top};
  std::vector<Shape> parts{Path(beam, 3.2f)};
  for (int i = 1; i <= tines; ++i) {
    // Dividing by tines + 1 keeps points off both ends: three tines sit at 1/4, 1/2 and 3/4. Their
    // roots are on the straight line from base to top, which with a sweep runs a little behind the
    // bowed beam, and they point forward across it. No tines leaves the bare beam.
    float t = i / (tines + 1.0f);
    Vec2 from = base + (top - base) * t;
    parts.push_back(Capsule(from, from + Vec2{height * 0.22f, -height * 0.28f}, 2.6f, 1.2f));
  }
  return Union(parts);
}

Shape HeadgearOf(const Build& b) {
  // The anchor for antlers and horns, near the top of the skull. Beards and tusks hang from the
  // head or muzzle instead, so they follow when those are moved.
  Vec2 crown = b.head + Vec2{-b.headRadii.x * 0.15f, -b.headRadii.y * 0.8f};
  switch (b.gear) {
    case Headgear::DeerAntlers:
      // Two antlers a few pixels apart, the second shorter and swept less, so that both can be
      // told apart in a flat silhouette.
      return Union(Antlers(crown, 62, 3, 18), Antlers(crown + Vec2{8, 0}, 56, 3, 8));
    case Headgear::RoeAntlers:
      return Union(Antlers(crown, 28, 2, 2), Antlers(crown + Vec2{5, 0}, 26, 1, 0));
    case Headgear::ElkAntlers:
      return Union(Antlers(crown, 86, 5, 44), Antlers(crown + Vec2{8, 0}, 80, 4, 30));
    case Headgear::MooseAntlers: {
      Shape palm = Ellipse(crown + Vec2{-24, -22}, {30, 14}, -0.35f);
      std::vector<Shape> parts{palm, Capsule(crown, crown + Vec2{-12, -14}, 5)};
      // Five short points along the palm's upper edge, each 12 px further forward and 3 px higher
      // than the last: from (-46, -30) to (2, -42) relative to the crown.
      for (int i = 0; i < 5; ++i) {
        Vec2 edge = crown + Vec2{-46.0f + i * 12.0f, -30.0f - i * 3.0f};
        parts.push_back(Capsule(edge, edge + Vec2{2, -12}, 3.5f, 1.5f));
      }
      // Hangs from the underside of the head, 16 px long, and narrows downwards.
      Shape bell = Capsule(b.head + Vec2{4, b.headRadii.y * 0.6f},
                           b.head + Vec2{2, b.headRadii.y * 0.6f + 16}, 4, 2.5f);
      return Union(Union(parts), bell);
    }
    case Headgear::GoatHorns: {
      Shape horns =
          Path({crown, crown + Vec2{-8, -16}, crown + Vec2{-22, -20}, crown + Vec2{-30, -10}}, 3.5f);
      Shape beard = Polygon({b.muzzle + Vec2{-16, 2}, b.muzzle + Vec2{-6, 2}, b.muzzle + Vec2{-14, 22}});
      return Union(horns, beard);
    }
    case Headgear::BisonHorns: {
      Shape horn = Path({crown + Vec2{6, 4}, crown + Vec2{14, -4}, crown + Vec2{14, -14}}, 3.2f);
      Shape beard = Ellipse(b.head + Vec2{-2, b.headRadii.y * 0.9f}, {9, 14});
      return Union(horn, beard);
    }
    case Headgear::Tusks:
      return Path({b.muzzle + Vec2{-10, 4}, b.muzzle + Vec2{-4, -2}, b.muzzle + Vec2{-2, -8}}, 2.2f);
    case Headgear::None:
      break;
  }
  return Circle(crown, 0);
}

// Assembles the animal from the torso outwards. The blend width shrinks with the part, from 10 for
// hump and neck to 3 for ears, since a wide blend would swallow small features. Every part must
// touch or overlap what is already there, or it would float.
Shape Quadruped(const Build& b) {
  Shape torso = Ellipse(b.body, b.bodyRadii);
  // Only the x radius is tested, so leaving both radii empty in a table skips the shoulder mass.
  if (b.humpRadii.x > 0) torso = SmoothUnion(torso, Ellipse(b.hump, b.humpRadii), 10);
  Vec2 neckBase = b.body + Vec2{b.bodyRadii.x * 0.55f, -b.bodyRadii.y * 0.25f};
  Shape neck = Capsule(neckBase, b.head, b.neckWidth, b.neckWidth * 0.65f);
  // The muzzle is a cone from the head's centre to the snout tip. It is placed by the muzzle
  // point, not by the tilt, so the two have to be tuned together.
  Shape head = SmoothUnion(Ellipse(b.head, b.headRadii, b.headTilt),
                           Capsule(b.head, b.muzzle, b.headRadii.y * 0.7f, b.muzzleRadius), 6);
  Shape animal = SmoothUnion(SmoothUnion(torso, neck, 10), head, 6);
  animal = SmoothUnion(animal, Legs(b), 8);
  animal = SmoothUnion(animal, EarsOf(b), 3);
  if (b.tail != Tail::Stub || b.tailLength > 0) animal = SmoothUnion(animal, TailOf(b), 4);
  // A plain union, without blending, keeps antlers, horns and tusks crisp where they meet the
  // head.
  if (b.gear != Headgear::None) animal = Union(animal, HeadgearOf(b));
  return animal;
}

// Hares and rabbits sit upright: a big haunch, short forelegs, long ears.
Shape SittingHare(float earLength, float scale) {
  Vec2 o{128, 222};
  // Offsets are taken from a point on the ground, with negative y upwards, so scaling grows the
  // hare from its feet and it stays standing at y=222.
  auto at = [&](float x, float y) { return o + Vec2{x, y} * scale; };
  Shape haunch = Ellipse(at(-20, -48), Vec2{50, 44} * scale);
  Shape chest = Ellipse(at(22, -78), Vec2{30, 40} * scale, 0.4f);
  Shape head = Ellipse(at(44, -124), Vec2{26, 20} * scale, 0.3f);
  Shape foot = Ellipse(at(-4, -6), Vec2{44, 8} * scale);
  Shape foreleg = Capsule(at(32, -60), at(44, -4), 7 * scale, 5 * scale);
  // The ear length is scaled too, since it goes through the same mapping. Each ear's centre rises
  // by about half the length and its half-height is a little over half, so a longer ear grows
  // upwards and its lower end stays in the head.
  Shape ears = Union(Ellipse(at(30, -124 - earLength * 0.5f), Vec2{8, earLength * 0.55f} * scale, -0.35f),
                     Ellipse(at(40, -126 - earLength * 0.48f), Vec2{7, earLength * 0.52f} * scale, -0.15f));
  Shape tail = Circle(at(-66, -40), 10 * scale);
  // Only haunch, chest and head melt into each other; foot, foreleg and tail are joined with hard
  // edges so they stay readable.
  Shape body = SmoothUnion(SmoothUnion(haunch, chest, 16 * scale), head, 8 * scale);
  return SmoothUnion(Union({body, foot, foreleg, tail}), ears, 4);
}

// Torso, hump, head, head radii, tilt, muzzle, muzzle r, neck, front x, back x, leg, ears, tail.
const Build kDeer{{122, 128}, {52, 26},      {}, {},         {188, 84}, {16, 12},
                  0.5f,       {210, 98},     6,  11,         158,       86,
                  6.5f,       Ears::Pointed, 16, Tail::Stub, 10,        Headgear::DeerAntlers};
// A Stub tail of length 0: this deer is drawn without one.
const Build kRoeDeer{{122, 136}, {46, 24},      {}, {},         {180, 96}, {14, 11},
                     0.5f,       {200, 108},    5,  10,         152,       90,
                     5.5f,       Ears::Pointed, 15, Tail::Stub, 0,         Headgear::RoeAntlers};
const Build kElk{{116, 130}, {60, 30},      {150, 112}, {30, 20},   {196, 86}, {18, 13},
                 0.45f,      {222, 100},    7,          15,         160,       76,
                 8,          Ears::Pointed, 14,         Tail::Stub, 10,        Headgear::ElkAntlers};
const Build kMoose{{114, 126}, {60, 32},      {146, 104}, {34, 22},   {204, 104}, {20, 14},
                   0.6f,       {232, 124},    11,         16,         160,        72,
                   8.5f,       Ears::Pointed, 14,         Tail::Stub, 0,          Headgear::MooseAntlers};
const Build kBoar{{118, 156}, {66, 34},      {150, 140}, {34, 28},   {190, 152}, {22, 18},
                  0.35f,      {230, 170},    8,          20,         162,        76,
                  9,          Ears::Pointed, 14,         Tail::Thin, 24,         Headgear::Tusks};
const Build kWolf{{118, 146}, {56, 22},      {}, {},          {194, 112}, {18, 13},
                  0.25f,      {226, 124},    6,  14,          160,        80,
                  6.5f,       Ears::Pointed, 16, Tail::Bushy, 60,         Headgear::None};
// The body sits lower than the wolf's, so its legs come out shorter: about 51 px from their tops
// to the ground against 72.
const Build kFox{{120, 168}, {44, 17},      {}, {},          {178, 144}, {15, 11},
                 0.2f,       {206, 154},    4,  10,          152,        90,
                 4.5f,       Ears::Pointed, 16, Tail::Bushy, 74,         Headgear::None};
const Build kBear{{120, 146}, {70, 42},    {150, 118}, {38, 26},   {204, 140}, {24, 20},
                  0.3f,       {232, 152},  9,          22,         170,        72,
                  13,         Ears::Round, 16,         Tail::Stub, 0,          Headgear::None};
// The shoulder mass peaks at y=66, well above the torso's top at 102, and the head hangs lower
// than the torso's centre with a strong tilt.
const Build kBison{{112, 140}, {62, 38},      {152, 106}, {44, 40},   {206, 150}, {20, 22},
                   0.9f,       {214, 172},    10,         18,         162,        70,
                   10,         Ears::Pointed, 8,          Tail::Thin, 40,         Headgear::BisonHorns};
const Build kGoat{{120, 150}, {48, 26},      {}, {},         {180, 106}, {16, 12},
                  0.6f,       {200, 122},    6,  11,         152,        88,
                  6.5f,       Ears::Pointed, 12, Tail::Stub, 10,         Headgear::GoatHorns};
const Build kLynx{{120, 160}, {50, 24},     {}, {},         {184, 132}, {18, 16},
                  0.1f,       {200, 138},   8,  14,         158,        84,
                  7.5f,       Ears::Tufted, 16, Tail::Stub, 14,         Headgear::None};
const Build kPuma{{118, 162}, {58, 22}, {}, {},          {188, 140}, {17, 14},   0.15f, {204, 146},    7, 13,
                  162,        82,       7,  Ears::Round, 11,         Tail::Long, 84,    Headgear::None};

}  // namespace

// The names are keys as well: AddKindIcons looks its silhouettes up by them in the list built so
// far and silently skips a kind whose name it can't find. Rename an entry in both places, and add
// these before the kinds.
void AddMammalSilhouettes(std::vector<Asset>& out) {
  struct Entry {
    const char* name;
    const Build* build;
  };
  // Must be static: the lambdas below hold references to these entries and may run after this
  // function has returned.
  static const Entry kAnimals[] = {{"icon_animal_deer", &kDeer}, {"icon_animal_roe_deer", &kRoeDeer},
                                   {"icon_animal_elk", &kElk},   {"icon_animal_moose", &kMoose},
                                   {"icon_animal_boar", &kBoar}, {"icon_animal_wolf", &kWolf},
                                   {"icon_animal_fox", &kFox}};
  for (const Entry& e : kAnimals)
    out.push_back(SpriteAsset(e.name, [&e] { return SilhouetteIcon(Quadruped(*e.build)); }));
  out.push_back(SpriteAsset("icon_animal_rabbit", [] { return SilhouetteIcon(SittingHare(40, 1.0f)); }));
  static const Entry kMore[] = {{"icon_animal_bear", &kBear},
                                {"icon_animal_bison", &kBison},
                                {"icon_animal_goat", &kGoat},
                                {"icon_animal_lynx", &kLynx},
                                {"icon_animal_puma", &kPuma}};
  for (const Entry& e : kMore)
    out.push_back(SpriteAsset(e.name, [&e] { return SilhouetteIcon(Quadruped(*e.build)); }));
  // The rabbit's drawing with longer ears (62 against 40) and 5% larger.
  out.push_back(SpriteAsset("icon_animal_hare", [] { return SilhouetteIcon(SittingHare(62, 1.05f)); }));
}

}  // namespace texgen
