// Country flags for the player profile (192x128, rounded corners, a thin rim and a light
// sheen), drawn from stripes, crosses, circles and stars. The list order is the order of the
// profile's country indices: add new flags at the end only, or saved countries change.

#include <cmath>
#include <functional>

#include "sprites/sprites.h"
#include "sprites/style.h"
#include "synth/shapes.h"

namespace texgen {
namespace {

// The 4 pixel margin in the 192x128 image leaves room for the shadow. The cloth is thus 184 by 120
// pixels, and y grows downwards.
constexpr Box kFlag{4, 4, 188, 124};
constexpr float kW = kFlag.maxX - kFlag.minX;
constexpr float kH = kFlag.maxY - kFlag.minY;

// A point given as fractions of the flag's width and height.
Vec2 At(float fx, float fy) { return {kFlag.minX + fx * kW, kFlag.minY + fy * kH}; }
// A box given as fractions, widened by a pixel so neighbouring bands meet without seams.
Shape Band(float x0, float y0, float x1, float y1) {
  Vec2 a = At(x0, y0), b = At(x1, y1);
  // Sides on the flag's border are pushed out by 4 pixels, to the image edge, so that colour
  // reaches under the rim; inner sides get half a pixel. A left third therefore runs from x = 0 to
  // about 65.8.
  return RoundedRect({a.x - (x0 <= 0 ? 4 : 0.5f), a.y - (y0 <= 0 ? 4 : 0.5f), b.x + (x1 >= 1 ? 4 : 0.5f),
                      b.y + (y1 >= 1 ? 4 : 0.5f)},
                     0);
}

using Design = std::function<void(Image&)>;

Design Vertical(std::vector<uint32_t> colours) {
  return [colours](Image& image) {
    float n = static_cast<float>(colours.size());
    // Bands are equal in width, so a wider one is made by repeating its colour. Neighbours overlap
    // by a pixel, where the later one wins.
    for (size_t i = 0; i < colours.size(); ++i) Fill(image, Band(i / n, 0, (i + 1) / n, 1), Hex(colours[i]));
  };
}

Design Horizontal(std::vector<uint32_t> colours) {
  return [colours](Image& image) {
    float n = static_cast<float>(colours.size());
    // Three colours give bands of 40 pixels each, before the widening done by Band.
    for (size_t i = 0; i < colours.size(); ++i) Fill(image, Band(0, i / n, 1, (i + 1) / n), Hex(colours[i]));
  };
}

// A Nordic cross with its upright at 36 % of the width; `inner` (0 for none) is a narrower
// cross laid inside, as on Norway's flag.
Design Nordic(uint32_t field, uint32_t cross, uint32_t inner) {
  // Captured by value, because the design is run long after the arguments are gone. The fractions
  // differ so that both arms look equally thick: 0.14 of 184 and 0.22 of 120 pixels are both about
  // 26.
  return [=](Image& image) {
    Fill(image, Band(0, 0, 1, 1), Hex(field));
    Fill(image, Band(0.29f, 0, 0.43f, 1), Hex(cross));
    Fill(image, Band(0, 0.39f, 1, 0.61f), Hex(cross));
    // Since 0 means no inner cross, pure black cannot be used as an inner colour.
    if (inner == 0) return;
    Fill(image, Band(0.325f, 0, 0.395f, 1), Hex(inner));
    Fill(image, Band(0, 0.445f, 1, 0.555f), Hex(inner));
  };
}

void Japan(Image& image) {
  Fill(image, Band(0, 0, 1, 1), Hex(0xffffff));
  // Sized by the height alone, as the other round emblems are, so that the disc stays a circle.
  Fill(image, Circle(At(0.5f, 0.5f), 0.3f * kH), Hex(0xbc002d));
}

void China(Image& image) {
  Fill(image, Band(0, 0, 1, 1), Hex(0xde2910));
  Color yellow = Hex(0xffde00);
  Fill(image, Star(At(0.167f, 0.25f), 0.15f * kH, 0.06f * kH, 5), yellow);
  const Vec2 kSmall[] = {{0.333f, 0.1f}, {0.4f, 0.2f}, {0.4f, 0.35f}, {0.333f, 0.45f}};
  for (Vec2 s : kSmall) {
    Vec2 at = At(s.x, s.y);
    // The vector from the small star to the large one gives the turn, measured from straight up: y
    // is negated because it grows downwards. A small star level with the large one and to its
    // right would get -90 degrees.
    Vec2 to = At(0.167f, 0.25f) - at;
    Fill(image, Star(at, 0.05f * kH, 0.02f * kH, 5, std::atan2(to.x, -to.y)), yellow);
  }
}

void UnitedStates(Image& image) {
  // Even stripes are red, so with 13 of them both the top and the bottom one are red.
  for (int i = 0; i < 13; ++i)
    Fill(image, Band(0, i / 13.0f, 1, (i + 1) / 13.0f), Hex(i % 2 ? 0xffffff : 0xb22234));
  Fill(image, Band(0, 0, 0.4f, 7 / 13.0f), Hex(0x3c3b6e));
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 6; ++col) {
      // Even rows shift left and odd rows right by an eighth of a column, which staggers them
      // while keeping the grid centred in the blue field. The first star of row 0 sits at x = 8.6
      // and that of row 1 at about 11.7.
      Vec2 at = At((col + 0.5f + (row % 2) * 0.25f - 0.125f) * 0.4f / 6, (row + 0.5f) * (7 / 13.0f) / 5);
      Fill(image, Star(at, 3.4f, 1.4f, 5), Hex(0xffffff));
    }
  }
}

void UnitedKingdom(Image& image) {
  Fill(image, Band(0, 0, 1, 1), Hex(0x012169));
  Vec2 tl = At(0, 0), tr = At(1, 0), bl = At(0, 1), br = At(1, 1);
  // The layers depend on this order: white diagonals, red diagonals, white cross, red cross. Each
  // white shape is wider than the red one that follows, and the difference remains as its border.
  Fill(image, Union(Capsule(tl, br, 0.1f * kH), Capsule(tr, bl, 0.1f * kH)), Hex(0xffffff));
  Fill(image, Union(Capsule(tl, br, 0.035f * kH), Capsule(tr, bl, 0.035f * kH)), Hex(0xc8102e));
  Fill(image, Union(Band(0.44f, 0, 0.56f, 1), Band(0, 0.333f, 1, 0.667f)), Hex(0xffffff));
  Fill(image, Union(Band(0.467f, 0, 0.533f, 1), Band(0, 0.4f, 1, 0.6f)), Hex(0xc8102e));
}

void Brazil(Image& image) {
  Fill(image, Band(0, 0, 1, 1), Hex(0x009c3b));
  Fill(image, Polygon({At(0.5f, 0.09f), At(0.92f, 0.5f), At(0.5f, 0.91f), At(0.08f, 0.5f)}), Hex(0xffdf00));
  Shape globe = Circle(At(0.5f, 0.5f), 0.25f * kH);
  Fill(image, globe, Hex(0x002776));
  // The band is a piece of a large ring centred below the flag, at y = 154 with a radius of 102
  // pixels, so it arches through the globe at about y = 52. The intersection cuts off the rest of
  // the ring.
  Fill(image, Intersect(globe, Outline(Circle(At(0.4f, 1.25f), 0.85f * kH), 5)), Hex(0xffffff));
}

void Korea(Image& image) {
  Fill(image, Band(0, 0, 1, 1), Hex(0xffffff));
  Vec2 c = At(0.5f, 0.5f);
  float r = 0.25f * kH;
  Shape disc = Circle(c, r);
  Fill(image, disc, Hex(0x003478));
  // The whole disc is already blue, so only the red part is built: the upper half, plus a
  // half-size circle on the left, minus one on the right. The two small circles meet at the
  // centre, which gives the S-shaped border.
  Shape red = Subtract(Union(Intersect(disc, Above(c.y, disc.bounds)), Circle(c - Vec2{r / 2, 0}, r / 2)),
                       Circle(c + Vec2{r / 2, 0}, r / 2));
  // The border is built level and then tilted by 0.59 radians, about 34 degrees.
  Fill(image, RotateAbout(red, c, 0.59f), Hex(0xcd2e3a));
  // Trigrams in the four corners, as three bars each, turned towards the centre.
  const Vec2 kCorners[] = {{0.2f, 0.22f}, {0.8f, 0.22f}, {0.2f, 0.78f}, {0.8f, 0.78f}};
  for (Vec2 corner : kCorners) {
    Vec2 at = At(corner.x, corner.y);
    // The bars are built level; the added quarter turn lays them across the line to the centre.
    // All three turn about the same corner point, so the stack keeps its spacing of 6 pixels.
    float angle = std::atan2(c.y - at.y, c.x - at.x) + kPi / 2;
    for (int bar = -1; bar <= 1; ++bar) {
      Shape b = RoundedRect({at.x - 12, at.y + bar * 6.0f - 2, at.x + 12, at.y + bar * 6.0f + 2}, 0.5f);
      Fill(image, RotateAbout(b, at, angle), Hex(0x000000));
    }
  }
}

void Canada(Image& image) {
  // White is listed twice to make the middle half the width: 46, 92 and 46 pixels.
  Vertical({0xd80621, 0xffffff, 0xffffff, 0xd80621})(image);
  static const Vec2 kLeaf[] = {{0, -1},         {0.12f, -0.72f}, {0.3f, -0.8f},  {0.24f, -0.36f},
                               {0.5f, -0.58f},  {0.56f, -0.44f}, {0.82f, -0.5f}, {0.72f, -0.22f},
                               {0.86f, -0.12f}, {0.44f, 0.2f},   {0.5f, 0.34f},  {0.06f, 0.3f},
                               {0.06f, 0.7f}};
  std::vector<Vec2> outline;
  Vec2 c = At(0.5f, 0.47f);
  float s = 0.38f * kH;
  for (Vec2 p : kLeaf) outline.push_back(c + p * s);
  // Walks the right half backwards with x negated to close the outline on the left. Point 0 lies
  // on the axis and is left out, so it is not doubled: 13 points plus 12 make 25. The loop bounds
  // must follow any change to the table.
  for (int i = 12; i >= 1; --i) outline.push_back(c + Vec2{-kLeaf[i].x, kLeaf[i].y} * s);
  Fill(image, Polygon(outline), Hex(0xd80621));
}

void India(Image& image) {
  Horizontal({0xff9933, 0xffffff, 0x138808})(image);
  Vec2 c = At(0.5f, 0.5f);
  Color navy = Hex(0x000080);
  Stroke(image, Circle(c, 0.13f * kH), 2.5f, navy);
  // Twelve spokes, 30 degrees apart, each made pointing up from the hub to the rim and then turned
  // about the centre.
  for (int i = 0; i < 12; ++i)
    Fill(image, RotateAbout(Capsule(c, c - Vec2{0, 0.13f * kH}, 0.8f), c, i * kPi / 6), navy);
  Fill(image, Circle(c, 2.5f), navy);
}

void Mexico(Image& image) {
  Vertical({0x006847, 0xffffff, 0xce1126})(image);
  Vec2 c = At(0.5f, 0.5f);
  // The triangle opens downwards from the centre and keeps the lower quarter of the circle. Its
  // base, 40 pixels down, lies well beyond the radius of about 20, so it never cuts the arc.
  Stroke(image, Intersect(Circle(c, 0.17f * kH), Polygon({c, c + Vec2{-40, 40}, c + Vec2{40, 40}})), 3,
         Hex(0x3a7a2a));
  Fill(image, Ellipse(c - Vec2{0, 2}, {0.1f * kH, 0.14f * kH}), Hex(0x8a5a2a));
  Fill(image, Ellipse(c + Vec2{4, -8}, {5, 4}), Hex(0x6a4420));
}

void SaudiArabia(Image& image) {
  Fill(image, Band(0, 0, 1, 1), Hex(0x006c35));
  Color white = Hex(0xffffff);
  Fill(image,
       Path({At(0.22f, 0.42f), At(0.3f, 0.3f), At(0.38f, 0.42f), At(0.46f, 0.28f), At(0.54f, 0.42f),
             At(0.62f, 0.3f), At(0.7f, 0.42f), At(0.78f, 0.3f)},
            2.2f),
       white);
  Fill(image, Capsule(At(0.22f, 0.66f), At(0.74f, 0.66f), 2.5f, 1.2f), white);
  // At returns a point, so each edge of the box takes just the x or the y it needs from its own
  // call.
  Fill(image, RoundedRect({At(0.74f, 0.6f).x, At(0, 0.6f).y, At(0.76f, 0.72f).x, At(0, 0.72f).y}, 1), white);
  Fill(image, Capsule(At(0.76f, 0.66f), At(0.8f, 0.66f), 2.5f), white);
}

void Portugal(Image& image) {
  Fill(image, Band(0, 0, 0.4f, 1), Hex(0x046a38));
  Fill(image, Band(0.4f, 0, 1, 1), Hex(0xda291c));
  // The emblem is centred on the seam between the two bands, so this 0.4 must follow theirs.
  Vec2 c = At(0.4f, 0.5f);
  Stroke(image, Circle(c, 0.2f * kH), 4, Hex(0xffe900));
  Fill(image, RoundedRect({c.x - 9, c.y - 11, c.x + 9, c.y + 9}, 5), Hex(0xffffff));
  Fill(image, RoundedRect({c.x - 6, c.y - 8, c.x + 6, c.y + 6}, 3), Hex(0xda291c));
}

void Argentina(Image& image) {
  Horizontal({0x74acdf, 0xffffff, 0x74acdf})(image);
  Vec2 c = At(0.5f, 0.5f);
  Fill(image, Star(c, 0.15f * kH, 0.09f * kH, 16), Hex(0xf6b40e));
  // The disc's radius, about 10.2 pixels, is just under the star's inner radius of 10.8, so its
  // dark outline stays inside the rays.
  Fill(image, Circle(c, 0.085f * kH), Hex(0xf6b40e));
  Stroke(image, Circle(c, 0.085f * kH), 1.2f, Hex(0x85340a));
}

void Turkey(Image& image) {
  Fill(image, Band(0, 0, 1, 1), Hex(0xe30a17));
  // The cutting circle is smaller and sits about 7.4 pixels to the right. That leaves roughly 13
  // pixels of crescent on the left, while on the right it passes the outer edge by over a pixel
  // and opens the horns.
  Shape crescent = Subtract(Circle(At(0.36f, 0.5f), 0.25f * kH), Circle(At(0.4f, 0.5f), 0.2f * kH));
  Fill(image, crescent, Hex(0xffffff));
  Fill(image, Star(At(0.53f, 0.5f), 0.125f * kH, 0.05f * kH, 5, -kPi / 2), Hex(0xffffff));
}

Image MakeFlag(const Design& design) {
  Image art(192, 128);
  // Designs paint a plain rectangle on a separate image, so they need not care about the rounded
  // corners; the cloth shape cuts them out below. The order matters: the shadow lies beneath the
  // cloth, while the sheen and the rim go over it.
  design(art);
  Image image(192, 128);
  Shape cloth = RoundedRect(kFlag, 10);
  DropShadow(image, cloth, {0, 3}, 3, WithAlpha(Hex(0x000000), 0.35f));
  Fill(image, cloth, [&art](Vec2 p) { return art.At(static_cast<int>(p.x), static_cast<int>(p.y)); });
  // The sheen covers the upper half and fades from 0.22 at the top, y = 4, to nothing at the
  // middle line, y = 64, so no edge shows where it stops.
  Fill(image, Intersect(cloth, Above(64, cloth.bounds)),
       VerticalGradient(4, WithAlpha(Hex(0xffffff), 0.22f), 64, WithAlpha(Hex(0xffffff), 0.0f)));
  Stroke(image, Inflate(cloth, -0.5f), 2, WithAlpha(Hex(0x000000), 0.45f));
  return image;
}

}  // namespace

void AddFlagSprites(std::vector<Asset>& out) {
  struct Entry {
    const char* name;
    Design design;
  };
  // Design holds plain functions and the results of Vertical, Horizontal and Nordic alike, so both
  // kinds fit in one table.
  const Entry kFlags[] = {
      {"flag_united_states", UnitedStates},
      {"flag_united_kingdom", UnitedKingdom},
      {"flag_france", Vertical({0x0055a4, 0xffffff, 0xef4135})},
      {"flag_germany", Horizontal({0x000000, 0xdd0000, 0xffce00})},
      {"flag_italy", Vertical({0x009246, 0xffffff, 0xce2b37})},
      {"flag_spain", Horizontal({0xaa151b, 0xf1bf00, 0xf1bf00, 0xaa151b})},
      {"flag_portugal", Portugal},
      {"flag_russia", Horizontal({0xffffff, 0x0039a6, 0xd52b1e})},
      {"flag_ukraine", Horizontal({0x0057b7, 0xffd700})},
      {"flag_poland", Horizontal({0xffffff, 0xdc143c})},
      {"flag_netherlands", Horizontal({0xae1c28, 0xffffff, 0x21468b})},
      {"flag_sweden", Nordic(0x006aa7, 0xfecc00, 0)},
      {"flag_norway", Nordic(0xba0c2f, 0xffffff, 0x00205b)},
      {"flag_finland", Nordic(0xffffff, 0x002f6c, 0)},
      {"flag_turkey", Turkey},
      {"flag_saudi_arabia", SaudiArabia},
      {"flag_india", India},
      {"flag_china", China},
      {"flag_japan", Japan},
      {"flag_korea", Korea},
      {"flag_canada", Canada},
      {"flag_mexico", Mexico},
      {"flag_brazil", Brazil},
      {"flag_argentina", Argentina},
  };
  for (const Entry& e : kFlags) {
    // The copy is needed because kFlags is gone when this function returns, while the make
    // function is called later, during rendering.
    Design design = e.design;
    out.push_back(SpriteAsset(e.name, [design] { return MakeFlag(design); }));
  }
}

}  // namespace texgen
