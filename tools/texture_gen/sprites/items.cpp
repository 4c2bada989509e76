// Item and reward icons in full colour: stars, coin, money, bullets, heart, trophy, lock, gift,
// the rewarded-video badge and rank medals. 128x128 unless noted.

#include "sprites/sprites.h"
#include "sprites/style.h"

namespace texgen {
namespace {

// The star is built 5 px too small and then grown by 5, which rounds the tips and brings them back
// out to the radius. For 56 the sharp star has tips at 51 and notches at 23.5. The radius must
// stay well above 5: at 17, the smallest used here, the tips are at 12 and the notches at 7.1.
Shape RoundStar(Vec2 centre, float radius) { return Inflate(Star(centre, radius - 5, radius * 0.42f, 5), 5); }

// Both states share one shape and differ only in palette, so swapping them in a row of stars moves
// nothing.
Image StarIcon(bool filled) {
  Image image(128, 128);
  DrawGlossy(image, RoundStar({64, 62}, 56), filled ? PaletteOf(0xffc21e) : PaletteOf(0x747c86), 6);
  return image;
}

Image Coin() {
  Image image(128, 128);
  DrawMetal(image, Circle({64, 62}, 54), kGoldMetal);
  Stroke(image, Circle({64, 62}, 40), 3, WithAlpha(kGoldMetal.rim, 0.6f));
  // A darker copy shifted right and down goes in first; the star painted over it leaves just a
  // thin edge showing, which makes it look raised.
  Fill(image, Translate(RoundStar({64, 62}, 26), {1.5f, 1.5f}), WithAlpha(kGoldMetal.rim, 0.7f));
  // The gradient's ends are the star's own extent, 62 minus and plus 26.
  Fill(image, RoundStar({64, 62}, 26), VerticalGradient(36, kGoldMetal.light, 88, kGoldMetal.base));
  return image;
}

// Paper and inner frame turn about the same centre by the same angle, so the 8 px margin between
// them holds at any tilt. The dark copy grown by 2 must be filled before the paper, as only its
// uncovered border shows.
void DrawBill(Image& image, Vec2 centre, float angle) {
  Shape bill = RotateAbout(RoundedRect({centre.x - 46, centre.y - 24, centre.x + 46, centre.y + 24}, 5),
                           centre, angle);
  Shape inner = RotateAbout(RoundedRect({centre.x - 38, centre.y - 16, centre.x + 38, centre.y + 16}, 3),
                            centre, angle);
  DropShadow(image, bill, {0, 3}, 3, WithAlpha(Hex(0x000000), 0.3f));
  Fill(image, Inflate(bill, 2), Hex(0x1f4a1a));
  Fill(image, bill, VerticalGradient(centre.y - 24, Hex(0x8ed46a), centre.y + 24, Hex(0x4e9a32)));
  Stroke(image, inner, 2, Hex(0x2f6a22));
  Fill(image, Circle(centre, 10), Hex(0x3c7e2a));
}

// Coins are painted from the bottom up, so each one covers part of the top face of the coin below.
// The step is 9 px: with base y=106 and four coins the last sits at y=79. A count of zero draws
// nothing.
void DrawCoinStack(Image& image, Vec2 base, int count) {
  for (int i = 0; i < count; ++i) {
    Vec2 c = base - Vec2{0, i * 9.0f};
    // The side wall is the lower ellipse plus a 6 px band; the lit face is then laid on the band's
    // top edge.
    Shape side = Union(Ellipse(c, {24, 9}), RoundedRect({c.x - 24, c.y - 6, c.x + 24, c.y}, 0));
    Fill(image, Inflate(side, 1.5f), kGoldMetal.rim);
    Fill(image, side, kGoldMetal.dark);
    Fill(image, Ellipse(c - Vec2{0, 6}, {24, 9}),
         LinearGradient(c - Vec2{24, 0}, kGoldMetal.light, c + Vec2{24, 0}, kGoldMetal.base));
  }
}

// Painted back to front: the rear bill, the front bill tilted the other way, then the coins over
// their lower right corner.
Image MoneyStack() {
  Image image(128, 128);
  DrawBill(image, {58, 52}, -0.25f);
  DrawBill(image, {66, 62}, 0.1f);
  DrawCoinStack(image, {88, 106}, 4);
  return image;
}

// The whole outline in a 64x128 frame, used for the empty slot and for the shadow and rim of the
// full round. Bullet() repeats the same coordinates for its coloured parts, so a change here must
// be made there too.
Shape Cartridge() {
  Shape cartridgeCase = RoundedRect({22, 48, 42, 118}, 3);
  Shape rim = RoundedRect({19, 112, 45, 121}, 2);
  Shape tip =
      Union(Polygon({{23, 50}, {41, 50}, {38, 24}, {32, 8}, {26, 24}}), Ellipse({32, 30}, {8.5f, 20}));
  return Union({cartridgeCase, rim, Intersect(tip, Above(50, tip.bounds))});
}

Image Bullet(bool full) {
  Image image(64, 128);
  // A spent round is one flat, half-transparent silhouette, so it returns before any of the metal
  // parts.
  if (!full) {
    Shape shell = Cartridge();
    Fill(image, Inflate(shell, 2), WithAlpha(Hex(0x10151c), 0.7f));
    Fill(image, shell, WithAlpha(Hex(0x5a6470), 0.6f));
    return image;
  }
  DropShadow(image, Cartridge(), {0, 3}, 3, WithAlpha(Hex(0x000000), 0.4f));
  Fill(image, Inflate(Cartridge(), 2), Hex(0x3a2406));
  // The highlight stop at 0.35 between x=22 and x=42 falls on x=29, left of the middle at 32, so
  // the case looks round and lit from the left.
  Fill(image, RoundedRect({22, 48, 42, 118}, 3),
       LinearGradient({22, 0}, {42, 0}, {{0, Hex(0xc4862a)}, {0.35f, Hex(0xffe49a)}, {1, Hex(0x9a6418)}}));
  Fill(image, RoundedRect({19, 112, 45, 121}, 2), Hex(0xb07a24));
  Shape tip = Intersect(
      Union(Polygon({{23, 50}, {41, 50}, {38, 24}, {32, 8}, {26, 24}}), Ellipse({32, 30}, {8.5f, 20})),
      Above(50, {0, 0, 64, 64}));
  Fill(image, tip,
       LinearGradient({22, 0}, {42, 0}, {{0, Hex(0x9a4a1e)}, {0.35f, Hex(0xf4a46a)}, {1, Hex(0x7a3414)}}));
  // This band is painted last, directly below the tip's base at y=50, to mark the neck of the
  // case.
  Fill(image, RoundedRect({22, 50, 42, 54}, 1), Hex(0x7a4a14));
  return image;
}

// Everything is a fraction of the size, so the heart scales as a whole. At size 46 the lobes have
// radius 25.3 and centres 46 apart, so they overlap in the middle; the point ends 48.3 below the
// centre.
Shape HeartShape(Vec2 c, float size) {
  Shape lobes = Union(Circle(c + Vec2{-size * 0.5f, -size * 0.25f}, size * 0.55f),
                      Circle(c + Vec2{size * 0.5f, -size * 0.25f}, size * 0.55f));
  Shape point = Polygon({c + Vec2{-size * 1.02f, -size * 0.05f}, c + Vec2{size * 1.02f, -size * 0.05f},
                         c + Vec2{0, size * 1.05f}});
  return SmoothUnion(lobes, point, size * 0.2f);
}

Image Heart() {
  Image image(128, 128);
  DrawGlossy(image, HeartShape({64, 58}, 46), PaletteOf(0xe8283a), 6);
  return image;
}

Image Trophy() {
  Image image(128, 128);
  // The circle alone would reach up to y=-8. Cutting it with the box gives the bowl a flat rim at
  // y=12, while its round bottom at y=68 overlaps the stem.
  Shape bowl = Intersect(Union(Circle({64, 30}, 38), RoundedRect({26, 12, 102, 30}, 2)),
                         RoundedRect({26, 12, 102, 80}, 0));
  Shape handles = Union(Outline(Circle({28, 40}, 14), 7), Outline(Circle({100, 40}, 14), 7));
  Shape stem = Polygon({{56, 66}, {72, 66}, {70, 94}, {58, 94}});
  Shape base = RoundedRect({36, 92, 92, 116}, 5);
  // Joined before painting so that the gloss and the rim run round the whole cup and no inner
  // edges show.
  Shape cup = Union({bowl, handles, stem, base});
  DrawGlossy(image, cup, kGoldMetal, 5);
  Fill(image, RoundedRect({46, 98, 82, 110}, 2), Hex(0x7a4a06));
  Fill(image, RoundStar({64, 38}, 17), WithAlpha(Hex(0xfff6c8), 0.9f));
  return image;
}

Image Lock() {
  Image image(128, 128);
  // Everything below y=60 is cut from the ring, leaving an open arch. The body starts at y=54 and
  // is painted afterwards, so it hides the cut ends.
  Shape shackle =
      Subtract(Outline(RoundedRect({36, 12, 92, 80}, 28), 12),
               Intersect(Circle({64, 64}, 200), Polygon({{0, 60}, {128, 60}, {128, 128}, {0, 128}})));
  DrawGlossy(image, shackle, kSilverMetal, 3);
  Shape body = RoundedRect({22, 54, 106, 116}, 14);
  DrawGlossy(image, body, kGoldMetal, 5);
  Shape keyhole = Union(Circle({64, 78}, 9), Polygon({{58, 80}, {70, 80}, {73, 102}, {55, 102}}));
  Fill(image, keyhole, Hex(0x4a2c04));
  return image;
}

Image Gift() {
  Image image(128, 128);
  Palette red = PaletteOf(0xe0342c);
  DrawGlossy(image, RoundedRect({20, 58, 108, 118}, 8), red, 4);
  DrawGlossy(image, RoundedRect({12, 40, 116, 62}, 7), red, 4);
  Fill(image, RoundedRect({56, 40, 72, 118}, 2),
       VerticalGradient(40, kGoldMetal.light, 118, kGoldMetal.dark));
  // The sign mirrors both the offset and the tilt, giving loops centred on x=44 and x=84. The knot
  // is painted after them to cover their inner ends.
  for (int side : {-1, 1}) {
    Shape loop = Ellipse({64 + side * 20.0f, 28}, {20, 11}, side * 0.45f);
    Fill(image, Inflate(loop, 2), kGoldMetal.rim);
    Fill(image, loop, VerticalGradient(16, kGoldMetal.light, 40, kGoldMetal.base));
    Fill(image, Ellipse({64 + side * 20.0f, 28}, {9, 4}, side * 0.45f), kGoldMetal.dark);
  }
  Fill(image, Inflate(Circle({64, 36}, 9), 2), kGoldMetal.rim);
  Fill(image, Circle({64, 36}, 9), kGoldMetal.base);
  return image;
}

Image VideoAd() {
  Image image(128, 128);
  DrawGlossy(image, RoundedRect({10, 22, 118, 100}, 18), PaletteOf(0x8a4ae0), 6);
  // The triangle's mid-height, 61, is also that of the badge (22 to 100).
  DrawGlyph(image, Inflate(Polygon({{52, 42}, {86, 61}, {52, 80}}), 3), Hex(0xffffff), 3);
  return image;
}

Image Medal(const Palette& metal, uint32_t ribbon) {
  Image image(128, 128);
  Palette band = PaletteOf(ribbon);
  // Each strap crosses the centre line, and the right one, in the darker shade, lies over the
  // left. Their lower ends at y=56 to 66 are hidden by the disc, whose top is at y=44, so the disc
  // has to come last.
  for (int side : {-1, 1}) {
    Shape strap = Polygon(
        {{64 + side * 6.0f, 66}, {64 + side * 40.0f, 4}, {64 + side * 16.0f, 4}, {64 - side * 14.0f, 56}});
    Fill(image, Inflate(strap, 2), band.rim);
    Fill(image, strap, side < 0 ? band.base : band.dark);
  }
  DrawMetal(image, Circle({64, 82}, 38), metal);
  Fill(image, RoundStar({64, 82}, 20), VerticalGradient(62, metal.light, 102, metal.dark));
  return image;
}

}  // namespace

void AddItemIcons(std::vector<Asset>& out) {
  out.push_back(SpriteAsset("star_filled", [] { return StarIcon(true); }));
  out.push_back(SpriteAsset("star_empty", [] { return StarIcon(false); }));
  out.push_back(SpriteAsset("coin", Coin));
  out.push_back(SpriteAsset("money_stack", MoneyStack));
  out.push_back(SpriteAsset("bullet_full", [] { return Bullet(true); }));
  out.push_back(SpriteAsset("bullet_empty", [] { return Bullet(false); }));
  out.push_back(SpriteAsset("heart", Heart));
  out.push_back(SpriteAsset("trophy", Trophy));
  out.push_back(SpriteAsset("lock", Lock));
  out.push_back(SpriteAsset("gift", Gift));
  out.push_back(SpriteAsset("video_ad", VideoAd));
  out.push_back(SpriteAsset("medal_gold", [] { return Medal(kGoldMetal, 0xd8322a); }));
  out.push_back(SpriteAsset("medal_silver", [] { return Medal(kSilverMetal, 0x2f7fd8); }));
  out.push_back(SpriteAsset("medal_bronze", [] { return Medal(kBronzeMetal, 0x3a9a3a); }));
}

}  // namespace texgen
