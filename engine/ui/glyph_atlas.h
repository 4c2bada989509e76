#pragma once
// The glyph atlas: every glyph the UI has drawn, rasterised once by FreeType into one
// coverage texture, keyed by face, glyph and pixel size. Text that changes every frame
// (counters, damage numbers) only looks glyphs up here.
//
// When the atlas is full it is cleared and its generation changes; texts compare the
// generation and lay themselves out again. One atlas per process, main thread only.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/rect.h"

namespace engine::render {
class Texture;
}

namespace engine::ui {

namespace detail {
class FontFace;
}

struct AtlasGlyph {
  Rect uv;         // in the atlas texture, 0..1
  float left = 0;  // bitmap offset from the pen, pixels (x right)
  float top = 0;   // bitmap top above the baseline, pixels
  int width = 0;   // bitmap size, pixels; 0 for blank glyphs (spaces)
  int height = 0;
};

class GlyphAtlas {
 public:
  static GlyphAtlas& Shared();
  explicit GlyphAtlas(int size = 2048);
  ~GlyphAtlas();

  // Rasterises on first use; face must be set to pixelSize.
  const AtlasGlyph& Get(detail::FontFace& face, uint32_t glyphIndex, int pixelSize);
  uint64_t Generation() const { return generation_; }
  // The texture to draw with: white, with the coverage as alpha.
  const std::shared_ptr<render::Texture>& Texture() const { return texture_; }
  int Size() const { return size_; }
  // Coverage (0..255) of an atlas pixel, row 0 at the bottom (for tests).
  uint8_t Coverage(int x, int y) const;
  int GlyphCount() const { return static_cast<int>(glyphs_.size()); }

 private:
  bool Reserve(int w, int h, int& x, int& y);
  void Clear();

  int size_;
  std::vector<uint8_t> coverage_;  // size_ * size_, row 0 at the bottom
  std::shared_ptr<render::Texture> texture_;
  std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
  uint64_t generation_ = 1;
};

}  // namespace engine::ui
