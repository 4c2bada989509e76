/*
 * Uploads the glyph coverage to the GPU only when the texture is asked for. The GL texture is made
 * on first use, or again when the stored one is no longer live, and the whole image is sent then
 * or when changed_ is set.
 */
#include "engine/ui/detail/atlas_texture.h"

#include "engine/render/detail/gl.h"

namespace engine::ui::detail {

AtlasTexture::AtlasTexture(int size, const std::vector<uint8_t>& coverage)
    : render::Texture(size, size, "ui glyph atlas"), coverage_(coverage) {}

unsigned AtlasTexture::GpuTexture() const {
  // Without a GL context no GL call may be made; 0 is GL's name for no texture.
  if (!render::gl::HasContext()) return 0;
  bool fresh = !gpu_.Live();
  if (fresh) {
    gpu_ = {0, render::gl::Generation()};
    glGenTextures(1, &gpu_.id);
    glBindTexture(GL_TEXTURE_2D, gpu_.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // One coverage channel, read as white with that alpha.
    GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  }
  if (fresh || changed_) {
    glBindTexture(GL_TEXTURE_2D, gpu_.id);
    // Rows are tightly packed single bytes; the default alignment of 4 would skew widths not
    // divisible by 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, height_, 0, GL_RED, GL_UNSIGNED_BYTE, coverage_.data());
    render::gl::CheckErrors("ui glyph atlas upload");
    changed_ = false;
  }
  return gpu_.id;
}

}  // namespace engine::ui::detail
