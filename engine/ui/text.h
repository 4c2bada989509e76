#pragma once
// Text: a UTF-8 string drawn in the element's rectangle.
//
// Any mix of Latin, Cyrillic, Arabic and CJK: each character takes the first font face that
// has it (see Font), runs are shaped by HarfBuzz (Arabic letters join), right-to-left runs
// are ordered by FriBidi, lines wrap at spaces and between CJK characters (horizontalOverflow
// Wrap) or run on (Overflow); '\n' breaks a line. Glyphs are rasterised at the size they
// cover on screen, into the shared glyph atlas, once: a text that changes every frame only
// shapes and places cached glyphs, and an unchanged text costs nothing to lay out.
//
// bestFit shrinks the font size (down to minSize) until the text fits its rectangle.
// outline draws the glyphs four more times, offset by outlineDistance, in outlineColor.
//
// Content: {"type": "Text", "text": "NO.", "fontSize": 60, "color": [1, 1, 1, 1],
//           "alignment": 4, "font": "Fonts/DejaVuSans", "horizontalOverflow": 0,
//           "lineSpacing": 1, "bestFit": false, "minSize": 10, "outline": false}

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/detail/text_shaper.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text_anchor.h"

namespace engine::ui {

enum class HorizontalWrap { Wrap = 0, Overflow = 1 };

class Text : public Graphic, public IContentSize {
 public:
  std::shared_ptr<Font> font;  // null: Font::Default()
  float fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrap horizontalOverflow = HorizontalWrap::Wrap;
  float lineSpacing = 1;
  bool bestFit = false;
  float minSize = 10;
  bool outline = false;
  Color outlineColor{0, 0, 0, 0.5f};
  Vector2 outlineDistance{1, -1};

  static void Describe(FieldList<Text>& f);

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // The number of characters (code points), not bytes.
  int Length() const;

  // The size the whole text takes unwrapped (its preferred layout size), canvas units.
  Vector2 ContentSize() const override;
  // The glyphs as last laid out (for tests and tools); lays out when needed.
  const TextLayout& Layout();

  void Build(MeshBuilder& out, Color color) override;

 private:
  TextStyle StyleFor(float size) const;
  const Font& UsedFont() const;
  float PixelScale() const;

  std::string text_;
  TextLayout layout_;
  std::string laidOutText_;
  TextStyle laidOutStyle_;
  bool laidOutBestFit_ = false;
  bool hasLayout_ = false;
  // The unwrapped size for layout groups, asked for every frame: shaped again only when the
  // text or its style changes.
  mutable Vector2 contentSize_{};
  mutable std::string sizedText_;
  mutable TextStyle sizedStyle_;
  mutable bool hasContentSize_ = false;
};

}  // namespace engine::ui
