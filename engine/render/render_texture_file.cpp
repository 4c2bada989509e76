// Render textures as content assets: the description file and the per-path cache.
#include <mutex>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/texture.h"
#include "engine/window/screen.h"

namespace engine::render {

namespace {

// The error text in ReadSize spells this limit out, so the two must change together.
constexpr int kMaxPixels = 8192;

// An absent key succeeds and leaves out alone, so the caller's default stands; ReadFormat and
// ReadDepth do the same. The range is checked as long long before narrowing: 4294967297 is refused
// here, where a 32-bit int could have turned it into 1.
bool ReadSize(const nlohmann::json& doc, const char* key, int& out, std::string& error) {
  auto it = doc.find(key);
  if (it == doc.end()) return true;
  if (!it->is_number_integer() || it->get<long long>() < 1 || it->get<long long>() > kMaxPixels) {
    error = std::string(key) + " must be a whole number of pixels from 1 to 8192";
    return false;
  }
  out = it->get<int>();
  return true;
}

bool ReadFormat(const nlohmann::json& doc, RenderTextureFormat& out, std::string& error) {
  auto it = doc.find("format");
  if (it == doc.end()) return true;
  const std::string name = it->is_string() ? it->get<std::string>() : "";
  if (name == "ARGB32") out = RenderTextureFormat::ARGB32;
  else if (name == "ARGBHalf") out = RenderTextureFormat::ARGBHalf;
  else if (name == "RGB565") out = RenderTextureFormat::RGB565;
  else return error = "format must be \"ARGB32\", \"ARGBHalf\" or \"RGB565\"", false;
  return true;
}

bool ReadDepth(const nlohmann::json& doc, int& out, std::string& error) {
  auto it = doc.find("depth");
  if (it == doc.end()) return true;
  // Anything but an integer becomes -1, which the next check refuses.
  const int bits = it->is_number_integer() ? it->get<int>() : -1;
  if (bits != 0 && bits != 16 && bits != 24) return error = "depth must be 0, 16 or 24", false;
  out = bits;
  return true;
}

}  // namespace

bool RenderTexture::ReadDesc(const std::string& json, RenderTextureDesc& out, std::string& error) {
  // With exceptions off, malformed text parses to a discarded value, which is not an object
  // either, so one check covers both cases.
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (!doc.is_object()) return error = "expected {\"width\": ..., \"height\": ...}", false;
  RenderTextureDesc desc;
  if (auto size = doc.find("size"); size != doc.end()) {
    if (*size != "screen") return error = "size must be \"screen\" (or give width and height)", false;
    desc.screenSize = true;
    desc.width = screen::Width(), desc.height = screen::Height();
  }
  // Read after "size", so explicit numbers win: "screen" with a width of 256 gives 256 by the
  // window's height, with screenSize still set.
  if (!ReadSize(doc, "width", desc.width, error) || !ReadSize(doc, "height", desc.height, error) ||
      !ReadDepth(doc, desc.depth, error) || !ReadFormat(doc, desc.format, error))
    return false;
  out = desc;
  return true;
}

// The cache holds weak pointers, so a texture lives only as long as its users and is read from
// file again after that. The lock is held through the read, so two threads asking for one path
// share one texture.
std::shared_ptr<RenderTexture> RenderTexture::Load(std::string_view path) {
  static std::mutex mutex;
  static std::unordered_map<std::string, std::weak_ptr<RenderTexture>> cache;
  std::string key(path);
  std::lock_guard lock(mutex);
  if (auto found = cache[key].lock()) return found;
  auto file = resources::Find(key, {".json"});
  auto text = file ? resources::ReadFile(*file) : std::nullopt;
  if (!text) {
    log::Error("render: render texture not found (" + key + ")");
    return nullptr;
  }
  RenderTextureDesc desc;
  std::string error;
  if (!ReadDesc(*text, desc, error)) {
    log::Error("render: render texture " + error + " (" + key + ")");
    return nullptr;
  }
  auto texture = std::make_shared<RenderTexture>(desc, key);
  cache[key] = texture;
  return texture;
}

}  // namespace engine::render
