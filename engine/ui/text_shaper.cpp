/*
 * Turns a string into positioned glyph quads. ShapeText cuts the text at newlines and gives each
 * paragraph to a ParagraphShaper, which splits it into runs of one face and one direction and
 * measures every code point. Lines are chosen from those measurements, then each line's runs are
 * shaped again, put in screen order and placed. The work is done in pixels at the rasterised size,
 * and positions are divided by the scale at the end.
 */
#include "engine/ui/detail/text_shaper.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/detail/font_face.h"
#include "engine/ui/font.h"
#include "engine/ui/glyph_atlas.h"

namespace engine::ui {

namespace {

// The ranges take in CJK punctuation and fullwidth forms too, so lines may break beside those
// unless NoLineStart forbids it.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Marks that must not start a line (closing punctuation of CJK text).
bool NoLineStart(char32_t c) {
  static constexpr char32_t kClosers[] = {U'，', U'。', U'、', U'！', U'？', U'）',
                                          U'」', U'』', U'：', U'；', U'…'};
  return std::find(std::begin(kClosers), std::end(kClosers), c) != std::end(kClosers);
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// A stretch of text that can be shaped in one call: a single face and a single level throughout.
struct Run {
  int start, end;  // code point range in the paragraph
  int face;
  int level;  // bidi embedding level: odd runs go right to left
};

class ParagraphShaper {
 public:
  // Keeps a view of the text, so the caller's string must outlive the shaper. Itemise must come
  // first because Measure walks the runs it makes.
  ParagraphShaper(const Font& font, std::u32string_view text, int offset, int pixelSize, GlyphAtlas& atlas)
      : font_(font), text_(text), offset_(offset), px_(pixelSize), atlas_(atlas) {
    Itemise();
    Measure();
  }

  // Line ranges [start, end) after wrapping to maxWidth pixels (<= 0: no wrapping).
  std::vector<std::pair<int, int>> Lines(float maxWidth) const {
    std::vector<std::pair<int, int>> lines;
    int n = static_cast<int>(text_.size());
    int start = 0;
    // The second condition gives an empty paragraph one empty line, so a blank line keeps its
    // height.
    while (start < n || lines.empty()) {
      float width = 0;
      int lastBreak = -1, i = start;
      for (; i < n; ++i) {
        // A line takes at least one character however narrow the box is, which keeps the loop
        // moving. Spaces may hang past the edge, since Width and PlaceLine trim them.
        if (maxWidth > 0 && i > start && width + advance_[i] > maxWidth && !IsSpace(text_[i])) break;
        width += advance_[i];
        if (i + 1 < n && CanBreakBetween(i)) lastBreak = i + 1;
      }
      int end = i;
      // Goes back to the last allowed break, or cuts inside the word when there is none. With
      // 10-pixel characters and a width of 50, "ab cdefg" overflows at index 5 and goes back to 3,
      // giving [0, 3) and [3, 8).
      if (i < n && lastBreak > start) end = lastBreak;
      lines.emplace_back(start, end);
      // Spaces after a wrap are skipped, so the next line starts on a visible character; the
      // paragraph's own leading spaces stay.
      start = end;
      while (start < n && IsSpace(text_[start])) ++start;
      if (start >= n) break;
    }
    return lines;
  }

  // Appends the glyphs of one line at the pen (pixels, baseline y); returns the line's width.
  float PlaceLine(int start, int end, float penX, float baseline, float scale,
                  std::vector<GlyphQuad>& out) const {
    while (end > start && IsSpace(text_[end - 1])) --end;
    float x = penX;
    for (const Run& run : VisualRuns(start, end)) x = PlaceRun(run, x, baseline, scale, out);
    return x - penX;
  }

  // Trims trailing spaces just as PlaceLine does, so that centred and right-aligned lines are
  // positioned by the text that is drawn.
  float Width(int start, int end) const {
    while (end > start && IsSpace(text_[end - 1])) --end;
    float w = 0;
    for (int i = start; i < end; ++i) w += advance_[i];
    return w;
  }

 private:
  // Reads the character after i, so i + 1 must be inside the text. The closing-mark test comes
  // first because those marks would otherwise pass as CJK.
  bool CanBreakBetween(int i) const {
    char32_t a = text_[i], b = text_[i + 1];
    if (NoLineStart(b)) return false;
    return IsSpace(a) || IsCjk(a) || IsCjk(b);
  }

  void Itemise() {
    int n = static_cast<int>(text_.size());
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    levels_.assign(n, 0);
    const auto* chars = reinterpret_cast<const FriBidiChar*>(text_.data());
    fribidi_get_bidi_types(chars, n, types.data());
    fribidi_get_bracket_types(chars, n, types.data(), brackets.data());
    // Starts neutral, so FriBidi takes the paragraph's direction from its letters.
    FriBidiParType direction = FRIBIDI_PAR_ON;
    // On failure (0) the levels may be half written: the paragraph is shaped left to right.
    if (n > 0 && fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction,
                                                     levels_.data()) == 0)
      levels_.assign(n, 0);
    int face = 0;
    for (int i = 0; i < n; ++i) {
      char32_t c = text_[i];
      // Neutral marks stay with the face of the text around them when it has them.
      bool neutral = !FRIBIDI_IS_LETTER(types[i]);
      // Keeping a space or comma in the current face avoids splitting a run there, which would
      // shape its two sides separately. The first character has no earlier face and always asks
      // FaceFor.
      if (!(neutral && i > 0 && font_.Faces()[face]->HasGlyph(c))) face = font_.FaceFor(c);
      if (runs_.empty() || runs_.back().face != face || runs_.back().level != levels_[i])
        runs_.push_back({i, i + 1, face, levels_[i]});
      else
        runs_.back().end = i + 1;
    }
  }

  // The caller must destroy the returned buffer.
  hb_buffer_t* Shape(const Run& run) const {
    detail::FontFace& face = *font_.Faces()[run.face];
    // The size is set on every call because the face object belongs to the font and may have been
    // left at another size.
    face.SetPixelSize(px_);
    hb_buffer_t* buffer = hb_buffer_create();
    // Passing the whole paragraph with a range lets letters at a run's edge join by their real
    // neighbours, and makes cluster values paragraph indices.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text_.data()),
                        static_cast<int>(text_.size()), run.start, run.end - run.start);
    hb_buffer_guess_segment_properties(buffer);
    // Set after the guess, so the bidi level decides the direction and not the run's script.
    hb_buffer_set_direction(buffer, run.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_shape(face.Shaper(), buffer, nullptr, 0);
    return buffer;
  }

  void Measure() {
    advance_.assign(text_.size(), 0);
    for (const Run& run : runs_) {
      hb_buffer_t* buffer = Shape(run);
      unsigned count = 0;
      hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
      hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
      // HarfBuzz positions are in 1/64 pixel: 640 is 10 pixels. A ligature's whole advance goes to
      // the first code point of its cluster and the others stay at 0.
      for (unsigned g = 0; g < count; ++g) advance_[info[g].cluster] += pos[g].x_advance / 64.0f;
      hb_buffer_destroy(buffer);
    }
  }

  // The line's runs in screen order: the highest levels reversed first, down to the lowest
  // odd level (the bidi algorithm's rule L2, at run granularity).
  std::vector<Run> VisualRuns(int start, int end) const {
    std::vector<Run> runs;
    for (const Run& r : runs_) {
      int s = std::max(r.start, start), e = std::min(r.end, end);
      if (s < e) runs.push_back({s, e, r.face, r.level});
    }
    // With no odd level in the line, lowestOdd stays at 127 and nothing is reversed.
    int highest = 0, lowestOdd = 127;
    for (const Run& r : runs) {
      highest = std::max(highest, r.level);
      if (r.level % 2) lowestOdd = std::min(lowestOdd, r.level);
    }
    // Runs A, B, C, D at levels 0, 1, 2, 1: level 2 reverses C alone, level 1 reverses B to D,
    // giving A, D, C, B. Glyphs inside a run are already in screen order from HarfBuzz.
    for (int level = highest; level >= lowestOdd && level > 0; --level)
      for (size_t i = 0; i < runs.size();) {
        if (runs[i].level < level) {
          ++i;
          continue;
        }
        size_t j = i;
        while (j < runs.size() && runs[j].level >= level) ++j;
        std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i),
                     runs.begin() + static_cast<std::ptrdiff_t>(j));
        i = j;
      }
    return runs;
  }

  float PlaceRun(const Run& run, float x, float baseline, float scale, std::vector<GlyphQuad>& out) const {
    hb_buffer_t* buffer = Shape(run);
    unsigned count = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    detail::FontFace& face = *font_.Faces()[run.face];
    for (unsigned g = 0; g < count; ++g) {
      // After shaping, the codepoint field holds the face's glyph index, not a character.
      const AtlasGlyph& glyph = atlas_.Get(face, info[g].codepoint, px_);
      // Glyphs without a picture, such as spaces, add no quad but still move the pen.
      if (glyph.width > 0) {
        float gx = x + pos[g].x_offset / 64.0f + glyph.left;
        // The quad's lower edge: a glyph with top 20 and height 25 reaches 5 pixels below the
        // baseline.
        float gy = baseline + pos[g].y_offset / 64.0f + glyph.top - glyph.height;
        out.push_back({{gx / scale, gy / scale, glyph.width / scale, glyph.height / scale},
                       glyph.uv,
                       info[g].codepoint,
                       run.face,
                       static_cast<int>(info[g].cluster) + offset_});
      }
      x += pos[g].x_advance / 64.0f;
    }
    hb_buffer_destroy(buffer);
    return x;
  }

  const Font& font_;
  std::u32string_view text_;
  int offset_;
  int px_;
  GlyphAtlas& atlas_;
  std::vector<FriBidiLevel> levels_;
  std::vector<Run> runs_;
  // Pixels per code point, indexed like text_; line breaking and widths both rely on it.
  std::vector<float> advance_;
};

}  // namespace

TextLayout ShapeText(const Font& font, std::u32string_view text, const TextStyle& style, GlyphAtlas& atlas) {
  TextLayout layout;
  // Read before any glyph is fetched, so if the generation changes during shaping, the stored
  // value no longer matches and Text::Layout shapes again.
  layout.atlasGeneration = atlas.Generation();
  if (font.Faces().empty() || style.fontSize <= 0) return layout;
  float scale = std::max(style.pixelScale, 1e-3f);
  // Size 14 at scale 1.5 rasterises at 21 pixels. Beyond the limits the glyphs stop following the
  // font size: 400 at scale 2 is held to 512 pixels, shown as 256 units.
  int px = std::clamp(static_cast<int>(std::lround(style.fontSize * scale)), 4, 512);
  // Metrics in pixels at the rasterised size, placed in canvas units at the end.
  detail::FontFace& primary = *font.Faces()[0];
  primary.SetPixelSize(px);
  // The first face sets the line metrics, so lines using fallback faces keep the same spacing.
  float ascender = primary.Ascender();
  float lineHeight = primary.LineHeight() * style.lineSpacing;
  float boxWidth = style.box.x * scale, boxHeight = style.box.y * scale;
  Vector2 align = AnchorFractions(style.alignment);

  struct Line {
    size_t paragraph;
    int start, end;
    float width;
  };
  std::vector<std::u32string_view> paragraphs;
  std::vector<int> offsets;
  // Runs at least once, so empty text still has one line. "a\n" gives "a" at offset 0 and an empty
  // paragraph at offset 2.
  for (size_t from = 0;;) {
    size_t nl = text.find(U'\n', from);
    paragraphs.push_back(text.substr(from, nl == std::u32string_view::npos ? nl : nl - from));
    offsets.push_back(static_cast<int>(from));
    if (nl == std::u32string_view::npos) break;
    from = nl + 1;
  }
  std::vector<ParagraphShaper> shapers;
  std::vector<Line> lines;
  shapers.reserve(paragraphs.size());
  for (size_t p = 0; p < paragraphs.size(); ++p) {
    shapers.emplace_back(font, paragraphs[p], offsets[p], px, atlas);
    for (auto [s, e] : shapers.back().Lines(style.wrap ? boxWidth : 0))
      lines.push_back({p, s, e, shapers.back().Width(s, e)});
  }
  float total = lineHeight * static_cast<float>(lines.size());
  // The text block's top, from the box's top with y up: height 100, total 40 and middle alignment
  // give -30. A block taller than the box turns this positive and overflows both edges equally.
  float top = -(boxHeight - total) * align.y;
  float widest = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    float penX = (boxWidth - line.width) * align.x;
    // With top -30, ascender 15 and line height 20, the second line's baseline is at -65.
    float baseline = top - ascender - lineHeight * static_cast<float>(i);
    shapers[line.paragraph].PlaceLine(line.start, line.end, penX, baseline, scale, layout.quads);
    widest = std::max(widest, line.width);
  }
  layout.size = {widest / scale, total / scale};
  layout.lineCount = static_cast<int>(lines.size());
  return layout;
}

}  // namespace engine::ui
