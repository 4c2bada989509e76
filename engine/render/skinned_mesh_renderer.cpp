#include "engine/render/skinned_mesh_renderer.h"

#include "engine/core/scene_object.h"

namespace engine::render {

ENGINE_REGISTER_COMPONENT(SkinnedMeshRenderer);

void SkinnedMeshRenderer::Describe(FieldList<SkinnedMeshRenderer>& f) {
  f.Field("mesh", &SkinnedMeshRenderer::sharedMesh)
      .Field<std::shared_ptr<Material>>("material", &SkinnedMeshRenderer::sharedMaterial)
      .Field("bones", &SkinnedMeshRenderer::bones);
}

void SkinnedMeshRenderer::Rebind() {
  const Matrix4& self = GetTransform().LocalToWorld();
  bindPoses_.clear();
  for (const Ref<SceneObject>& bone : bones)
    bindPoses_.push_back(bone ? bone->GetTransform().WorldToLocal() * self : Matrix4{});
  skinnedPose_ = 0;
}

uint64_t SkinnedMeshRenderer::PoseVersion() const {
  // Versions only grow, so their sum changes whenever any one of them does.
  uint64_t sum = GetTransform().Version();
  for (const Ref<SceneObject>& bone : bones)
    if (bone) sum += bone->GetTransform().Version();
  return sum + bones.size();
}

const Mesh* SkinnedMeshRenderer::DrawMesh() {
  if (!sharedMesh) return nullptr;
  if (bindPoses_.size() != bones.size()) Rebind();
  uint64_t pose = PoseVersion();
  if (pose == skinnedPose_ && sharedMesh->Version() == skinnedMesh_) return &skinned_;
  std::vector<Matrix4> boneMatrices;
  const Matrix4& self = GetTransform().LocalToWorld();
  for (size_t i = 0; i < bones.size(); ++i)
    boneMatrices.push_back(bones[i] ? bones[i]->GetTransform().LocalToWorld() * bindPoses_[i] : self);
  const Mesh& source = *sharedMesh;
  if (skinnedMesh_ != source.Version()) {
    skinned_ = source;
    skinnedMesh_ = source.Version();
  }
  const bool hasNormals = source.normals.size() == source.positions.size();
  for (size_t v = 0; v < source.positions.size(); ++v) {
    size_t b = v < source.bones.size() ? source.bones[v] : bones.size();
    const Matrix4& m = b < boneMatrices.size() ? boneMatrices[b] : self;
    skinned_.positions[v] = m.MultiplyPoint(source.positions[v]);
    if (hasNormals) skinned_.normals[v] = m.MultiplyVector(source.normals[v]).Normalized();
  }
  skinned_.MarkChanged();
  skinnedPose_ = pose;
  return &skinned_;
}

}  // namespace engine::render
