// Stretchable and interactive widgets: buttons, panels, banners, bars, slider, toggle,
// joystick. Stretchable ones carry 9-slice borders.

#include <cmath>

#include "sprites/sprites.h"
#include "sprites/style.h"
#include "synth/shapes.h"
#include "synth/tiling.h"

namespace texgen {
namespace {

// The button is drawn once and stretched later, so its corners must stay within the slice border.
// They end 10 + 36 = 46 px from the left edge, inside the 56 px that AddWidgetSprites registers.
Image Button(uint32_t base) {
  Image image(256, 128);
  DrawGlossy(image, RoundedRect({10, 10, 246, 106}, 36), PaletteOf(base), 9);
  return image;
}

Image DarkPanel() {
  Image image(256, 256);
  Shape panel = RoundedRect({8, 8, 248, 248}, 34);
  // The shadow has to come first because everything later is composited over it. It covers the
  // whole moved panel, not just a rim, so the 0.9 alpha fill lets a little of it through.
  DropShadow(image, panel, {0, 4}, 6, WithAlpha(Hex(0x000000), 0.35f));
  Fill(image, panel, VerticalGradient(8, Hex(0x1e2834, 0.9f), 248, Hex(0x101620, 0.9f)));
  Stroke(image, Inflate(panel, -4), 2, WithAlpha(Hex(0xffffff), 0.14f));
  return image;
}

Image WoodPanel() {
  uint32_t seed = SeedOf("panel_wood");
  Image image(256, 256);
  Shape frame = RoundedRect({6, 6, 250, 250}, 30);
  Shape inner = RoundedRect({24, 24, 232, 232}, 16);
  DropShadow(image, frame, {0, 5}, 7, WithAlpha(Hex(0x000000), 0.4f));
  // Shared by frame and boards so that both have the same wood. Ten sine bands run down the
  // height, bent by noise. The weights 0.6 and 0.4 add up to 1 and both terms lie in 0..1, so the
  // mix stays between the two browns; `tone` then scales the brightness.
  auto grain = [seed](Vec2 p, float tone) {
    float u = p.x / 256, v = p.y / 256;
    float g = 0.5f + 0.5f * std::sin(6.2831853f * (10 * v + WarpedFbm(u, v, {2, 3, 0.5f, seed}, 0.4f) * 2));
    return Shade(Lerp(Hex(0x6e3f1c), Hex(0xa86a34), g * 0.6f + Fbm(u * 4, v, {4, 3, 0.5f, seed + 1}) * 0.4f),
                 tone);
  };
  // The dark shape is 2 px larger than the frame painted over it, so only a thin rim of it remains
  // visible. The inner area uses the same trick below.
  Fill(image, Inflate(frame, 2), Hex(0x2e1808));
  Fill(image, frame, [&](Vec2 p) { return grain(p, 0.75f); });
  Fill(image, Inflate(inner, 2), Hex(0x3a200c));
  // Planks: the inner area in four boards with dark seams.
  Fill(image, inner, [&](Vec2 p) {
    // The inner area is 208 px high, which makes four boards of 52. At y = 100, 76 / 52 gives
    // board 1: its grain is sampled 71 px further along, so neighbours don't match, and its tone
    // is 1.0 against 0.95 for boards 0 and 2.
    int board = static_cast<int>((p.y - 24) / 52);
    return grain({p.x + board * 71.0f, p.y}, 0.95f + 0.05f * (board % 2));
  });
  for (int seam = 1; seam < 4; ++seam) {
    float y = 24 + seam * 52.0f;
    // Seams lie at y = 76, 128 and 180 and are 3 px thick. The strip spans the whole image, so the
    // intersection is what keeps it off the frame.
    Fill(image, Intersect(inner, RoundedRect({0, y - 1.5f, 256, y + 1.5f}, 1)), Hex(0x3a200c));
  }
  // The nails sit 15 px from the edges, well inside the 64 px slice border, so stretching the
  // panel leaves them round.
  for (Vec2 nail : {Vec2{15, 15}, Vec2{241, 15}, Vec2{15, 241}, Vec2{241, 241}}) {
    // Moving the gradient's centre up and left of the nail puts the highlight there, as if lit
    // from the top left.
    Fill(image, Circle(nail, 4.5f), RadialGradient(nail - Vec2{1.5f, 1.5f}, 5, Hex(0xe0e0d8), Hex(0x5a5a58)));
  }
  return image;
}

Image ParchmentPanel() {
  uint32_t seed = SeedOf("panel_parchment");
  Image image(256, 256);
  Shape sheet = RoundedRect({8, 8, 248, 248}, 22);
  DropShadow(image, sheet, {0, 4}, 6, WithAlpha(Hex(0x000000), 0.35f));
  Fill(image, sheet, [&](Vec2 p) {
    float u = p.x / 256, v = p.y / 256;
    float stain = Fbm(u, v, {4, 5, 0.5f, seed});
    Color c = Lerp(Hex(0xe9d6a8), Hex(0xf8ecc8), stain);
    // The distance is negative inside the sheet, so `edge` is 0 from 26 px inwards and rises to 1
    // at the border. At 13 px inside it is 0.5, which mixes in 40% of the brown.
    float edge = Smoothstep(-26, 0, sheet(p));
    return Lerp(c, Hex(0xa8783e), edge * 0.8f);
  });
  // Insetting by 1 makes the 2 px stroke end at the sheet's own edge instead of spilling over the
  // shadow.
  Stroke(image, Inflate(sheet, -1), 2, Hex(0x7a5226));
  return image;
}

// A ribbon: a wide band in front of two notched tails that fold behind it.
Image Banner(uint32_t base) {
  Image image(512, 160);
  Palette p = PaletteOf(base);
  for (int side : {-1, 1}) {
    // Mirrors one set of coordinates for both tails: x(170) is 426 on the right and 86 on the
    // left. The band drawn later spans 56 to 456, so it hides the inner 30 px of each tail.
    auto x = [side](float fromCentre) { return 256 + side * fromCentre; };
    Shape tail = Polygon({{x(170), 46}, {x(250), 46}, {x(218), 86}, {x(250), 126}, {x(170), 126}});
    DropShadow(image, tail, {0, 4}, 5, WithAlpha(Hex(0x000000), 0.3f));
    Fill(image, Inflate(tail, 2.5f), p.rim);
    Fill(image, tail, p.dark);
    // The darker triangle starts at y = 106, the band's lower edge, and reads as the shaded fold
    // where the ribbon turns back.
    Fill(image, Polygon({{x(170), 106}, {x(204), 126}, {x(170), 126}}), Shade(p.dark, 0.6f));
  }
  DrawGlossy(image, RoundedRect({56, 18, 456, 106}, 14), p, 8);
  return image;
}

Image BarBackground() {
  Image image(256, 48);
  // A radius of 20 is half the track's height, so the ends are full half circles. Margin plus
  // radius is 24, exactly the horizontal slice border; changing one means changing the other.
  Shape track = RoundedRect({4, 4, 252, 44}, 20);
  Fill(image, Inflate(track, 1), WithAlpha(Hex(0x000000), 0.6f));
  Fill(image, track, VerticalGradient(4, Hex(0x141a22, 0.9f), 44, Hex(0x2c3440, 0.9f)));
  Fill(image, Intersect(track, Above(14, track.bounds)), WithAlpha(Hex(0x000000), 0.25f));
  return image;
}

// All the bar fills share this drawing and differ only in `base`. The rounded ends take up 4 + 16
// = 20 px, which matches their slice border of 20.
Image BarFill(uint32_t base) {
  Image image(256, 40);
  Shape bar = RoundedRect({4, 4, 252, 36}, 16);
  Palette p = PaletteOf(base);
  Fill(image, Inflate(bar, 1.5f), p.rim);
  Fill(image, bar, VerticalGradient(4, p.light, 36, p.dark));
  Fill(image, Intersect(Inflate(bar, -4), Above(18, bar.bounds)), WithAlpha(Hex(0xffffff), 0.35f));
  return image;
}

Image ProgressFrame() {
  Image image(320, 64);
  Shape frame = RoundedRect({6, 6, 314, 58}, 24);
  // The shadow is cast by the outline, not the filled frame, so the middle stays open for whatever
  // is shown behind it.
  DropShadow(image, Outline(frame, 8), {0, 3}, 4, WithAlpha(Hex(0x000000), 0.4f));
  // An outline of 10 reaches 5 px to each side of the edge and the next one of 6 reaches 3 px,
  // which leaves a 2 px rim along both the outer and the inner side.
  Fill(image, Outline(frame, 10), kGoldMetal.rim);
  Fill(image, Outline(frame, 6), VerticalGradient(6, kGoldMetal.light, 58, kGoldMetal.dark));
  return image;
}

Image SliderKnob() {
  Image image(96, 96);
  DrawGlossy(image, Circle({48, 44}, 34), PaletteOf(0xf4f6f8), 6);
  Fill(image, Circle({48, 44}, 12), RadialGradient({48, 44}, 12, Hex(0x7ac4ff), Hex(0x2a7fd4)));
  return image;
}

Image Toggle(bool on) {
  Image image(160, 88);
  Shape track = RoundedRect({8, 12, 152, 76}, 32);
  Fill(image, Inflate(track, 2.5f), Hex(0x1c2430));
  Fill(image, track,
       VerticalGradient(12, on ? Hex(0x3f9a2a) : Hex(0x5a616a), 76, on ? Hex(0x7ad34a) : Hex(0x8a9099)));
  // The knob centres 42 and 118 lie 38 px either side of the middle at 80. Track and image size
  // don't depend on `on`, so the two states can be swapped in place.
  DrawGlossy(image, Circle({on ? 118.0f : 42.0f, 42}, 27), PaletteOf(0xf4f6f8), 4);
  return image;
}

Image JoystickBase() {
  Image image(320, 320);
  Vec2 c{160, 160};
  Fill(image, Circle(c, 150), RadialGradient(c, 150, Hex(0x0c1218, 0.25f), Hex(0x0c1218, 0.5f)));
  Stroke(image, Circle(c, 148), 5, WithAlpha(Hex(0xffffff), 0.55f));
  Stroke(image, Circle(c, 100), 2, WithAlpha(Hex(0xffffff), 0.2f));
  for (int i = 0; i < 4; ++i) {
    Shape arrow = Polygon({{160, 24}, {180, 50}, {140, 50}});
    // The arrow is defined once, at the top, and turned in quarter steps. For i = 1 the tip at
    // (160, 24) lands on (296, 160), the right-hand side.
    Fill(image, RotateAbout(arrow, c, i * kPi / 2), WithAlpha(Hex(0xffffff), 0.7f));
  }
  return image;
}

Image JoystickKnob() {
  Image image(160, 160);
  DrawGlossy(image, Circle({80, 76}, 64), PaletteOf(0xe8edf2), 7);
  Stroke(image, Circle({80, 76}, 40), 3, WithAlpha(Hex(0x8a96a3), 0.6f));
  return image;
}

Image TabSelect() {
  Image image(192, 144);
  Shape glow = RoundedRect({8, 8, 184, 136}, 28);
  Fill(image, glow, VerticalGradient(8, Hex(0xffe07a), 136, Hex(0xf29a1e)));
  Fill(image, Intersect(Inflate(glow, -5), Above(60, glow.bounds)), WithAlpha(Hex(0xffffff), 0.35f));
  Stroke(image, glow, 3, Hex(0x8a4a06));
  return image;
}

Image NotificationDot() {
  Image image(48, 48);
  DrawGlossy(image, Circle({24, 22}, 16), PaletteOf(0xf0302a), 3);
  return image;
}

}  // namespace

// Registers each widget as a name, a function that draws it and, for stretchable ones, a slice
// border. The borders are tied to the margins and corner radii in the drawing functions above, so
// edit them together.
void AddWidgetSprites(std::vector<Asset>& out) {
  struct Tone {
    const char* name;
    uint32_t base;
  };
  // Static storage matters here: the lambdas below keep references to these elements, and those
  // would dangle if a drawing function ran after this one had returned with a local array.
  static constexpr Tone kButtons[] = {{"button_green", 0x5cc22e}, {"button_orange", 0xf5901e},
                                      {"button_blue", 0x2f8ae6},  {"button_red", 0xe23b30},
                                      {"button_grey", 0x8d949c},  {"button_gold", 0xf2c230}};
  for (const Tone& t : kButtons)
    out.push_back(SpriteAsset(
        t.name, [&t] { return Button(t.base); }, SliceBorder{56, 56, 56, 56}));
  out.push_back(SpriteAsset("panel_dark", DarkPanel, SliceBorder{60, 60, 60, 60}));
  out.push_back(SpriteAsset("panel_wood", WoodPanel, SliceBorder{64, 64, 64, 64}));
  out.push_back(SpriteAsset("panel_parchment", ParchmentPanel, SliceBorder{60, 60, 60, 60}));
  // The tails' inner ends and the band's rounded corners lie within 86 px of each side, so a
  // border of 140 keeps them out of the stretched middle.
  out.push_back(SpriteAsset(
      "banner_red", [] { return Banner(0xd8322a); }, SliceBorder{140, 60, 140, 60}));
  out.push_back(SpriteAsset(
      "banner_blue", [] { return Banner(0x2f7fd8); }, SliceBorder{140, 60, 140, 60}));
  out.push_back(SpriteAsset(
      "banner_green", [] { return Banner(0x4caa2a); }, SliceBorder{140, 60, 140, 60}));
  out.push_back(SpriteAsset("bar_background", BarBackground, SliceBorder{24, 20, 24, 20}));
  out.push_back(SpriteAsset(
      "bar_fill", [] { return BarFill(0x7ad33a); }, SliceBorder{20, 16, 20, 16}));
  out.push_back(SpriteAsset(
      "bar_fill_red", [] { return BarFill(0xe8402e); }, SliceBorder{20, 16, 20, 16}));
  out.push_back(SpriteAsset(
      "bar_fill_gold", [] { return BarFill(0xf5c02a); }, SliceBorder{20, 16, 20, 16}));
  out.push_back(SpriteAsset("progress_frame", ProgressFrame, SliceBorder{32, 28, 32, 28}));
  out.push_back(SpriteAsset("tab_select", TabSelect, SliceBorder{40, 40, 40, 40}));
  out.push_back(SpriteAsset("slider_knob", SliderKnob));
  out.push_back(SpriteAsset("toggle_on", [] { return Toggle(true); }));
  out.push_back(SpriteAsset("toggle_off", [] { return Toggle(false); }));
  out.push_back(SpriteAsset("joystick_base", JoystickBase));
  out.push_back(SpriteAsset("joystick_knob", JoystickKnob));
  out.push_back(SpriteAsset("notify_dot", NotificationDot));
}

}  // namespace texgen
