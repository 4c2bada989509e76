#pragma once
// Builds a scene from its parsed file node by node, so that a background load can spread the
// work over frames (World::LoadSceneAsync) while a plain load does it at once.
//
//   SceneBuilder builder(world, "场景1", std::move(doc), file);
//   while (!builder.Continue(200)) { /* next frame */ }
//   std::unique_ptr<Scene> scene = builder.Finish();  // references resolved; not yet woken
//
// The work is counted in steps (one object made, or finished after its children), not in
// time, so a load takes the same frames on any machine and a replayed run sees it where the
// recorded one did. Objects are made in file order, depth first; nothing wakes until the world
// activates the scene. A document that is not {"objects": [...]} is logged and builds nothing.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/field_codec.h"

namespace engine {

class World;
class Scene;
class SceneObject;

class SceneBuilder {
 public:
  SceneBuilder(World& world, std::string name, Json doc, std::string source);
  ~SceneBuilder();
  SceneBuilder(const SceneBuilder&) = delete;
  SceneBuilder& operator=(const SceneBuilder&) = delete;

  // False (logged) when the document is not a scene.
  bool Valid() const { return valid_; }
  // Takes up to `steps` steps (at least one); true once all objects are built.
  bool Continue(size_t steps);
  // 0..1: the share of the file's objects built.
  float Progress() const;
  // The built scene, its references resolved; null when the document was not a scene.
  std::unique_ptr<Scene> Finish();

  // The whole file at once.
  static std::unique_ptr<Scene> Build(World& world, std::string name, const Json& doc, std::string source);

 private:
  struct Pending {
    const Json* node;
    std::unique_ptr<SceneObject> object;  // null until its node is built
    const Json* children = nullptr;
    size_t nextChild = 0;
    std::string parentKey{};
    std::string key{};
  };
  bool Step();

  World& world_;
  Json doc_;
  bool valid_ = false;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<SceneObject> holder_;  // the roots, until Finish
  LoadContext ctx_;
  std::vector<Pending> stack_;
  size_t nextRoot_ = 0;
  size_t built_ = 0;
  size_t total_ = 0;
};

}  // namespace engine
