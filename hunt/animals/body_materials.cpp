/*
 * Swaps the materials of an animal's whole body between day and night. Collect records each
 * renderer with the material it has at that moment, ToNight gives each a night copy, and ToNormal
 * puts the recorded one back. Both switches test the renderer handle first, because a part may
 * have been destroyed since Collect.
 */
#include "hunt/animals/body_materials.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace hunt {
namespace {

std::shared_ptr<engine::render::Texture> OwnTexture(const engine::render::Material* material) {
  if (!material) return nullptr;
  // "_Albedo" wins over the main texture, which is only the fallback.
  if (auto texture = material->GetTexture("_Albedo")) return texture;
  return material->MainTexture();
}

constexpr const char* kNightVisionMaterial = "EnemyPrefab/My/aninightvisionmat";

}  // namespace

std::shared_ptr<engine::render::Material> MakeNightVisionMaterial(const engine::render::Material* normal) {
  auto source = engine::render::Material::Load(kNightVisionMaterial);
  if (!source) return nullptr;
  // Work on a copy, so that setting the texture leaves the loaded material as it was.
  auto night = std::make_shared<engine::render::Material>(*source);
  if (normal) night->SetTexture("_Albedo", normal->MainTexture());
  return night;
}

// Call this while the normal materials are on: after ToNight, the night copy would be recorded as
// the part's normal look.
void BodyMaterials::Collect(engine::SceneObject& root) {
  parts_.clear();
  auto renderers = root.GetComponentsInChildren<engine::render::Renderer>(true);
  // The skinned body first: it is "the body" the rest of the game names.
  std::stable_partition(renderers.begin(), renderers.end(), [](engine::render::Renderer* r) {
    return dynamic_cast<engine::render::SkinnedMeshRenderer*>(r) != nullptr;
  });
  for (engine::render::Renderer* renderer : renderers)
    parts_.push_back(
        {engine::Ref<engine::render::Renderer>(renderer), renderer->GetSharedMaterial(), nullptr});
}

void BodyMaterials::ToNight(const engine::render::Material& nightSource) {
  for (Part& part : parts_) {
    if (!part.renderer) continue;
    // The copy is kept between switches, so a different nightSource has no effect on a part until
    // Collect runs again.
    if (!part.night) {
      part.night = std::make_shared<engine::render::Material>(nightSource);
      if (auto texture = OwnTexture(part.normal.get())) {
        part.night->SetTexture("_Albedo", texture);
        part.night->SetMainTexture(texture);
      }
    }
    part.renderer->SetSharedMaterial(part.night);
  }
}

void BodyMaterials::ToNormal() {
  for (Part& part : parts_)
    if (part.renderer) part.renderer->SetSharedMaterial(part.normal);
}

engine::render::Renderer* BodyMaterials::First() const {
  return parts_.empty() ? nullptr : parts_.front().renderer.Get();
}

std::shared_ptr<engine::render::Material> BodyMaterials::FirstNormal() const {
  return parts_.empty() ? nullptr : parts_.front().normal;
}

}  // namespace hunt
