/*
 * Packs rendered glyphs into one square coverage image and remembers where each went. Get returns
 * a known glyph at once; otherwise FreeType renders it, Reserve finds room on the current shelf,
 * and the pixels are copied in. When there is no room, Clear empties everything and raises the
 * generation, which makes all earlier uv rectangles stale.
 */
#include "engine/ui/glyph_atlas.h"

#include <ft2build.h>

#include <algorithm>
#include FT_FREETYPE_H
#include "engine/core/log.h"
#include "engine/ui/detail/atlas_texture.h"
#include "engine/ui/detail/font_face.h"

namespace engine::ui {

namespace {

// Face id from bit 48, pixel size in bits 32 to 47, glyph below: face 1, size 32, glyph 5 gives
// 0x0001002000000005.
uint64_t Key(int faceId, uint32_t glyph, int pixelSize) {
  return (static_cast<uint64_t>(faceId) << 48) | (static_cast<uint64_t>(pixelSize & 0xffff) << 32) | glyph;
}

constexpr int kPad = 1;  // empty pixels around each glyph, so linear filtering never bleeds

}  // namespace

GlyphAtlas& GlyphAtlas::Shared() {
  static GlyphAtlas atlas;
  return atlas;
}

GlyphAtlas::GlyphAtlas(int size) : size_(size), coverage_(static_cast<size_t>(size) * size, 0) {
  texture_ = std::make_shared<detail::AtlasTexture>(size_, coverage_);
}

GlyphAtlas::~GlyphAtlas() = default;

uint8_t GlyphAtlas::Coverage(int x, int y) const {
  if (x < 0 || y < 0 || x >= size_ || y >= size_) return 0;
  return coverage_[static_cast<size_t>(y) * size_ + x];
}

// Fills shelves left to right and stacks them upwards, each as tall as its tallest glyph. At size
// 2048 the largest glyph side that fits is 2046.
bool GlyphAtlas::Reserve(int w, int h, int& x, int& y) {
  if (w + 2 * kPad > size_ || h + 2 * kPad > size_) return false;
  if (shelfX_ + w + kPad > size_) {
    shelfY_ += shelfHeight_ + kPad;
    shelfX_ = kPad;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h + kPad > size_) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + kPad;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

void GlyphAtlas::Clear() {
  std::fill(coverage_.begin(), coverage_.end(), 0);
  glyphs_.clear();
  shelfX_ = shelfY_ = kPad;
  shelfHeight_ = 0;
  ++generation_;
}

// The returned reference survives later insertions, but not a Clear triggered by a later call, so
// copy what must last.
const AtlasGlyph& GlyphAtlas::Get(detail::FontFace& face, uint32_t glyphIndex, int pixelSize) {
  uint64_t key = Key(face.Id(), glyphIndex, pixelSize);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  AtlasGlyph glyph;
  FT_Face ft = face.Face();
  if (FT_Load_Glyph(ft, glyphIndex, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
    log::Warning("ui: glyph would not render (" + face.Name() + " #" + std::to_string(glyphIndex) + ")");
    // The blank entry is cached, so a failing glyph is not retried or logged on each use.
    return glyphs_[key] = glyph;
  }
  const FT_Bitmap& bitmap = ft->glyph->bitmap;
  glyph.left = static_cast<float>(ft->glyph->bitmap_left);
  glyph.top = static_cast<float>(ft->glyph->bitmap_top);
  int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
  int x = 0, y = 0;
  if (w > 0 && h > 0 && !Reserve(w, h, x, y)) {
    // Full: start over; texts see the new generation and fetch their glyphs again.
    Clear();
    if (!Reserve(w, h, x, y)) return glyphs_[key] = glyph;
  }
  if (w > 0 && h > 0) {
    // FreeType rows run top down; the atlas keeps row 0 at the bottom, as textures do.
    for (int row = 0; row < h; ++row) {
      // With y = 5 and h = 10, bitmap row 0 lands in atlas row 14 and row 9 in row 5.
      const uint8_t* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
      std::copy(src, src + w, coverage_.begin() + static_cast<ptrdiff_t>(y + h - 1 - row) * size_ + x);
    }
    glyph.width = w;
    glyph.height = h;
    float s = static_cast<float>(size_);
    glyph.uv = {x / s, y / s, w / s, h / s};
    static_cast<detail::AtlasTexture&>(*texture_).MarkChanged();
  }
  return glyphs_[key] = glyph;
}

}  // namespace engine::ui
