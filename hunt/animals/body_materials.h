#pragma once
// BodyMaterials: every renderer of an animal's body with the material it normally draws with,
// so night vision can swap the whole body and later give each part its own look back. Animal
// templates are built of many renderers (torso, legs, head, wings...), and a swap of the first
// one alone would leave the rest of the animal in daylight colours.
//
//   BodyMaterials body;
//   body.Collect(animalObject);     // once the model is in place
//   body.ToNight(*nightSource);     // every part green, each with its own texture
//   body.ToNormal();                // every part as it was
//
// Parts destroyed meanwhile are skipped. A part without a texture keeps the night material's.

#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class SceneObject;
namespace render {
class Material;
class Renderer;
}  // namespace render
}  // namespace engine

namespace hunt {

// The animal's night material: a copy of "EnemyPrefab/My/aninightvisionmat" whose "_Albedo" is
// the "_MainTex" of the animal's normal material (may be null); null when that asset is missing.
std::shared_ptr<engine::render::Material> MakeNightVisionMaterial(const engine::render::Material* normal);

class BodyMaterials {
 public:
  // Takes every renderer under root, inactive ones too, with its current shared material.
  // Collecting again forgets the earlier parts (their materials are not restored).
  void Collect(engine::SceneObject& root);
  bool Empty() const { return parts_.empty(); }
  int Count() const { return static_cast<int>(parts_.size()); }

  // Each part draws a copy of nightSource (made once per part) whose "_Albedo" and "_MainTex"
  // show the part's own texture.
  void ToNight(const engine::render::Material& nightSource);
  void ToNormal();

  // The first part (the skinned body when the model has one) and its normal material.
  engine::render::Renderer* First() const;
  std::shared_ptr<engine::render::Material> FirstNormal() const;

 private:
  struct Part {
    engine::Ref<engine::render::Renderer> renderer;
    std::shared_ptr<engine::render::Material> normal;
    std::shared_ptr<engine::render::Material> night;
  };
  std::vector<Part> parts_;
};

}  // namespace hunt
