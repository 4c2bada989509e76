#pragma once
// A skinned mesh: one mesh and one material for a whole body, each vertex following one bone
// (Mesh::bones) or a weighted blend of up to four (Mesh::boneWeights). bones[i] is the object
// whose transform moves the vertices with bone index i; vertices whose bone is missing or
// destroyed stay with the renderer's own object.
//
// The pose the mesh is modelled in is the mesh's own bindPoses when it has one per bone (meshes
// from models), else the bones' placement when the renderer wakes (or when Rebind is called):
// moving a bone afterwards moves its vertices with it. Skinning runs on the CPU, once per frame
// in which a bone moved.
//
// Content: {"type": "SkinnedMeshRenderer", "mesh": "Meshes/Deer", "material": "Materials/Deer",
// "bones": [{"ref": "Armature/Hips"}, {"ref": "Armature/Hips/Neck"}, ...]}.

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/renderer.h"

namespace engine::render {

class SkinnedMeshRenderer : public Renderer {
 public:
  std::shared_ptr<Mesh> sharedMesh;
  std::vector<Ref<SceneObject>> bones;

  static void Describe(FieldList<SkinnedMeshRenderer>& f);

  void Awake() override { Rebind(); }
  // Takes the bones' current placement as the pose the mesh is modelled in.
  void Rebind();

  const Mesh* DrawMesh() override;
  // Skinned vertices are already in world space.
  Matrix4 DrawMatrix() const override { return {}; }

 private:
  uint64_t PoseVersion() const;
  std::vector<Matrix4> bindPoses_;
  Mesh skinned_;
  uint64_t skinnedPose_ = 0;
  uint64_t skinnedMesh_ = 0;
};

}  // namespace engine::render
