#pragma once
// The pieces of a glTF document the model reader takes apart one by one: accessor data,
// matrices, materials and animations. Each failure writes problem and returns false / null.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"

namespace tinygltf {
class Model;
struct Material;
struct Animation;
}  // namespace tinygltf

namespace engine::model {
struct Model;
}

namespace engine::model::detail {

// The accessor's elements as floats (normalised integers scaled to 0..1 or -1..1), components
// per element; fails on a bad index, a type of another size, or data outside its buffer.
bool Floats(const tinygltf::Model& doc, int accessor, int components, std::vector<float>& out,
            std::string& problem);
// The same for unsigned integer data (indices, joints), unscaled.
bool Integers(const tinygltf::Model& doc, int accessor, int components, std::vector<uint32_t>& out,
              std::string& problem);

// An affine matrix as position, rotation and scale (a mirroring matrix keeps its flip in scale x).
void Decompose(const Matrix4& m, Vector3& position, Quaternion& rotation, Vector3& scale);

// A glTF material as a "Standard" material; textures are decoded once per image into textures.
std::shared_ptr<render::Material> ReadMaterial(const tinygltf::Model& doc, const tinygltf::Material& material,
                                               const std::string& source,
                                               std::map<int, std::shared_ptr<render::Texture>>& textures);

// An animation as a clip on the model's node paths (the nodes are read already).
std::shared_ptr<AnimationClip> ReadClip(const tinygltf::Model& doc, const tinygltf::Animation& animation,
                                        const Model& model, std::string& problem);

}  // namespace engine::model::detail
