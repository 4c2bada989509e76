#pragma once
// Text to positioned glyphs (internal to Text): per-glyph font fallback, HarfBuzz shaping,
// FriBidi ordering (right-to-left runs laid out right to left), line wrapping at spaces and
// between CJK characters, and alignment in a box.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"
#include "engine/render/rect.h"
#include "engine/ui/text_anchor.h"

namespace engine::ui {

class Font;
class GlyphAtlas;

struct TextStyle {
  float fontSize = 14;   // canvas units
  float pixelScale = 1;  // screen pixels per canvas unit: glyphs are rasterised at that size
  bool wrap = true;
  float lineSpacing = 1;
  TextAnchor alignment = TextAnchor::UpperLeft;
  Vector2 box{};  // the rectangle to fill, canvas units
};

struct GlyphQuad {
  Rect position;  // canvas units, from the box's top-left corner (y up, so mostly negative)
  Rect uv;        // in the atlas
  uint32_t glyph = 0;
  int face = 0;   // index into the font's faces
  int index = 0;  // the code point (of the whole text) the glyph draws
};

struct TextLayout {
  std::vector<GlyphQuad> quads;  // left to right on screen, line by line
  Vector2 size;                  // the widest line and the lines' height, canvas units
  int lineCount = 0;
  uint64_t atlasGeneration = 0;
};

TextLayout ShapeText(const Font& font, std::u32string_view text, const TextStyle& style, GlyphAtlas& atlas);

}  // namespace engine::ui
