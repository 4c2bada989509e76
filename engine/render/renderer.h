#pragma once
// Renderers: components that draw a mesh with a material where their object is.
//
//   MeshFilter           which mesh: {"type": "MeshFilter", "primitive": "Cube", "size": [1, 1, 1]}
//                        or {"type": "MeshFilter", "mesh": "Meshes/Rock"}
//   MeshRenderer         draws its object's MeshFilter: {"type": "MeshRenderer", "material":
//   "Materials/Bark"} SkinnedMeshRenderer  one mesh whose vertices each follow a bone (see
//   skinned_mesh_renderer.h)
//
// Renderers cast shadows (when their shader does) unless castShadows is false; a renderer that
// belongs to a level of an LODGroup draws only while a camera picks that level.
//
// Materials: GetMaterial() is the renderer's own copy, made from the shared material the
// first time it is asked for, so changing it changes only this renderer; SetMaterial makes
// the given material the renderer's own. GetSharedMaterial() is the material as loaded.
// A renderer without material draws its mesh in plain white.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine::render {

class LODGroup;
struct CameraView;

class Renderer : public Component {
 public:
  std::shared_ptr<Material> sharedMaterial;
  bool castShadows = true;

  std::shared_ptr<Material> GetMaterial();
  void SetMaterial(std::shared_ptr<Material> material);
  const std::shared_ptr<Material>& GetSharedMaterial() const { return sharedMaterial; }
  void SetSharedMaterial(std::shared_ptr<Material> material);

  void OnEnable() override;
  void OnDisable() override;

  // ---- internal, for the render system ----
  // The mesh to draw this frame (null: nothing) and its placement in the world.
  virtual const Mesh* DrawMesh() = 0;
  virtual Matrix4 DrawMatrix() const;
  // The LOD group and level this renderer belongs to (set by the group as it wakes).
  void SetLod(LODGroup* group, int level);
  // Whether this camera's view draws the renderer's level (true outside any group).
  bool LodShows(const CameraView& view) const;

 private:
  bool ownsMaterial_ = false;
  Ref<LODGroup> lodGroup_;
  int lodLevel_ = 0;
};

class MeshFilter : public Component {
 public:
  std::string primitive;  // a primitives::ByName name; used when no mesh is given
  Vector3 size{1, 1, 1};
  std::shared_ptr<Mesh> mesh;

  static void Describe(FieldList<MeshFilter>& f);
  // The mesh, built from the primitive on first use (shared by filters asking for the same
  // primitive and size). Null when neither is given; an unknown primitive is logged once.
  const std::shared_ptr<Mesh>& GetMesh();
  void SetMesh(std::shared_ptr<Mesh> m) { mesh = std::move(m); }
  void Awake() override { GetMesh(); }

 private:
  bool reported_ = false;
};

class MeshRenderer : public Renderer {
 public:
  static void Describe(FieldList<MeshRenderer>& f);
  const Mesh* DrawMesh() override;
};

// A shared primitive mesh ("Cube" at size...), made once; null for an unknown name.
std::shared_ptr<Mesh> SharedPrimitive(std::string_view name, Vector3 size);

}  // namespace engine::render
