/*
 * Builds materials from JSON content and keeps the loaded ones in a cache that lasts until the
 * program ends. On a cache miss Load has Parse read the text, find the shader and sort each
 * property by its JSON type into the float, texture or colour map. Those maps are separate, so a
 * name set as a float is not found by GetColor or GetTexture.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "engine/core/content_loader.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"

namespace engine::render {

namespace {

std::shared_ptr<Material> Parse(const std::string& path) {
  std::optional<std::string> text = resources::LoadText(path);
  if (!text) {
    log::Error("render: material not found (" + path + ")");
    return nullptr;
  }
  Json doc = ParseContentJson(*text, path);
  if (!doc.is_object()) {
    // A discarded document is text that did not parse; this message is for text that parsed as
    // something else, such as a list.
    if (!doc.is_discarded()) log::Error("render: material is not an object (" + path + ")");
    return nullptr;
  }
  std::shared_ptr<Shader> shader;
  if (auto it = doc.find("shader"); it != doc.end() && it->is_string())
    shader = Shader::Find(it->get<std::string>());
  auto material = std::make_shared<Material>(shader, path);
  auto props = doc.find("properties");
  // Properties are optional: a material without them still loads and has just its shader and name.
  if (props == doc.end() || !props->is_object()) return material;
  for (const auto& [key, value] : props->items()) {
    if (value.is_number()) {
      material->SetFloat(key, value.get<float>());
    } else if (value.is_string()) {
      // If the load gives null, SetTexture stores nothing and GetTexture later returns null for
      // this name.
      material->SetTexture(key, Texture::Load(value.get<std::string>()));
    } else if (value.is_array() && value.size() >= 3 && value.size() <= 4 &&
               std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); })) {
      // Three numbers mean an opaque colour: [1, 0.5, 0] is stored with alpha 1.
      material->SetColor(key, {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                               value.size() == 4 ? value[3].get<float>() : 1.0f});
    } else {
      log::Warning("render: " + path + ": property \"" + key + "\" is not a number, colour or texture path");
    }
  }
  return material;
}

}  // namespace

Material::Material(std::shared_ptr<Shader> shader, std::string name_) : name(std::move(name_)) {
  SetShader(std::move(shader));
}

std::shared_ptr<Material> Material::Load(std::string_view path) {
  static std::mutex mutex;
  static std::unordered_map<std::string, std::shared_ptr<Material>> cache;
  std::string key(path);
  // Held through Parse as well, so two threads asking for the same new path parse it once and get
  // the same material.
  std::lock_guard lock(mutex);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto material = Parse(key);
  // A failure is not cached, so the next call for that path reads the content again.
  if (material) cache[key] = material;
  return material;
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
  shader_ = shader ? std::move(shader) : Shader::Find("Unlit");
}

float Material::GetFloat(std::string_view property, float fallback) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? fallback : it->second;
}

Color Material::GetColor(std::string_view property, Color fallback) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? fallback : it->second;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
  if (!texture) {
    if (auto it = textures_.find(property); it != textures_.end()) textures_.erase(it);
    return;
  }
  textures_[std::string(property)] = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}

bool Material::HasProperty(std::string_view property) const {
  // One name can be in several maps at once, since a setter does not remove it from the other two.
  return floats_.contains(property) || colors_.contains(property) || textures_.contains(property);
}

}  // namespace engine::render
