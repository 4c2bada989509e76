// glTF materials as "Standard" materials, and their images as textures.

#include <tiny_gltf.h>

#include "engine/core/log.h"
#include "engine/model/detail/gltf_values.h"

namespace engine::model::detail {

namespace {

// The image of a texture index, decoded once per image; null when the texture is absent.
std::shared_ptr<render::Texture> TextureFor(const tinygltf::Model& doc, int textureIndex, const std::string& source,
                                            std::map<int, std::shared_ptr<render::Texture>>& textures) {
  // A negative index is how an unused texture slot arrives here; it yields null without an error.
  if (textureIndex < 0 || textureIndex >= static_cast<int>(doc.textures.size())) return nullptr;
  const int imageIndex = doc.textures[textureIndex].source;
  // The key is the image, not the texture, so two textures using one image share a single decoded
  // result. Placeholders are stored as well, so a bad image is logged once for each map.
  if (auto it = textures.find(imageIndex); it != textures.end()) return it->second;
  const std::string name = source + "#image" + std::to_string(imageIndex);
  std::shared_ptr<render::Texture> texture;
  if (imageIndex >= 0 && imageIndex < static_cast<int>(doc.images.size())) {
    const tinygltf::Image& image = doc.images[imageIndex];
    const size_t row = static_cast<size_t>(image.width) * 4;
    // Accepts only four 8-bit channels, and the exact byte count guarantees that the row copies
    // below stay inside the buffer.
    if (image.component == 4 && image.bits == 8 && image.image.size() == row * image.height) {
      // glTF images run top row first, the engine's textures bottom row first.
      std::vector<uint8_t> rgba(image.image.size());
      // With a height of 3, target rows 0, 1, 2 are copied from source rows 2, 1, 0.
      for (int y = 0; y < image.height; ++y)
        std::copy_n(&image.image[static_cast<size_t>(image.height - 1 - y) * row], row, &rgba[y * row]);
      texture = std::make_shared<render::Texture>(image.width, image.height, std::move(rgba), name);
    }
  }
  // Reached for a bad image index as well as an unsupported format. The model still loads, with
  // the placeholder in that slot.
  if (!texture) {
    log::Error("model: " + source + ": image " + std::to_string(imageIndex) + " is not an 8-bit picture, showing the placeholder");
    texture = render::Texture::Placeholder(name);
  }
  return textures[imageIndex] = texture;
}

// The alpha mode is decided before sidedness, so a blended material that is also double-sided gets
// "Standard Transparent".
const char* ShaderFor(const tinygltf::Material& m) {
  if (m.alphaMode == "BLEND") return "Standard Transparent";
  if (m.alphaMode == "MASK") return "Standard Cutout";
  return m.doubleSided ? "Standard Double-Sided" : "Standard";
}

}  // namespace

// Picks the shader first, then copies the factors and textures into the named properties. Calls
// for one document should share the same textures map, since its keys are plain image indices.
std::shared_ptr<render::Material> ReadMaterial(const tinygltf::Model& doc, const tinygltf::Material& m,
                                               const std::string& source,
                                               std::map<int, std::shared_ptr<render::Texture>>& textures) {
  auto material = std::make_shared<render::Material>(render::Shader::Find(ShaderFor(m)),
                                                     source + "#" + (m.name.empty() ? "material" : m.name));
  const tinygltf::PbrMetallicRoughness& pbr = m.pbrMetallicRoughness;
  const std::vector<double>& c = pbr.baseColorFactor;
  // A factor without exactly four components is skipped, leaving the material's existing colour in
  // place.
  if (c.size() == 4) material->SetColor("_Color", {float(c[0]), float(c[1]), float(c[2]), float(c[3])});
  material->SetFloat("_Metallic", static_cast<float>(pbr.metallicFactor));
  material->SetFloat("_Roughness", static_cast<float>(pbr.roughnessFactor));
  // Set only for the mode that ShaderFor maps to "Standard Cutout".
  if (m.alphaMode == "MASK") material->SetFloat("_Cutoff", static_cast<float>(m.alphaCutoff));
  // glTF gives emission as three components, so alpha is filled in with 1.
  if (m.emissiveFactor.size() == 3)
    material->SetColor("_EmissionColor", {float(m.emissiveFactor[0]), float(m.emissiveFactor[1]),
                                          float(m.emissiveFactor[2]), 1});
  // TextureFor returns null for an unused slot, and that null is passed on to the material.
  material->SetTexture("_MainTex", TextureFor(doc, pbr.baseColorTexture.index, source, textures));
  material->SetTexture("_MetallicGlossMap", TextureFor(doc, pbr.metallicRoughnessTexture.index, source, textures));
  material->SetTexture("_BumpMap", TextureFor(doc, m.normalTexture.index, source, textures));
  // The scale belongs to the normal texture, so it is set only when the material names one.
  if (m.normalTexture.index >= 0) material->SetFloat("_BumpScale", static_cast<float>(m.normalTexture.scale));
  return material;
}

}  // namespace engine::model::detail
