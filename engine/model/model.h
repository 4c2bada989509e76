#pragma once
// Models: glTF 2.0 files, the engine's format for modelled things (animals, guns, trees,
// rocks), as any standard modelling tool exports them.
//
// A model is addressed by resource path without extension: "Models/Animals/Deer" is the file
// Models/Animals/Deer.glb (binary glTF) or Deer.gltf (text glTF whose buffers and images are
// embedded as data: links; files beside it are never read). What is read:
//   - the default scene's node tree: names, placements (translation/rotation/scale or matrix);
//   - meshes: triangle primitives with positions, normals, tangents, the first texture
//     coordinates, vertex colours, and skins of up to four joints per vertex;
//   - materials: base colour (factor and texture), normal texture, metallic-roughness
//     (factors and texture), emissive factor, alpha mode (OPAQUE, MASK with its cutoff, BLEND)
//     and double-sidedness, drawn by the "Standard" shaders (see engine/render/shader.h);
//   - skins: joints and inverse bind matrices;
//   - animations: translation, rotation and scale channels (LINEAR and STEP; CUBICSPLINE
//     keeps its key values), each becoming an AnimationClip named after the animation, with
//     its tracks on the nodes' paths. An animation's "extras" may say
//     {"loop": true, "length": 1.2, "events": [{"time": 0.5, "method": "Pause",
//      "float": 1, "string": "x"}]}: animation events, which glTF itself has no word for.
//
// glTF is right-handed and the engine left-handed, both with +Y up and +Z the model's front:
// positions, normals, tangents, rotations and matrices are mirrored across X on reading, and
// triangles keep facing outward. Texture coordinates are turned to the engine's bottom-left
// origin.
//
// As a template ("template": "Models/Animals/Deer", see engine/core/content_loader.h) a model is
// a root object holding the scene's root nodes as children, each node an object of the node's
// name (unnamed nodes are "node<index>"): so a node's path from the root is its bone path, the
// path its animation tracks use and Animator tracks on the root reach. A node with a mesh gets
// a MeshFilter and MeshRenderer, or with a skin a SkinnedMeshRenderer whose bones are the
// skin's joint objects; the primitives after a mesh's first go on children named
// "<node>_<k>".
// A clip of a model is loaded by "<model path>#<animation name>"
// (AnimationClip::Load("Models/Animals/Deer#walk")), so animator controllers name them as
// they name clip files.
//
// Failures: a missing file, one that is not glTF, or one whose data is out of range (an
// accessor past its buffer, an index past the vertices, a joint past the skin) loads as null
// with one error line "model: <file>: <what>"; as a template it then leaves an empty object.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace engine::model {

// One drawable part of a node: a mesh and the material it is drawn with.
struct ModelPart {
  std::shared_ptr<render::Mesh> mesh;
  std::shared_ptr<render::Material> material;
};

struct ModelNode {
  std::string name;
  Vector3 position;
  Quaternion rotation;
  Vector3 scale{1, 1, 1};
  std::vector<int> children;    // node indices
  std::vector<ModelPart> parts;  // empty for a node without mesh
  int parent = -1;
  std::vector<int> joints;       // with a skin: the nodes moving the parts' bones, by bone index
};

struct Model {
  std::string source;             // the file, for log lines
  std::vector<ModelNode> nodes;
  std::vector<int> roots;         // the default scene's root nodes
  std::vector<std::shared_ptr<const AnimationClip>> clips;

  // The model at a resource path, read once and shared while in use; null (and one error
  // line) when missing or malformed.
  static std::shared_ptr<const Model> Load(std::string_view path);
  // Reads a model from a file's bytes (.glb, or .gltf text when binary is false); null with
  // problem set when malformed.
  static std::shared_ptr<Model> Parse(const std::string& bytes, bool binary, const std::string& source,
                                      std::string& problem);

  // The clip named name, or null.
  std::shared_ptr<const AnimationClip> FindClip(std::string_view name) const;
  // The path of a node from the model's root object ("Armature/Bone001/Neck").
  std::string PathOf(int node) const;
};

// The model's objects under a new root object (not in any scene, no callbacks run): what the
// template cache keeps as the model's template.
std::unique_ptr<SceneObject> BuildObjects(World& world, const Model& model);

}  // namespace engine::model
