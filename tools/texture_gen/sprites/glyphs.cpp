// White outlined glyphs for buttons and the bottom tabs (128x128 unless noted), and the
// night-vision button, which is a full round button with its glyph.

#include <cmath>

#include "sprites/sprites.h"
#include "sprites/style.h"
#include "synth/shapes.h"

namespace texgen {
namespace {

// Middle of the 128x128 canvas and the pivot for the rotated parts, so teeth and ticks stay evenly
// spread.
constexpr Vec2 kCentre{64, 64};

// The size sets only the canvas. The glyph is not scaled to it, so a shape must already be laid
// out in the coordinates of the size passed here.
Image GlyphImage(const Shape& glyph, int size = 128) {
  Image image(size, size);
  DrawGlyph(image, glyph);
  return image;
}

Shape CloseGlyph() { return Union(Capsule({34, 34}, {94, 94}, 11), Capsule({94, 34}, {34, 94}, 11)); }

Shape BackGlyph() {
  return Union(Capsule({44, 64}, {100, 64}, 11), Inflate(Polygon({{24, 64}, {62, 30}, {62, 98}}), 4));
}

// A single tooth is laid out at twelve o'clock, centred on x=64, and turned in eight steps of 45
// degrees. It reaches down to y=40 while the disc's top is at y=30, so each tooth is rooted 10 px
// inside the disc.
Shape GearGlyph() {
  std::vector<Shape> parts{Circle(kCentre, 34)};
  for (int i = 0; i < 8; ++i) {
    parts.push_back(RotateAbout(RoundedRect({55, 14, 73, 40}, 4), kCentre, i * kPi / 4));
  }
  return Subtract(Union(parts), Circle(kCentre, 14));
}

// The box ends at x=40 and the horn starts at x=36; that overlap makes them one solid shape
// without a seam.
Shape Speaker() {
  return Union(RoundedRect({18, 48, 40, 80}, 3),
               Inflate(Polygon({{36, 50}, {62, 28}, {62, 100}, {36, 78}}), 2));
}

// Concentric sound waves right of the speaker.
Shape Waves() {
  Shape right = Polygon({{70, 0}, {128, 0}, {128, 128}, {70, 128}});
  // A wedge opening from the rings' common centre. Its sides rise 54 over 70, so it keeps about 38
  // degrees of arc above and below the horizontal.
  Shape cone = Polygon({{58, 64}, {128, 10}, {128, 118}});
  return Intersect(
      Intersect(Union(Outline(Circle({58, 64}, 22), 8), Outline(Circle({58, 64}, 42), 8)), right), cone);
}

Shape Slash() { return Capsule({26, 104}, {104, 24}, 7); }

// Each stem ends at the height of its head's centre (94 and 84), which buries the joint inside the
// ellipse. The beam's top edge is at or above both stem tops, so no stem corner pokes through the
// slope.
Shape MusicNote() {
  Shape heads = Union(Ellipse({40, 94}, {15, 11}, -0.35f), Ellipse({90, 84}, {15, 11}, -0.35f));
  Shape stems = Union(RoundedRect({49, 30, 57, 94}, 2), RoundedRect({99, 20, 107, 84}, 2));
  Shape beam = Polygon({{49, 30}, {107, 18}, {107, 36}, {49, 48}});
  return Union({heads, stems, beam});
}

Shape VibrationGlyph() {
  Shape phone = Outline(RoundedRect({44, 20, 84, 108}, 8), 8);
  Shape screenButton = Circle({64, 96}, 4);
  Shape left = Path({{30, 36}, {20, 50}, {30, 64}, {20, 78}, {30, 92}}, 3.5f);
  // Mirroring about x=64 keeps both sides identical: the zigzag's x=20 lands on x=108. Edit the
  // left one only.
  Shape right = MirrorX(left, 64);
  return Union({phone, screenButton, left, right});
}

Shape CartGlyph() {
  Shape basket = Inflate(Polygon({{34, 40}, {110, 40}, {100, 78}, {44, 78}}), 3);
  Shape handle = Path({{12, 26}, {28, 26}, {44, 84}, {102, 84}}, 5);
  return Union({basket, handle, Circle({52, 100}, 9), Circle({94, 100}, 9)});
}

// Laid out for a 64x64 canvas: x 18 to 46 and y 24 to 40 are both centred on 32.
Shape DropdownGlyph() { return Path({{18, 24}, {32, 40}, {46, 24}}, 6); }

// The HUD's way-to-the-animal arrow, pointing right (the HUD turns it).
Shape MarkerGlyph() { return Inflate(Polygon({{30, 22}, {110, 64}, {30, 106}, {50, 64}}), 5); }

// Each tick runs from 56 px to 24 px from the centre, so it crosses the ring at 36 px and stops
// short of the dot.
Shape CrosshairGlyph() {
  std::vector<Shape> parts{Outline(Circle(kCentre, 36), 4), Circle(kCentre, 4)};
  for (int i = 0; i < 4; ++i)
    parts.push_back(RotateAbout(Capsule({64, 8}, {64, 40}, 2.5f), kCentre, i * kPi / 2));
  return Union(parts);
}

Shape HomeGlyph() {
  Shape roof = Inflate(Polygon({{64, 18}, {114, 62}, {14, 62}}), 3);
  Shape walls = RoundedRect({28, 56, 100, 110}, 4);
  // The door is cut after roof and walls are joined. Its box ends at y=112, past the walls' bottom
  // at 110, so the doorway is open below instead of closed by a thin sill.
  return Subtract(Union(roof, walls), RoundedRect({54, 76, 74, 112}, 4));
}

Shape StagesGlyph() {
  Shape mountains = Inflate(Polygon({{8, 110}, {48, 48}, {68, 78}, {84, 58}, {120, 110}}), 2);
  // The pole ends at y=52, below the first peak at y=48, so it stands in the mountain.
  Shape pole = RoundedRect({46, 14, 52, 52}, 2);
  Shape flag = Polygon({{52, 14}, {80, 24}, {52, 34}});
  return Union({mountains, pole, flag});
}

Shape WeaponsGlyph() {
  Shape stock = Inflate(Polygon({{10, 70}, {44, 60}, {48, 76}, {20, 92}}), 2);
  Shape body = RoundedRect({40, 58, 84, 72}, 3);
  Shape barrel = RoundedRect({80, 61, 122, 67}, 2);
  Shape scope = Union(RoundedRect({50, 44, 82, 54}, 4), RoundedRect({62, 52, 68, 60}, 1));
  Shape grip = Inflate(Polygon({{50, 70}, {60, 70}, {56, 86}, {48, 84}}), 2);
  return Union({stock, body, barrel, scope, grip});
}

Shape ShopGlyph() {
  Shape bag = Inflate(Polygon({{26, 44}, {102, 44}, {110, 112}, {18, 112}}), 4);
  // The ring is centred on the bag's top edge (y=44) and only its upper half is kept, leaving an
  // arch that ends on the bag.
  Shape handle = Intersect(Outline(Circle({64, 44}, 20), 8), Above(44, {0, 0, 128, 128}));
  return Union(bag, handle);
}

Shape TankGlyph() {
  Shape tank = Outline(RoundedRect({14, 26, 114, 108}, 12), 8);
  Shape fish = Union(Ellipse({60, 70}, {22, 13}), Polygon({{78, 70}, {96, 56}, {96, 84}}));
  return Union({tank, fish, Circle({40, 44}, 5), Circle({52, 38}, 3.5f)});
}

// The three steps share the floor at y=112, with tops at 56, 74 and 86 for middle, left and right.
// Neighbours overlap by 2 px so they join.
Shape RankGlyph() {
  Shape podium = Union({RoundedRect({44, 56, 84, 112}, 3), RoundedRect({12, 74, 46, 112}, 3),
                        RoundedRect({82, 86, 116, 112}, 3)});
  return Union(podium, Inflate(Star({64, 32}, 18, 8, 5), 2));
}

Shape GogglesGlyph() {
  Shape lenses = Union(Circle({44, 66}, 18), Circle({84, 66}, 18));
  // The lenses leave a 4 px gap (x 62 to 66); the bridge runs from centre to centre to close it.
  Shape bridge = RoundedRect({44, 52, 84, 66}, 4);
  Shape strap = RoundedRect({16, 58, 112, 68}, 4);
  return Union({lenses, bridge, strap});
}

Image NightVisionButton(bool on) {
  Image image(128, 128);
  DrawGlossy(image, Circle({64, 60}, 54), on ? PaletteOf(0x3fae3a) : PaletteOf(0x6e757e), 6);
  // The upward shift of 4 matches the button's disc, which is centred on y=60 rather than 64.
  Shape goggles = Translate(ScaleAbout(GogglesGlyph(), kCentre, 0.8f), {0, -4});
  DrawGlyph(image, goggles, Hex(0x1c2430), 3);
  Color glass = on ? Hex(0x9cff6a) : Hex(0x8a9099);
  // These positions repeat the transform of the goggles by hand: lens x 44 and 84 scaled by 0.8
  // about 64 give 48 and 80, and y 66 gives 65.6, less 4 is 61.6. The lens radius becomes 14.4, so
  // glass of radius 10 leaves a frame. Change the lenses, scale or shift and these must follow.
  for (float x : {48.0f, 80.0f})
    Fill(image, Circle({x, 61.6f}, 10), RadialGradient({x - 3, 58}, 12, Tint(glass, 0.5f), glass));
  return image;
}

}  // namespace

void AddGlyphIcons(std::vector<Asset>& out) {
  out.push_back(SpriteAsset("icon_close", [] { return GlyphImage(CloseGlyph()); }));
  out.push_back(SpriteAsset("icon_back", [] { return GlyphImage(BackGlyph()); }));
  out.push_back(SpriteAsset("icon_settings", [] { return GlyphImage(GearGlyph()); }));
  out.push_back(SpriteAsset("icon_sound_on", [] { return GlyphImage(Union(Speaker(), Waves())); }));
  // The cross takes the place of the waves, right of the horn's edge at about x=64.
  out.push_back(SpriteAsset("icon_sound_off", [] {
    return GlyphImage(
        Union(Speaker(), Union(Capsule({76, 48}, {104, 80}, 6), Capsule({104, 48}, {76, 80}, 6))));
  }));
  out.push_back(SpriteAsset("icon_music_on", [] { return GlyphImage(MusicNote()); }));
  // The slash is joined to the note before drawing, so both get one shared outline rather than the
  // slash lying over the note with its own.
  out.push_back(SpriteAsset("icon_music_off", [] { return GlyphImage(Union(MusicNote(), Slash())); }));
  out.push_back(SpriteAsset("icon_vibration", [] { return GlyphImage(VibrationGlyph()); }));
  out.push_back(SpriteAsset("icon_cart", [] { return GlyphImage(CartGlyph()); }));
  out.push_back(SpriteAsset("dropdown_arrow", [] { return GlyphImage(DropdownGlyph(), 64); }));
  out.push_back(SpriteAsset("crosshair", [] { return GlyphImage(CrosshairGlyph()); }));
  out.push_back(SpriteAsset("marker_arrow", [] { return GlyphImage(MarkerGlyph()); }));
  out.push_back(SpriteAsset("tab_home", [] { return GlyphImage(HomeGlyph()); }));
  out.push_back(SpriteAsset("tab_stages", [] { return GlyphImage(StagesGlyph()); }));
  out.push_back(SpriteAsset("tab_weapons", [] { return GlyphImage(WeaponsGlyph()); }));
  out.push_back(SpriteAsset("tab_shop", [] { return GlyphImage(ShopGlyph()); }));
  out.push_back(SpriteAsset("tab_tank", [] { return GlyphImage(TankGlyph()); }));
  out.push_back(SpriteAsset("tab_rank", [] { return GlyphImage(RankGlyph()); }));
  out.push_back(SpriteAsset("nightvision_on", [] { return NightVisionButton(true); }));
  out.push_back(SpriteAsset("nightvision_off", [] { return NightVisionButton(false); }));
}

}  // namespace texgen
