#pragma once
// A material: a shader and named properties, the way the game's content names them:
// textures ("_MainTex", "_Albedo"), floats ("_jinshudu"...) and colours ("_Color").
// A property the shader does not use is kept and ignored; a shader uniform the material does
// not set takes the shader's default (textures: white).
//
// Materials are values: copying one copies its properties (textures are shared). Renderers
// hand out their own copy (Renderer::GetMaterial), so editing it changes only that renderer.
// Assets: Material::Load("Materials/Name") reads {"shader": "Lit", "properties": {"_Color":
// [r, g, b, a], "_MainTex": "Textures/Bark", "_gaoguangdu": 0.5}}: numbers are floats, lists
// colours, strings texture paths.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/vector.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace engine::render {

class Material {
 public:
  // A null shader draws as "Unlit".
  explicit Material(std::shared_ptr<Shader> shader = nullptr, std::string name = "");
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  // Loaded once per path and shared; null (and an error line) when missing or malformed.
  static std::shared_ptr<Material> Load(std::string_view path);

  std::string name;

  const std::shared_ptr<Shader>& GetShader() const { return shader_; }
  void SetShader(std::shared_ptr<Shader> shader);

  void SetFloat(std::string_view property, float value) { floats_[std::string(property)] = value; }
  float GetFloat(std::string_view property, float fallback = 0) const;
  void SetColor(std::string_view property, Color value) { colors_[std::string(property)] = value; }
  Color GetColor(std::string_view property, Color fallback = Color::White()) const;
  // Null clears the property.
  void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
  // Null when the material has no such texture property (e.g. a "toutie" material's "_MainTex").
  std::shared_ptr<Texture> GetTexture(std::string_view property) const;
  bool HasProperty(std::string_view property) const;

  // "_Color" and "_MainTex".
  Color GetColor() const { return GetColor("_Color"); }
  void SetColor(Color value) { SetColor("_Color", value); }
  std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

  const std::map<std::string, float, std::less<>>& Floats() const { return floats_; }
  const std::map<std::string, Color, std::less<>>& Colors() const { return colors_; }
  const std::map<std::string, std::shared_ptr<Texture>, std::less<>>& Textures() const { return textures_; }

 private:
  std::shared_ptr<Shader> shader_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

}  // namespace engine::render
