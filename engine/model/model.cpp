/*
 * Finds model files, reads each through Model::Parse, and turns the result into scene objects or
 * hands out its animation clips. Template requests and Model::Load both go through LoadFile, so
 * they share one cached, read-only Model for each file path. BuildObjects first creates the object
 * tree and only then adds renderers, because skins refer to objects anywhere in that tree. A
 * registration run at start-up connects the file extensions and the embedded clip lookup to the
 * rest of the engine.
 */
#include "engine/model/model.h"

#include <mutex>
#include <unordered_map>

#include "engine/anim/detail/clip_loading.h"
#include "engine/core/content_loader.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace engine::model {

namespace {

// Models stay read for the whole run: the template of a model and each of its clips (loaded
// one by one by the controllers) then share one reading of the file.
std::shared_ptr<const Model> LoadFile(const std::filesystem::path& file) {
  static std::mutex mutex;
  static std::unordered_map<std::string, std::shared_ptr<const Model>> cache;
  // The lock is held while the file is read and parsed, so a second thread asking for the same
  // file waits and then finds it in the cache.
  std::lock_guard lock(mutex);
  const std::string key = file.string();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::optional<std::string> bytes = resources::ReadFile(file);
  std::string problem = "cannot be read";
  std::shared_ptr<Model> model;
  // Anything but .gltf is parsed as binary. If the file could not be read, Parse is skipped and
  // the preset problem text is the one logged.
  if (bytes) model = Model::Parse(*bytes, file.extension() != ".gltf", key, problem);
  if (!model) {
    log::Error("model: " + key + ": " + problem);
    // Failures are not cached, so the next request tries the file again and logs again if it still
    // fails.
    return nullptr;
  }
  return cache[key] = std::move(model);
}

void AddRenderers(const ModelNode& node, SceneObject& object, const std::vector<SceneObject*>& objects,
                  World& world) {
  for (size_t k = 0; k < node.parts.size(); ++k) {
    SceneObject* target = &object;
    // The first part goes on the node's own object. Each further part gets a child named after the
    // node, such as Deer_1 and Deer_2.
    if (k > 0) {
      auto extra = world.NewObject(node.name + "_" + std::to_string(k));
      target = extra.get();
      object.AdoptUnplaced(std::move(extra));
    }
    const ModelPart& part = node.parts[k];
    if (!node.joints.empty()) {
      auto skinned = std::make_unique<render::SkinnedMeshRenderer>();
      skinned->sharedMesh = part.mesh;
      skinned->SetSharedMaterial(part.material);
      // Bones must keep the order of node.joints, since the vertex weights refer to them by
      // position in that list. An entry of objects is null if the scene's tree does not reach that
      // node.
      for (int joint : node.joints) skinned->bones.emplace_back(objects[joint]);
      target->AddComponentUnplaced(std::move(skinned));
    } else {
      auto filter = std::make_unique<render::MeshFilter>();
      filter->SetMesh(part.mesh);
      target->AddComponentUnplaced(std::move(filter));
      auto renderer = std::make_unique<render::MeshRenderer>();
      renderer->SetSharedMaterial(part.material);
      target->AddComponentUnplaced(std::move(renderer));
    }
  }
}

std::unique_ptr<SceneObject> BuildNode(World& world, const Model& model, int index,
                                       std::vector<SceneObject*>& objects) {
  if (objects[index]) return nullptr;  // a node listed twice, or a loop of children
  const ModelNode& node = model.nodes[index];
  std::unique_ptr<SceneObject> object = world.NewObject(node.name);
  Transform& t = object->GetTransform();
  t.SetLocalPosition(node.position);
  t.SetLocalRotation(node.rotation);
  t.SetLocalScale(node.scale);
  // Recorded before the children are built, so a child list leading back here finds the entry set
  // and the recursion ends.
  objects[index] = object.get();
  for (int child : node.children)
    if (auto built = BuildNode(world, model, child, objects)) object->AdoptUnplaced(std::move(built));
  return object;
}

std::shared_ptr<AnimationClip> EmbeddedClip(std::string_view asset, std::string_view name, std::string& problem) {
  std::shared_ptr<const Model> model = Model::Load(asset);
  std::shared_ptr<const AnimationClip> clip = model ? model->FindClip(name) : nullptr;
  if (!clip) {
    problem = model ? "model \"" + std::string(asset) + "\" has no animation \"" + std::string(name) + "\""
                    : "no model \"" + std::string(asset) + "\" for clip \"" + std::string(name) + "\"";
    return nullptr;
  }
  // Clips are shared read-only; the cache of clip paths hands out this same object.
  return std::const_pointer_cast<AnimationClip>(clip);
}

// Runs during static initialisation, before any code can rely on its value; the lambda is there
// for its side effects.
const bool kRegistered = [] {
  for (const char* extension : {".glb", ".gltf"})
    RegisterTemplateSource(extension, [](World& world, const std::filesystem::path& file) {
      std::shared_ptr<const Model> model = LoadFile(file);
      return model ? BuildObjects(world, *model) : nullptr;
    });
  anim::detail::SetEmbeddedClipSource(EmbeddedClip);
  return true;
}();

}  // namespace

std::shared_ptr<const Model> Model::Load(std::string_view path) {
  auto file = resources::Find(path, {".glb", ".gltf"});
  if (!file) {
    log::Error("model: not found (" + std::string(path) + ")");
    return nullptr;
  }
  return LoadFile(*file);
}

std::shared_ptr<const AnimationClip> Model::FindClip(std::string_view name) const {
  // If two clips share a name, the first in file order is returned.
  for (const auto& clip : clips)
    if (clip->name == name) return clip;
  return nullptr;
}

std::string Model::PathOf(int node) const {
  std::string path;
  // Climbs from the node to its root, putting each parent's name in front: Neck, then
  // Bone001/Neck, then Armature/Bone001/Neck. A node number out of range gives an empty path.
  for (int n = node; n >= 0 && n < static_cast<int>(nodes.size()); n = nodes[n].parent)
    path = path.empty() ? nodes[n].name : nodes[n].name + "/" + path;
  return path;
}

std::unique_ptr<SceneObject> BuildObjects(World& world, const Model& model) {
  (void)kRegistered;
  std::unique_ptr<SceneObject> root = world.NewObject("model");
  std::vector<SceneObject*> objects(model.nodes.size(), nullptr);
  for (int index : model.roots)
    if (auto built = BuildNode(world, model, index, objects)) root->AdoptUnplaced(std::move(built));
  // A second pass, because a skin may name joints that are built after the node that carries it.
  // Nodes outside the scene's tree have no object and are skipped.
  for (size_t i = 0; i < model.nodes.size(); ++i)
    if (objects[i]) AddRenderers(model.nodes[i], *objects[i], objects, world);
  return root;
}

}  // namespace engine::model
