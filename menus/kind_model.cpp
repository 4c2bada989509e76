/*
 * Turns an enemy kind's table row into a model that a showcase can display. LoadKindModel picks
 * the first resource that exists and builds it under an inactive staging holder, MoveModelInto
 * carries its parts to the showcase's holder and destroys the staging, and PlaySwim and DressKind
 * add the motion and the look. The KindModel passed between them records which source was used,
 * and each of these later steps branches on it. The measuring functions share ModelBox; FitLength
 * belongs before CentreModelOn, because centring reads the scale.
 */
#include "menus/kind_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_override.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/texture.h"

namespace menus {
namespace {

constexpr const char* kFishFolder = "EnemyPrefab/My/fish/";
constexpr const char* kGroundFolder = "EnemyPrefab/My/GroundAnimal/";
// Where the art pipeline writes the models of birds and fish, each with its clip "swim" inside.
constexpr const char* kModelFolders[] = {"Models/Fish/", "Models/Birds/"};
constexpr const char* kEmbeddedSwim = "#swim";
constexpr std::string_view kCoarserDetail = "_LOD";  // "body_LOD1": a coarser copy of "body"
constexpr const char* kStandIn = "Prefabs/Tank/StandInFish";
constexpr const char* kStandInSwim = "Animations/Tank/StandInSwim";
constexpr const char* kStandInSkin = "Skin";  // the stand-in's parts that take the kind's colour
// Colours for stand-ins, one per kind id in turn: clown orange, reef blue, gold, sea green,
// coral pink, silver, violet, deep red.
constexpr engine::Color kStandInColours[] = {{1.0f, 0.5f, 0.15f, 1}, {0.2f, 0.5f, 0.95f, 1}, {1.0f, 0.82f, 0.2f, 1},
                                             {0.25f, 0.75f, 0.5f, 1}, {0.95f, 0.45f, 0.55f, 1}, {0.75f, 0.78f, 0.82f, 1},
                                             {0.6f, 0.4f, 0.9f, 1},   {0.8f, 0.2f, 0.2f, 1}};
constexpr int kFishModelParts = 2;  // the bones and the mesh
constexpr float kMetalness = -0.2f;
constexpr float kTextureBrightness = 1.3f;

bool HasTemplate(const std::string& path) { return engine::resources::Find(path, {".json", ".glb", ".gltf"}).has_value(); }

// The model under an inactive holder of its own, so that nothing in it wakes before its parts
// are where they go.
engine::SceneObject* Stage(const std::string& path) {
  // On success the staging holder stays in the world, reachable as the returned root's parent,
  // until MoveModelInto destroys it. On failure it is destroyed here, as the caller gets no handle
  // to it.
  engine::World& world = engine::World::Current();
  engine::SceneObject* staging = world.CreateObject("KindModelStaging");
  staging->SetActive(false);
  engine::SceneObject* root = world.Instantiate(path, staging);
  if (!root) world.Destroy(staging);
  return root;
}

// A showcase is seen from close by: only the finest level of detail draws.
void KeepFinestDetail(engine::SceneObject& part) {
  for (auto* renderer : part.GetComponentsInChildren<engine::render::Renderer>(true)) {
    const std::string& name = renderer->GetObject().Name();
    // The last marker in the name counts, and the character after it decides: "body_LOD1" stops
    // drawing, while "body_LOD0", "body_LOD" and "body" are left as they are.
    const size_t at = name.rfind(kCoarserDetail);
    if (at != std::string::npos && at + kCoarserDetail.size() < name.size() && name[at + kCoarserDetail.size()] != '0')
      renderer->SetEnabled(false);
  }
}

bool Draws(const engine::SceneObject& part) { return part.GetComponentInChildren<engine::render::Renderer>(true); }

// A ground template's parts keep their meshes but neither catch rays nor make sounds.
void Quieten(engine::SceneObject& part) {
  for (auto* collider : part.GetComponentsInChildren<engine::Collider>(true)) collider->SetEnabled(false);
  for (auto* source : part.GetComponentsInChildren<engine::audio::AudioSource>(true)) source->SetEnabled(false);
}

const engine::render::Mesh* MeshOf(const engine::render::Renderer& renderer) {
  if (auto* skinned = dynamic_cast<const engine::render::SkinnedMeshRenderer*>(&renderer))
    return skinned->sharedMesh.get();
  if (auto* filter = renderer.GetComponent<engine::render::MeshFilter>()) return filter->GetMesh().get();
  return nullptr;
}

}  // namespace

std::string BaseName(std::string_view file) { return std::string(file.substr(0, file.find('.'))); }

std::string FishFolder(const data::MyEnemyData& kind) { return kFishFolder + kind.name + "/"; }

// Stops at the first source whose template file exists. A kind named "gull" with the bird flag and
// no model in its own folder tries "Models/Fish/gull", then "Models/Birds/gull" with the clip
// "Models/Birds/gull#swim", and last the ground template. The root can be null even when the file
// exists, if it fails to instantiate, so callers must check root itself.
KindModel LoadKindModel(const data::MyEnemyData& kind, bool standIn) {
  const std::string fish = FishFolder(kind) + BaseName(kind.skin);
  // An empty skin would leave only the folder as the path, so it is ruled out first.
  if (!kind.skin.empty() && HasTemplate(fish)) return {Stage(fish), false, FishFolder(kind) + BaseName(kind.swim)};
  if (kind.bird)
    for (const char* folder : kModelFolders)
      if (const std::string path = folder + kind.name; HasTemplate(path)) return {Stage(path), false, path + kEmbeddedSwim};
  const std::string ground = kGroundFolder + kind.name + "_fixed";
  if (HasTemplate(ground)) return {Stage(ground), true};
  engine::log::Warning("menus: kind " + std::to_string(kind.id) + " (" + kind.name + ") has no model (" + fish +
                       ")" + (standIn ? ", shown as a stand-in" : ""));
  if (!standIn) return {};
  KindModel plain{Stage(kStandIn), false, kStandInSwim, true};
  // PlaySwim takes an empty clip name as its sign to do nothing.
  if (!plain.root) plain.swim.clear();
  return plain;
}

void MoveModelInto(KindModel& model, engine::SceneObject& holder, engine::Animator* animator) {
  if (!model.root) return;
  engine::SceneObject& root = *model.root;
  // The parts are collected before any of them moves, because SetParent changes the list of
  // children that the first loop walks.
  std::vector<engine::SceneObject*> parts;
  for (engine::SceneObject* child : root.Children())
    if (model.walks ? Draws(*child) : static_cast<int>(parts.size()) < kFishModelParts) parts.push_back(child);
  for (engine::SceneObject* part : parts) {
    // This runs while the part is still under the inactive staging holder, so that no collider or
    // sound can start when the part joins an active one.
    if (model.walks) Quieten(*part);
    KeepFinestDetail(*part);
    part->SetParent(&holder, false);
  }
  if (model.walks && animator)
    if (auto* own = root.GetComponent<engine::Animator>(); own && own->Controller()) {
      // The model's own animator goes away with the staging holder below, so the showcase's
      // animator gets a copy of the controller.
      animator->SetController(std::make_shared<const engine::AnimatorController>(*own->Controller()));
      animator->SetTrigger("walk");
    }
  engine::World::Current().Destroy(root.Parent());  // the staging holder, with the emptied root
  // With the root cleared, a second call returns at once instead of touching destroyed objects.
  model.root = nullptr;
}

void PlaySwim(engine::Animator& animator, std::shared_ptr<const engine::AnimatorController> base,
              const KindModel& model) {
  if (model.walks || model.swim.empty()) return;
  if (!base) {
    engine::log::Error("menus: no animation controller for the swim " + model.swim);
    return;
  }
  auto controller = std::make_shared<engine::AnimatorOverride>(std::move(base));
  if (auto swim = engine::AnimationClip::Load(model.swim)) {
    controller->SetClip("1", swim);
    controller->SetClip("2", swim);
  }
  animator.SetOverride(controller);
}

void DressKind(engine::SceneObject& root, const data::MyEnemyData& kind, const KindModel& model, float gloss) {
  if (model.standIn) {
    const int count = static_cast<int>(std::size(kStandInColours));
    // The double modulo keeps the index in range for negative ids too: with 8 colours, id 10 gives
    // 2 and id -3 gives -3 + 8 = 5, where a single % would index before the array.
    const engine::Color colour = kStandInColours[((kind.id % count) + count) % count];
    for (auto* renderer : root.GetComponentsInChildren<engine::render::Renderer>(true))
      if (renderer->GetObject().Name().starts_with(kStandInSkin)) renderer->GetMaterial()->SetColor(colour);
    return;
  }
  const std::string path = FishFolder(kind) + BaseName(kind.img);
  // Returning before a renderer is touched keeps the model's original materials whole.
  if (kind.img.empty() || !engine::resources::Find(path, {".png", ".jpg"})) return;
  auto texture = engine::render::Texture::Load(path);
  auto shader = engine::render::Shader::Find("toutie");
  for (auto* renderer : root.GetComponentsInChildren<engine::render::Renderer>(true)) {
    std::shared_ptr<engine::render::Material> material = renderer->GetMaterial();
    material->SetShader(shader);
    material->SetTexture("_Albedo", texture);
    material->SetFloat("_jinshudu", kMetalness);
    material->SetFloat("_gaoguangdu", gloss);
    material->SetFloat("_tietuliangdu", kTextureBrightness);
  }
}

// The box around everything root draws, in root's units; false when it draws nothing.
static bool ModelBox(const engine::SceneObject& root, engine::Vector3& low, engine::Vector3& high) {
  // low starts at the largest float and high at its negative, so the first mesh sets both. If
  // nothing draws they stay inverted, so callers must test the result before using them.
  constexpr float kFar = std::numeric_limits<float>::max();
  low = {kFar, kFar, kFar};
  high = {-kFar, -kFar, -kFar};
  const engine::Matrix4 toRoot = root.GetTransform().WorldToLocal();
  bool any = false;
  for (auto* renderer : root.GetComponentsInChildren<engine::render::Renderer>(true)) {
    const engine::render::Mesh* mesh = MeshOf(*renderer);
    if (!mesh) continue;
    const engine::render::Bounds bounds = mesh->GetBounds();
    const engine::Matrix4 m = toRoot * renderer->GetTransform().LocalToWorld();
    // The bounds are a sphere, so its radius grows by the largest axis scale and the box can be
    // roomier than the mesh. With centre (0, 0, 1), radius 0.5 and a uniform scale of 2, z runs
    // from 2 - 1 to 2 + 1.
    const float scale = std::max({m.MultiplyVector({1, 0, 0}).Magnitude(), m.MultiplyVector({0, 1, 0}).Magnitude(),
                                  m.MultiplyVector({0, 0, 1}).Magnitude()});
    const engine::Vector3 c = m.MultiplyPoint(bounds.center);
    const float r = bounds.radius * scale;
    low = {std::min(low.x, c.x - r), std::min(low.y, c.y - r), std::min(low.z, c.z - r)};
    high = {std::max(high.x, c.x + r), std::max(high.y, c.y + r), std::max(high.z, c.z + r)};
    any = true;
  }
  return any;
}

float ModelLength(const engine::SceneObject& root) {
  engine::Vector3 low, high;
  if (!ModelBox(root, low, high)) return 0;
  return std::max({high.x - low.x, high.y - low.y, high.z - low.z});
}

engine::Vector3 ModelCentre(const engine::SceneObject& root) {
  engine::Vector3 low, high;
  if (!ModelBox(root, low, high)) return {};
  return (low + high) * 0.5f;
}

void CentreModelOn(engine::SceneObject& root, engine::Vector3 at) {
  engine::Transform& t = root.GetTransform();
  const engine::Vector3 c = ModelCentre(root), s = t.LocalScale();
  // A point c of the model lies at position + rotation * (scale * c) in the parent, and this
  // solves for the position. Unrotated, with scale 0.4, centre (0, 1, 0) and `at` zero, root moves
  // to (0, -0.4, 0).
  t.SetLocalPosition(at - t.LocalRotation() * engine::Vector3{c.x * s.x, c.y * s.y, c.z * s.z});
}

void FitLength(engine::SceneObject& root, float length) {
  // The length is in root's units, which root's own scale does not affect. From scale 1, a model 4
  // long asked to be 1.6 gets scale 0.4; a second call would multiply by 0.4 again, so fit a model
  // once.
  const float now = ModelLength(root);
  if (now <= 0 || length <= 0) return;
  engine::Transform& t = root.GetTransform();
  t.SetLocalScale(t.LocalScale() * (length / now));
}

}  // namespace menus
