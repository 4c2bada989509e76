#pragma once
// The glyph atlas as a texture: uploads the atlas' coverage (as alpha under white) when drawn,
// again after glyphs were added (internal to the UI's text).

#include <cstdint>
#include <vector>

#include "engine/render/texture.h"

namespace engine::ui::detail {

class AtlasTexture : public render::Texture {
 public:
  // coverage: size * size bytes, owned by the atlas, which outlives this texture's use.
  AtlasTexture(int size, const std::vector<uint8_t>& coverage);
  void MarkChanged() { changed_ = true; }
  unsigned GpuTexture() const override;

 private:
  const std::vector<uint8_t>& coverage_;
  mutable bool changed_ = true;
};

}  // namespace engine::ui::detail
