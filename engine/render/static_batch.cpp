/*
 * Merges the meshes below a root into one mesh per group. Combine brings each renderer's mesh into
 * the root's space, appends it to the group for its material, layer and ground cell, and switches
 * the renderer off. A second pass gives each group a child object that draws it.
 */
#include "engine/render/static_batch.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace engine::render {

ENGINE_REGISTER_COMPONENT(StaticBatchRoot);

namespace {

struct Group {
  std::shared_ptr<Material> material;
  int layer = 0;
  std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
};

}  // namespace

void StaticBatchRoot::Describe(FieldList<StaticBatchRoot>& f) {
  f.Field("cellSize", &StaticBatchRoot::cellSize);
}

int StaticBatchRoot::Combine() {
  if (combined_) return 0;
  combined_ = true;
  SceneObject& root = GetObject();
  const Matrix4 toRoot = root.GetTransform().WorldToLocal();
  // Sorted by material address first, so the number in a batch's name can differ between runs.
  std::map<std::tuple<const Material*, int, long, long>, Group> groups;
  int merged = 0;
  for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
    MeshFilter* filter = r->GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->GetMesh().get() : nullptr;
    if (!r->Enabled() || !mesh || mesh->indices.empty()) continue;
    const Matrix4 placed = toRoot * r->GetTransform().LocalToWorld();
    const Vector3 centre = placed.MultiplyPoint(mesh->GetBounds().center);
    long cx = 0, cz = 0;
    if (cellSize > 0) {
      // Floor keeps the cells on both sides of zero apart: with cells of 20, x = -5 falls in cell
      // -1 and x = 5 in cell 0. Truncation would put both in 0.
      cx = std::lround(std::floor(centre.x / cellSize));
      cz = std::lround(std::floor(centre.z / cellSize));
    }
    const int layer = r->GetObject().Layer();
    Group& g = groups[{r->GetSharedMaterial().get(), layer, cx, cz}];
    g.material = r->GetSharedMaterial();
    g.layer = layer;
    g.mesh->Append(*mesh, placed);
    r->SetEnabled(false);
    ++merged;
  }
  World& world = *root.GetWorld();
  for (auto& [key, g] : groups) {
    SceneObject* batch = world.CreateObject("Static Batch " + std::to_string(batches_++));
    // The vertices are already in the root's space, so the child must add no placement of its own.
    batch->SetParent(&root, false);
    batch->SetLayer(g.layer);
    g.mesh->name = "static batch of " + root.Name();
    batch->AddComponent<MeshFilter>()->SetMesh(g.mesh);
    batch->AddComponent<MeshRenderer>()->SetSharedMaterial(g.material);
  }
  return merged;
}

}  // namespace engine::render
