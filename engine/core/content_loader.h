#pragma once
// Building scene objects from content JSON, copying hierarchies, and the template cache.
//
// An object node:
//   {"name": "Gun", "tag": "Untagged", "layer": 9 | "UI", "active": true,
//    "position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z],
//    "components": [{"type": "Camera", "enabled": true, "fieldOfView": 40}, ...],
//    "children": [ ...nodes... ]}
// or an instance of another template, with overrides:
//   {"template": "Prefabs/Weapons/SR01", "name": "...", "position": [...],
//    "fields": {"WeaponScript": {"aimFOV": 20}, "Arms/GunCamera:Camera": {"fieldOfView": 40},
//               "BoxCollider[1]": {"isTrigger": true}},
//    "children": [...extra children...]}
// An override's key names a component: its type alone is the first of that type on the
// instance's root; "Type[n]" the n-th (from 0); "path/from/root:Type" one on a child.
// A template file is one node; a scene file is {"environment": {...}, "objects": [nodes]}.
// References in a template are paths from the template's root; in a scene they start with a
// root object's name.
//
// A template may also be a model ("Models/Animals/Deer" finds Deer.glb: see
// engine/model/model.h): its nodes become the objects, and a "layer" on the instancing node
// is given to every object of the model (a model knows no layers).
// Inside an instance, a child node with "path" instead of "name" edits the instance's existing
// object at that path rather than adding one: its components, "fields", "children" and
// "active" apply there (e.g. a collider on a model's bone):
//   {"template": "Models/Animals/Deer", "children": [
//      {"path": "Armature/Bone001/Neck/head", "components": [{"type": "SphereCollider"}]}]}

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/field_codec.h"

namespace engine {

class World;
class Scene;
class SceneObject;

struct ObjectBuilder {
  // A copy of the hierarchy, not yet in any scene (no callbacks run); table gets every
  // original -> copy pair and the copy's references are re-pointed into the copy.
  static std::unique_ptr<SceneObject> Copy(World& world, const SceneObject& original);
  // Builds one node (recursively); references are queued in ctx.deferred.
  static std::unique_ptr<SceneObject> Build(World& world, const Json& node, LoadContext& ctx);
  // A whole template file; null (and a logged reason) when malformed.
  static std::unique_ptr<SceneObject> BuildTemplate(World& world, const Json& doc, const std::string& source);

  // Build in parts, for builders that go node by node (SceneBuilder): the node without its
  // children (ctx.key is left at the node's path), the node's children list (null when none;
  // logged when malformed), and what follows its children (overrides, activation).
  static std::unique_ptr<SceneObject> BuildNode(World& world, const Json& node, LoadContext& ctx);
  static const Json* ChildrenOf(const Json& node, const LoadContext& ctx);
  static void FinishNode(const Json& node, SceneObject& obj, LoadContext& ctx);
  // Whether a child node edits an existing descendant ("path") rather than adding a child;
  // EditDescendant applies such a node (and its own children, at once) to obj's object at
  // the path, logging one line when there is none.
  static bool IsEdit(const Json& node);
  static void EditDescendant(World& world, const Json& node, SceneObject& obj, LoadContext& ctx);

 private:
  static void ReadComponents(const Json& node, SceneObject& obj, LoadContext& ctx);
  // Each child node built and added to obj, or applied as an edit.
  static void BuildChildren(World& world, const Json& node, SceneObject& obj, LoadContext& ctx);
};

// Parses JSON text; on failure logs "<source>: line L, column C: <what>" and returns a
// discarded value.
Json ParseContentJson(const std::string& text, const std::string& source);

// Builds a template from a file that is not JSON (file found for the resource path); null,
// after logging one line that names the file and the fault, when the file is unusable.
using TemplateBuilder =
    std::function<std::unique_ptr<SceneObject>(World& world, const std::filesystem::path& file)>;
// Makes files with the extension (".glb") usable as templates; registered once per extension
// at start-up by the module that reads them.
void RegisterTemplateSource(std::string extension, TemplateBuilder build);

// Templates by resource path, parsed once and kept as never-woken prototype hierarchies.
class TemplateCache {
 public:
  explicit TemplateCache(World& world) : world_(world) {}
  ~TemplateCache();
  // Null (and one error line per path) when missing or malformed.
  const SceneObject* Get(std::string_view path);
  // Whether the template at path came from a registered source (a model) rather than JSON.
  bool FromSource(std::string_view path) const;
  void Clear();

 private:
  struct Entry {
    std::unique_ptr<SceneObject> root;
    bool fromSource = false;
  };
  Entry Load(const std::string& path);
  World& world_;
  std::unordered_map<std::string, Entry> templates_;
};

}  // namespace engine
