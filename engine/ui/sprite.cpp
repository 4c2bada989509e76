/*
 * Builds sprites from textures and shares them by path. Load pairs a texture with the borders read
 * from a JSON file beside it, and its cache holds weak references, so a sprite lasts only while
 * someone else holds it.
 */
#include "engine/ui/sprite.h"

#include <map>

#include "engine/core/field_codec.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/texture.h"

namespace engine::ui {

namespace {

// An absent file silently means no borders. Text that cannot be parsed yields a document that is
// not an object, so it ends in the same logged error as a border of the wrong shape.
Vector4 ReadBorder(std::string_view path) {
  auto file = resources::Find(path, {".json"});
  if (!file) return {};
  auto text = resources::ReadFile(*file);
  Json doc = Json::parse(text.value_or(""), nullptr, false);
  const Json* border = doc.is_object() && doc.contains("border") ? &doc["border"] : nullptr;
  if (!border || !border->is_array() || border->size() != 4) {
    log::Error("ui: sprite border file needs {\"border\": [l, b, r, t]} (" + file->string() + ")");
    return {};
  }
  for (const auto& v : *border)
    if (!v.is_number())
      return log::Error("ui: sprite border is not numbers (" + file->string() + ")"), Vector4{};
  return {(*border)[0].get<float>(), (*border)[1].get<float>(), (*border)[2].get<float>(),
          (*border)[3].get<float>()};
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Load(std::string_view path) {
  static std::map<std::string, std::weak_ptr<Sprite>, std::less<>> cache;
  auto it = cache.find(path);
  if (it != cache.end())
    if (auto live = it->second.lock()) return live;
  auto sprite = FromTexture(render::Texture::Load(path), ReadBorder(path));
  // Replaces the texture's name, which FromTexture has just set, with the path asked for.
  sprite->name = std::string(path);
  cache[std::string(path)] = sprite;
  return sprite;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<render::Texture> texture, Vector4 border) {
  auto sprite = std::make_shared<Sprite>();
  if (texture) {
    sprite->name = texture->Name();
    sprite->rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  }
  sprite->texture = std::move(texture);
  sprite->border = border;
  return sprite;
}

Rect Sprite::UV() const {
  if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return {0, 0, 1, 1};
  float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
  // A rect 32 pixels wide at x 64 of a 256-pixel texture gives x 0.25 and width 0.125.
  return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace engine::ui
