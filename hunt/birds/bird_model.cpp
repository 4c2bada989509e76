// Assembling a bird's or fish's look at spawn from the resources its kind's row names, under
// "EnemyPrefab/My/fish/" + name + "/": the model (skin), its texture (img) and its swim clip
// (swim), each by the part of the file name before its first ".".

#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_override.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "hunt/birds/bird_base.h"

namespace hunt {
namespace {

constexpr const char* kFishFolder = "EnemyPrefab/My/fish/";
constexpr float kMetalness = -0.2f;     // "_jinshudu"
constexpr float kGloss = 0.05f;         // "_gaoguangdu"
constexpr float kTextureBright = 1.3f;  // "_tietuliangdu"

std::string BaseName(const std::string& file) { return file.substr(0, file.find('.')); }

}  // namespace

void BirdBase::setfish() {
  if (!modelfather) {
    engine::log::Error("BirdBase: no model holder on " + GetObject().Name());
    return;
  }
  const std::string folder = kFishFolder + data.name + "/";
  engine::SceneObject* model =
      GetObject().GetWorld()->Instantiate(folder + BaseName(data.skin), modelfather.Get());
  if (!model) return;
  if (const int fish = engine::layers::NameToLayer("fish"); fish >= 0) model->SetLayerRecursively(fish);
  AttachModel(*model);
  AnimateModel(*model);
  DressModel();
}

// The model hangs in the holder whole (its scale and its levels of detail with it), the head
// collider rides on its "Bone001", and the holder sinks by that bone's height so the body sits
// on the bird's origin.
void BirdBase::AttachModel(engine::SceneObject& model) {
  engine::SceneObject* bone = model.FindDescendant("Bone001");
  if (!bone) {
    engine::log::Warning("BirdBase: the model of " + data.name + " has no Bone001");
    return;
  }
  if (head) {
    head->SetParent(bone, false);
    head->GetTransform().SetLocalPosition({});
  }
  engine::Transform& holder = modelfather->GetTransform();
  const float height = holder.InverseTransformPoint(bone->GetTransform().Position()).y;
  holder.SetLocalPosition({0, -height, 0});
}

// The kind's swim clip plays in both slots of the template's controller, on the model (its
// tracks name the model's bones from its root).
void BirdBase::AnimateModel(engine::SceneObject& model) {
  if (!anmmodel) {
    engine::log::Error("BirdBase: no animation controller on " + GetObject().Name());
    return;
  }
  auto controller = std::make_shared<engine::AnimatorOverride>(anmmodel);
  if (auto swim = engine::AnimationClip::Load(kFishFolder + data.name + "/" + BaseName(data.swim))) {
    controller->SetClip("1", swim);
    controller->SetClip("2", swim);
  }
  engine::Animator* animator = model.AddComponent<engine::Animator>();
  animator->SetOverride(controller);
  animator->SetEnabled(false);  // the swim routine starts it
  animator_.Reset(animator);
}

void BirdBase::DressModel() {
  auto texture = engine::render::Texture::Load(kFishFolder + data.name + "/" + BaseName(data.img));
  auto shader = engine::render::Shader::Find("toutie");
  for (auto* renderer : modelfather->GetComponentsInChildren<engine::render::Renderer>(true)) {
    std::shared_ptr<engine::render::Material> material = renderer->GetMaterial();
    material->SetShader(shader);
    material->SetTexture("_Albedo", texture);
    material->SetFloat("_jinshudu", kMetalness);
    material->SetFloat("_gaoguangdu", kGloss);
    material->SetFloat("_tietuliangdu", kTextureBright);
  }
  GetTransform().SetLocalScale({_size, _size, _size});
  bodyParts_.Collect(*modelfather);
  _normalmat = bodyParts_.FirstNormal();
}

}  // namespace hunt
