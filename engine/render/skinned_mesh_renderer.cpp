/*
 * Moves the vertices of a shared mesh by bone matrices on the CPU and keeps the result in
 * skinned_. Rebind fixes one bind matrix per bone, and DrawMesh multiplies each with its bone's
 * current placement. PoseVersion and the shared mesh's version tell DrawMesh whether the vertices
 * it already has can be returned again.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace engine::render {

ENGINE_REGISTER_COMPONENT(SkinnedMeshRenderer);

void SkinnedMeshRenderer::Describe(FieldList<SkinnedMeshRenderer>& f) {
  f.Field("mesh", &SkinnedMeshRenderer::sharedMesh)
      .Field<std::shared_ptr<Material>>("material", &SkinnedMeshRenderer::sharedMaterial)
      .Field("bones", &SkinnedMeshRenderer::bones)
      .Field<bool>("castShadows", &SkinnedMeshRenderer::castShadows);
}

void SkinnedMeshRenderer::Rebind() {
  // Forgets the pose last skinned, since those vertices were made with the old bind matrices.
  skinnedPose_ = 0;
  if (sharedMesh && sharedMesh->bindPoses.size() == bones.size()) {
    bindPoses_ = sharedMesh->bindPoses;
    return;
  }
  const Matrix4& self = GetTransform().LocalToWorld();
  bindPoses_.clear();
  // At this moment a bone's LocalToWorld times its entry equals self, so binding moves no vertex.
  // A missing bone still gets an entry, which keeps the indices in step with bones.
  for (const Ref<SceneObject>& bone : bones)
    bindPoses_.push_back(bone ? bone->GetTransform().WorldToLocal() * self : Matrix4{});
}

uint64_t SkinnedMeshRenderer::PoseVersion() const {
  // Versions only grow, so their sum changes whenever any one of them does.
  uint64_t sum = GetTransform().Version();
  for (const Ref<SceneObject>& bone : bones)
    if (bone) sum += bone->GetTransform().Version();
  // Counting the slots makes an added empty slot change the sum too.
  return sum + bones.size();
}

namespace {

// The weighted sum of the bones' matrices moving one vertex.
Matrix4 Blend(const BoneWeights& w, const std::vector<Matrix4>& boneMatrices, const Matrix4& self) {
  Matrix4 out;
  std::fill(std::begin(out.m), std::end(out.m), 0.0f);
  float total = 0;
  for (int k = 0; k < 4; ++k) {
    if (w.weight[k] <= 0) continue;
    const Matrix4& m = w.bone[k] < boneMatrices.size() ? boneMatrices[w.bone[k]] : self;
    for (int e = 0; e < 16; ++e) out.m[e] += m.m[e] * w.weight[k];
    total += w.weight[k];
  }
  // Without a positive weight the sum is all zeros and would collapse the vertex to a point, so it
  // follows the renderer instead.
  return total > 0 ? out : self;
}

}  // namespace

const Mesh* SkinnedMeshRenderer::DrawMesh() {
  if (!sharedMesh) return nullptr;
  // Catches a bone list resized after waking. Both paths of Rebind leave one entry per bone, so
  // bindPoses_[i] below stays in range.
  if (bindPoses_.size() != bones.size()) Rebind();
  uint64_t pose = PoseVersion();
  if (pose == skinnedPose_ && sharedMesh->Version() == skinnedMesh_) return &skinned_;
  std::vector<Matrix4> boneMatrices;
  const Matrix4& self = GetTransform().LocalToWorld();
  for (size_t i = 0; i < bones.size(); ++i)
    boneMatrices.push_back(bones[i] ? bones[i]->GetTransform().LocalToWorld() * bindPoses_[i] : self);
  const Mesh& source = *sharedMesh;
  // The full copy brings over what skinning does not touch, such as indices; for a new pose alone,
  // only the moved attributes are overwritten.
  if (skinnedMesh_ != source.Version()) {
    skinned_ = source;
    skinnedMesh_ = source.Version();
  }
  const size_t n = source.positions.size();
  const bool hasNormals = source.normals.size() == n, hasTangents = source.tangents.size() == n;
  const bool weighted = source.boneWeights.size() == n;
  for (size_t v = 0; v < n; ++v) {
    Matrix4 blended;
    const Matrix4* m = &self;
    // Weights win over single bone indices. A vertex with neither, or with an index past the list,
    // keeps self.
    if (weighted) {
      blended = Blend(source.boneWeights[v], boneMatrices, self);
      m = &blended;
    } else if (size_t b = v < source.bones.size() ? source.bones[v] : bones.size(); b < boneMatrices.size()) {
      m = &boneMatrices[b];
    }
    skinned_.positions[v] = m->MultiplyPoint(source.positions[v]);
    if (hasNormals) skinned_.normals[v] = m->MultiplyVector(source.normals[v]).Normalized();
    if (hasTangents) {
      const Vector4& t = source.tangents[v];
      const Vector3 d = m->MultiplyVector({t.x, t.y, t.z}).Normalized();
      // Only the direction turns with the bone; w is carried over unchanged.
      skinned_.tangents[v] = {d.x, d.y, d.z, t.w};
    }
  }
  skinned_.MarkChanged();
  skinnedPose_ = pose;
  return &skinned_;
}

}  // namespace engine::render
