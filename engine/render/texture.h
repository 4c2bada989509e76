#pragma once
// Textures: pictures loaded by resource path from PNG (or JPEG), and render textures that
// cameras draw into and that materials and UI raw images show.
//
// Texture::Load never fails: a path with no picture but a render-texture file gives that
// render texture; a missing or unreadable file gives the placeholder, a magenta
// and black checker that is plain to see, and logs the path once. Loaded textures are shared:
// loading the same path again returns the same texture while anyone holds it.
// Loading reads the file and its size only; the picture is decoded the first time its pixels
// are needed (GetPixel, IsPlaceholder, the first draw), so a run that draws nothing decodes
// nothing. A file whose header reads but whose picture does not decodes to the placeholder's
// checker at the header's size. Pixels stay on the CPU as well (row 0 at the bottom); the GPU
// copy is made when first drawn.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"
#include "engine/render/detail/gl_context.h"

namespace engine::render {

class Texture {
 public:
  // rgba holds width * height * 4 bytes, bottom row first; sizes below 1 become 1x1 white.
  Texture(int width, int height, std::vector<uint8_t> rgba, std::string name = "");
  // A picture file's bytes whose header says width x height, decoded on first use.
  static std::shared_ptr<Texture> FromEncoded(int width, int height, std::string encoded, std::string name);
  virtual ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static std::shared_ptr<Texture> Load(std::string_view path);
  // A fresh placeholder (magenta checker), flagged as such.
  static std::shared_ptr<Texture> Placeholder(std::string name = "placeholder");
  // One white pixel: what a material without the texture samples.
  static const std::shared_ptr<Texture>& White();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool IsPlaceholder() const;
  // (0, 0) is bottom left; out of range reads transparent black. Render textures read black.
  Color GetPixel(int x, int y) const;

  // ---- internal: the GL texture name, made or refreshed when a context exists (0 otherwise) ----
  virtual unsigned GpuTexture() const;

 protected:
  Texture(int width, int height, std::string name);
  int width_;
  int height_;
  std::string name_;
  mutable gl::GpuName gpu_;

 private:
  // The pixels, decoded from encoded_ the first time (any thread).
  const std::vector<uint8_t>& Pixels() const;
  mutable std::vector<uint8_t> rgba_;
  mutable std::string encoded_;  // until decoded
  mutable std::once_flag decodeOnce_;
  mutable bool placeholder_ = false;
  mutable bool smooth_ = true;
};

enum class RenderTextureFormat { ARGB32 = 0, ARGBHalf = 1, RGB565 = 2 };

// How a render texture is made. Sizes are clamped to 1..8192.
struct RenderTextureDesc {
  int width = 256;
  int height = 256;
  // Follows the screen's pixel size: the render system resizes it before each frame it draws.
  bool screenSize = false;
  int depth = 24;  // depth-buffer bits: 0 (none), 16, or 24 (with 8 bits of stencil)
  RenderTextureFormat format = RenderTextureFormat::ARGB32;
};

// A colour target, with depth unless the description says 0, that cameras draw into.
//
// Content: a render texture is an asset by path, a file such as "RenderTextures/WeaponDisplay.json"
// holding {"width": 512, "height": 512, "depth": 24, "format": "ARGB32"} or
// {"size": "screen", "depth": 24} (formats "ARGB32", "ARGBHalf", "RGB565"). A camera's
// "targetTexture", a raw image's "texture" and a material's texture property name it by that
// path and share the one texture.
class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height, std::string name = "");
  explicit RenderTexture(const RenderTextureDesc& desc, std::string name = "");
  ~RenderTexture() override;

  // Loaded once per path while anyone holds it; null (and an error line naming the path and
  // the fault) when the file is missing or malformed.
  static std::shared_ptr<RenderTexture> Load(std::string_view path);
  // Reads a description; false and a message in `error` when it is malformed.
  static bool ReadDesc(const std::string& json, RenderTextureDesc& out, std::string& error);

  const RenderTextureDesc& Desc() const { return desc_; }
  bool FollowsScreen() const { return desc_.screenSize; }
  // Changes the size; the contents are lost.
  void Resize(int width, int height);

  unsigned GpuTexture() const override;
  // ---- internal: the framebuffer to draw into ----
  unsigned Framebuffer() const;

 private:
  void Release() const;
  RenderTextureDesc desc_;
  mutable gl::GpuName framebuffer_;
  mutable gl::GpuName depth_;
};

}  // namespace engine::render
