/*
 * Lays out a string and draws its glyphs as textured quads. Build takes the quads from Layout,
 * which shapes through ShapeText and keeps the result until its recorded inputs or the atlas
 * generation change. ContentSize keeps a second, unwrapped measurement of its own, so asking for
 * the preferred size does not disturb the drawn layout.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/utf8.h"

namespace engine::ui {

void Text::Describe(FieldList<Text>& f) {
  DescribeGraphic(f);
  f.Field("text", &Text::text_).Field("font", &Text::font).Field("fontSize", &Text::fontSize);
  f.Field("alignment", &Text::alignment).Field("horizontalOverflow", &Text::horizontalOverflow);
  f.Field("lineSpacing", &Text::lineSpacing)
      .Field("bestFit", &Text::bestFit)
      .Field("minSize", &Text::minSize);
  f.Field("outline", &Text::outline).Field("outlineColor", &Text::outlineColor);
  f.Field("outlineDistance", &Text::outlineDistance);
}
ENGINE_REGISTER_COMPONENT(Text);

namespace {

bool SameStyle(const TextStyle& a, const TextStyle& b) {
  return a.fontSize == b.fontSize && a.pixelScale == b.pixelScale && a.wrap == b.wrap &&
         a.lineSpacing == b.lineSpacing && a.alignment == b.alignment && a.box == b.box;
}

// The half unit of slack lets a text 100.4 wide count as fitting a box of 100.
bool Fits(const TextLayout& l, Vector2 box) { return l.size.x <= box.x + 0.5f && l.size.y <= box.y + 0.5f; }

}  // namespace

int Text::Length() const { return utf8::Length(text_); }

const Font& Text::UsedFont() const { return font ? *font : *Font::Default(); }

float Text::PixelScale() const {
  const auto* canvas = GetObject().GetComponentInParent<Canvas>();
  return canvas ? canvas->ScaleFactor() : 1.0f;
}

TextStyle Text::StyleFor(float size) const {
  TextStyle s;
  s.fontSize = size;
  s.pixelScale = PixelScale();
  s.wrap = horizontalOverflow == HorizontalWrap::Wrap;
  s.lineSpacing = lineSpacing;
  s.alignment = alignment;
  const RectTransform* rect = GetRectTransform();
  // Without a rectangle the box is zero, and ShapeText does not wrap to a zero width.
  s.box = rect ? rect->Size() : Vector2{};
  return s;
}

const TextLayout& Text::Layout() {
  TextStyle style = StyleFor(fontSize);
  GlyphAtlas& atlas = GlyphAtlas::Shared();
  // The quads hold atlas texture coordinates, so they are reused only under the atlas generation
  // they were shaped with.
  if (hasLayout_ && laidOutText_ == text_ && SameStyle(laidOutStyle_, style) && laidOutBestFit_ == bestFit &&
      layout_.atlasGeneration == atlas.Generation())
    return layout_;
  std::u32string codepoints = utf8::Decode(text_);
  // The full size is tried first. With fontSize 14 and minSize 10, best fit then tries 13, 12, 11
  // and 10, and keeps the 10 layout even if that is still too large.
  layout_ = ShapeText(UsedFont(), codepoints, style, atlas);
  // Best fit: step the size down until the text fits (only when the text or box changes).
  for (float size = fontSize - 1; bestFit && !Fits(layout_, style.box) && size >= minSize; size -= 1)
    layout_ = ShapeText(UsedFont(), codepoints, StyleFor(size), atlas);
  laidOutText_ = text_;
  // Stores the style at the full font size, not the shrunk one, so that the next call's comparison
  // matches.
  laidOutStyle_ = style;
  laidOutBestFit_ = bestFit;
  hasLayout_ = true;
  return layout_;
}

Vector2 Text::ContentSize() const {
  TextStyle style = StyleFor(fontSize);
  style.wrap = false;
  if (hasContentSize_ && sizedText_ == text_ && SameStyle(sizedStyle_, style)) return contentSize_;
  contentSize_ = ShapeText(UsedFont(), utf8::Decode(text_), style, GlyphAtlas::Shared()).size;
  sizedText_ = text_;
  sizedStyle_ = style;
  hasContentSize_ = true;
  return contentSize_;
}

void Text::Build(MeshBuilder& out, Color c) {
  const RectTransform* rect = GetRectTransform();
  if (!rect || text_.empty()) return;
  const TextLayout& l = Layout();
  Rect r = rect->GetRect();
  // Quads are relative to the box's top-left corner with y pointing up, so lines further down have
  // lower y.
  Vector2 origin{r.x, r.y + r.height};
  out.SetTexture(GlyphAtlas::Shared().Texture());
  auto emit = [&](Vector2 offset, Color color) {
    for (const GlyphQuad& q : l.quads)
      out.Quad({q.position.x + origin.x + offset.x, q.position.y + origin.y + offset.y, q.position.width,
                q.position.height},
               q.uv, color);
  };
  if (outline) {
    Color oc = outlineColor;
    // The outline fades with the text: alpha 0.5 under a text alpha of 0.5 gives 0.25.
    oc.a *= c.a;
    Vector2 d = outlineDistance;
    for (Vector2 o : {Vector2{d.x, d.y}, Vector2{-d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, -d.y}})
      emit(o, oc);
  }
  // Emitted last so that the fill lies over the outline copies.
  emit({}, c);
}

}  // namespace engine::ui
