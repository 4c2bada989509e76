/*
 * Keeps renderers registered with the world's RenderSystem while they are enabled, and answers
 * what to draw: which mesh, which material and whether the LOD level fits the view. A MeshRenderer
 * holds no mesh itself but asks the MeshFilter on its object, which builds a primitive through a
 * process-wide cache when no mesh was given.
 */
#include "engine/render/renderer.h"

#include <map>
#include <mutex>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/lod_group.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"

namespace engine::render {

ENGINE_REGISTER_COMPONENT(MeshFilter);
ENGINE_REGISTER_COMPONENT(MeshRenderer);

// Both kinds of material live in sharedMaterial; ownsMaterial_ tells whether it is already
// private. The copy happens once, and a renderer without material gets a default one.
std::shared_ptr<Material> Renderer::GetMaterial() {
  if (!ownsMaterial_) {
    sharedMaterial = std::make_shared<Material>(sharedMaterial ? *sharedMaterial : Material());
    ownsMaterial_ = true;
  }
  return sharedMaterial;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
  sharedMaterial = std::move(material);
  // Null counts as not owned, so the next GetMaterial makes a fresh default instead of returning
  // null.
  ownsMaterial_ = sharedMaterial != nullptr;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  sharedMaterial = std::move(material);
  ownsMaterial_ = false;
}

void Renderer::OnEnable() { GetObject().GetWorld()->GetSystem<RenderSystem>().Add(this); }
void Renderer::OnDisable() {
  if (auto* s = GetObject().GetWorld()->FindSystem<RenderSystem>()) s->Remove(this);
}

Matrix4 Renderer::DrawMatrix() const { return GetTransform().LocalToWorld(); }

void Renderer::SetLod(LODGroup* group, int level) {
  lodGroup_.Reset(group);
  lodLevel_ = level;
}

bool Renderer::LodShows(const CameraView& view) const {
  const LODGroup* group = lodGroup_.Get();
  return !group || group->LevelFor(view) == lodLevel_;
}

// Sizes are compared exactly, and filters with equal keys get the same Mesh object, so editing it
// changes them all.
std::shared_ptr<Mesh> SharedPrimitive(std::string_view name, Vector3 size) {
  static std::mutex mutex;
  static std::map<std::tuple<std::string, float, float, float>, std::weak_ptr<Mesh>> cache;
  auto key = std::make_tuple(std::string(name), size.x, size.y, size.z);
  std::lock_guard lock(mutex);
  if (auto found = cache[key].lock()) return found;
  std::optional<Mesh> built = primitives::ByName(name, size);
  if (!built) return nullptr;
  auto mesh = std::make_shared<Mesh>(std::move(*built));
  cache[key] = mesh;
  return mesh;
}

void MeshFilter::Describe(FieldList<MeshFilter>& f) {
  f.Field("primitive", &MeshFilter::primitive)
      .Field("size", &MeshFilter::size)
      .Field("mesh", &MeshFilter::mesh);
}

// A mesh already present wins, so changing primitive or size later has no effect until mesh is
// cleared. DrawMesh comes through here too, so reported_ keeps an unknown name from being logged
// again and again.
const std::shared_ptr<Mesh>& MeshFilter::GetMesh() {
  if (!mesh && !primitive.empty()) {
    mesh = SharedPrimitive(primitive, size);
    if (!mesh && !reported_) {
      reported_ = true;
      log::Error("render: unknown primitive \"" + primitive + "\" (" + GetObject().Name() + ")");
    }
  }
  return mesh;
}

void MeshRenderer::Describe(FieldList<MeshRenderer>& f) {
  // These members are inherited, so their pointers have Renderer's type; naming the field type
  // lets them convert to MeshRenderer's.
  f.Field<std::shared_ptr<Material>>("material", &MeshRenderer::sharedMaterial)
      .Field<bool>("castShadows", &MeshRenderer::castShadows);
}

const Mesh* MeshRenderer::DrawMesh() {
  MeshFilter* filter = GetComponent<MeshFilter>();
  return filter ? filter->GetMesh().get() : nullptr;
}

}  // namespace engine::render
