/*
 * Turns image files, raw pixels and render-target descriptions into textures with GL names. Load
 * caches by path and Decode reads only a picture's header; Pixels decodes the rest once, when
 * GetPixel, IsPlaceholder or GpuTexture first needs it. GL objects are made on demand once a
 * context exists, and each name is stored with the context generation it was made in. A
 * RenderTexture has no pixels on the CPU; Framebuffer builds its colour texture, framebuffer and
 * optional depth buffer together, and Release drops them together.
 */
#include "engine/render/texture.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/detail/gl.h"

namespace engine::render {

namespace {

constexpr int kMaxSize = 8192;

std::vector<uint8_t> Checker(int width, int height, int cell) {
  std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // With cells of 8, pixel (0, 0) is magenta, (8, 0) black and (8, 8) magenta again.
      bool magenta = ((x / cell) + (y / cell)) % 2 == 0;
      uint8_t* p = &px[(static_cast<size_t>(y) * width + x) * 4];
      p[0] = magenta ? 255 : 0, p[1] = 0, p[2] = magenta ? 255 : 0, p[3] = 255;
    }
  return px;
}

// Logs a missing path once per run, however often it is asked for.
void ReportMissing(const std::string& path, const char* why) {
  static std::mutex mutex;
  static std::set<std::string> reported;
  std::lock_guard lock(mutex);
  // The set holds paths only, so a second, different reason for the same path is not logged
  // either.
  if (reported.insert(path).second) log::Error("render: " + std::string(why) + " (" + path + ")");
}

// A picture wins over a .json file at the same path. When the .json gives no render texture, the
// path is treated as missing.
std::shared_ptr<Texture> Decode(const std::string& path) {
  auto file = resources::Find(path, {".png", ".jpg", ".jpeg"});
  if (!file && resources::Find(path, {".json"}))
    if (auto target = RenderTexture::Load(path)) return target;
  if (!file) {
    ReportMissing(path, "texture not found, showing the placeholder");
    return Texture::Placeholder(path);
  }
  std::optional<std::string> bytes = resources::ReadFile(*file);
  int w = 0, h = 0, channels = 0;
  // Reads the header alone. Sizes are checked here, before a texture exists, so a picture 9000
  // wide gives the placeholder and is not decoded.
  if (!bytes || !stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                       static_cast<int>(bytes->size()), &w, &h, &channels) ||
      w < 1 || h < 1 || w > kMaxSize || h > kMaxSize) {
    ReportMissing(path, "texture unreadable, showing the placeholder");
    return Texture::Placeholder(path);
  }
  return Texture::FromEncoded(w, h, std::move(*bytes), path);
}

// The picture of encoded file bytes at the size its header gave; empty when it does not decode
// to that size.
std::vector<uint8_t> DecodePicture(const std::string& encoded, int width, int height) {
  int w = 0, h = 0, channels = 0;
  // stb gives the top row first, while GetPixel and the GL upload take row 0 as the bottom. The
  // switch is global to stb, so it is turned off again after the load.
  stbi_set_flip_vertically_on_load(1);
  stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(encoded.data()),
                                        static_cast<int>(encoded.size()), &w, &h, &channels, 4);
  stbi_set_flip_vertically_on_load(0);
  std::vector<uint8_t> rgba;
  // The load asks for 4 channels whatever the file holds, hence 4 bytes per pixel; channels
  // receives the file's own count.
  if (data && w == width && h == height) rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return rgba;
}

}  // namespace

// Leaves rgba_ empty. FromEncoded fills encoded_ afterwards, and render textures stay without
// pixels.
Texture::Texture(int width, int height, std::string name)
    : width_(std::clamp(width, 1, kMaxSize)),
      height_(std::clamp(height, 1, kMaxSize)),
      name_(std::move(name)) {}

// Keeps the rule that the bytes match the size, which GetPixel's indexing relies on: bad input
// becomes one white pixel. A 1x1 texture with the wrong byte count is replaced without a warning.
Texture::Texture(int width, int height, std::vector<uint8_t> rgba, std::string name)
    : width_(width), height_(height), name_(std::move(name)), rgba_(std::move(rgba)) {
  if (width_ < 1 || height_ < 1 || width_ > kMaxSize || height_ > kMaxSize ||
      rgba_.size() != static_cast<size_t>(width_) * height_ * 4) {
    if (width_ != 1 || height_ != 1)
      log::Warning("render: texture data does not match its size (" + name_ + ")");
    width_ = height_ = 1;
    rgba_ = {255, 255, 255, 255};
  }
}

std::shared_ptr<Texture> Texture::FromEncoded(int width, int height, std::string encoded, std::string name) {
  // This constructor is protected, so make_shared cannot reach it.
  auto t = std::shared_ptr<Texture>(new Texture(width, height, std::move(name)));
  t->encoded_ = std::move(encoded);
  return t;
}

const std::vector<uint8_t>& Texture::Pixels() const {
  // A thread that arrives during the decode waits for it to finish, so the fields set inside are
  // complete once this call returns.
  std::call_once(decodeOnce_, [this] {
    if (encoded_.empty()) return;  // made from pixels, or a render texture
    rgba_ = DecodePicture(encoded_, width_, height_);
    // Swapping with an empty string frees the file's bytes; clear() could keep the memory.
    std::string().swap(encoded_);
    if (!rgba_.empty()) return;
    ReportMissing(name_, "texture unreadable, showing the placeholder");
    // Uses the header's size, so Width, Height and pixel positions already handed out stay valid.
    rgba_ = Checker(width_, height_, 8);
    placeholder_ = true;
    smooth_ = false;
  });
  return rgba_;
}

bool Texture::IsPlaceholder() const {
  // An undecodable picture is only found out by decoding it, so the flag means nothing before
  // this.
  Pixels();
  return placeholder_;
}

Texture::~Texture() {
  // For a render texture, Release has already emptied gpu_ by now, so the name is not deleted
  // twice.
  if (gpu_.Live()) glDeleteTextures(1, &gpu_.id);
}

std::shared_ptr<Texture> Texture::Load(std::string_view path) {
  static std::mutex mutex;
  // Weak entries let a texture die with its last holder; the next Load of that path then decodes
  // it anew. Placeholders are cached in the same way.
  static std::unordered_map<std::string, std::weak_ptr<Texture>> cache;
  std::string key(path);
  // Held through Decode, so two threads asking for one path share one texture. The mutex is not
  // recursive: nothing Decode calls may come back to Texture::Load.
  std::lock_guard lock(mutex);
  if (auto found = cache[key].lock()) return found;
  auto texture = Decode(key);
  cache[key] = texture;
  return texture;
}

std::shared_ptr<Texture> Texture::Placeholder(std::string name) {
  auto t = std::make_shared<Texture>(64, 64, Checker(64, 64, 8), std::move(name));
  t->placeholder_ = true;
  t->smooth_ = false;
  return t;
}

const std::shared_ptr<Texture>& Texture::White() {
  static const std::shared_ptr<Texture> white =
      std::make_shared<Texture>(1, 1, std::vector<uint8_t>{255, 255, 255, 255}, "white");
  return white;
}

Color Texture::GetPixel(int x, int y) const {
  const std::vector<uint8_t>& pixels = Pixels();
  if (pixels.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  const uint8_t* p = &pixels[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

unsigned Texture::GpuTexture() const {
  if (gpu_.Live()) return gpu_.id;
  if (!gl::HasContext()) return 0;
  // Must come before smooth_ is read, because a failed decode clears it and so changes the filters
  // chosen below.
  const std::vector<uint8_t>& rgba = Pixels();
  gpu_ = {0, gl::Generation()};
  glGenTextures(1, &gpu_.id);
  glBindTexture(GL_TEXTURE_2D, gpu_.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  if (smooth_) {
    glGenerateMipmap(GL_TEXTURE_2D);
    // The nearer mip level only: a software rasteriser (llvmpipe) pays for every sample of a
    // blend between two levels, and the difference is hard to see.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  } else {
    // Placeholders take this branch: their checker keeps hard edges and needs no mip levels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  gl::CheckErrors("texture upload " + name_);
  return gpu_.id;
}

// ---------------------------------------------------------------- render textures

RenderTexture::RenderTexture(int width, int height, std::string name)
    : RenderTexture(RenderTextureDesc{.width = width, .height = height}, std::move(name)) {}

RenderTexture::RenderTexture(const RenderTextureDesc& desc, std::string name)
    : Texture(desc.width, desc.height, std::move(name)), desc_(desc) {
  // The base constructor clamps the size; copying it back keeps Desc() in agreement with Width()
  // and Height().
  desc_.width = width_, desc_.height = height_;
}

RenderTexture::~RenderTexture() { Release(); }

void RenderTexture::Release() const {
  if (framebuffer_.Live()) glDeleteFramebuffers(1, &framebuffer_.id);
  if (depth_.Live()) glDeleteRenderbuffers(1, &depth_.id);
  if (gpu_.Live()) glDeleteTextures(1, &gpu_.id);
  // Emptied names make the next Framebuffer call build everything again.
  framebuffer_ = depth_ = gpu_ = {};
}

void RenderTexture::Resize(int width, int height) {
  width = std::clamp(width, 1, kMaxSize), height = std::clamp(height, 1, kMaxSize);
  // Compared after clamping, so asking for 9000 on a side already at 8192 changes nothing and
  // keeps the contents.
  if (width == width_ && height == height_) return;
  Release();
  width_ = desc_.width = width, height_ = desc_.height = height;
}

unsigned RenderTexture::GpuTexture() const {
  // The colour texture is made along with the framebuffer, so showing a target that has not been
  // drawn into builds it too.
  Framebuffer();
  return gpu_.Live() ? gpu_.id : 0;
}

namespace {

struct ColorFormat {
  GLint internal;
  GLenum format;
  GLenum type;
};

ColorFormat GlFormat(RenderTextureFormat format) {
  switch (format) {
    case RenderTextureFormat::ARGBHalf: return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
    case RenderTextureFormat::RGB565: return {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    case RenderTextureFormat::ARGB32: break;
  }
  // Shared by ARGB32 and by values outside the enum.
  return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

}  // namespace

unsigned RenderTexture::Framebuffer() const {
  if (framebuffer_.Live()) return framebuffer_.id;
  if (!gl::HasContext()) return 0;
  const uint64_t generation = gl::Generation();
  // Names left from an earlier context are overwritten without being deleted. An empty depth_
  // stays that way when the description asks for no depth.
  gpu_ = {0, generation}, framebuffer_ = {0, generation}, depth_ = {};
  const ColorFormat color = GlFormat(desc_.format);
  glGenTextures(1, &gpu_.id);
  glBindTexture(GL_TEXTURE_2D, gpu_.id);
  glTexImage2D(GL_TEXTURE_2D, 0, color.internal, width_, height_, 0, color.format, color.type, nullptr);
  // GL's default minifying filter expects mip levels. This texture has none, so it could not be
  // sampled without this line.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  GLint previous = 0;
  // This can run in the middle of drawing, through GpuTexture, so the bound framebuffer is
  // remembered and put back at the end.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &framebuffer_.id);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu_.id, 0);
  if (desc_.depth > 0) {
    // 24 gives 24 bits of depth with 8 of stencil; 1 to 16 gives 16 bits and no stencil.
    const bool withStencil = desc_.depth > 16;
    depth_ = {0, generation};
    glGenRenderbuffers(1, &depth_.id);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.id);
    glRenderbufferStorage(GL_RENDERBUFFER, withStencil ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16, width_,
                          height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, withStencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                              GL_RENDERBUFFER, depth_.id);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    log::Error("render: render texture incomplete (" + name_ + ", " + std::to_string(width_) + "x" +
               std::to_string(height_) + ")");
  glBindFramebuffer(GL_FRAMEBUFFER, previous);
  gl::CheckErrors("render texture " + name_);
  return framebuffer_.id;
}

}  // namespace engine::render
