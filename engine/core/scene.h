#pragma once
// A loaded scene: a name and its root objects, in order. The world also keeps one
// persistent scene for objects that survive scene loads.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class SceneObject;

class Scene {
 public:
  const std::string& Name() const { return name_; }
  bool IsPersistent() const { return persistent_; }
  // Root objects in order (destroyed-pending ones included until the end of the frame).
  std::vector<SceneObject*> RootObjects() const;
  // The scene file's "environment" block (fog, ambient light, navigation mesh, ...), for
  // the systems that set themselves up from it.
  const nlohmann::ordered_json& Environment() const { return environment_; }
  // Set to true while the scene is being replaced: its objects no longer show in finds.
  bool Unloading() const { return unloading_; }

 private:
  friend class World;
  friend class SceneObject;
  friend struct ObjectBuilder;
  friend class SceneBuilder;
  std::string name_;
  bool persistent_ = false;
  bool unloading_ = false;
  nlohmann::ordered_json environment_ = nlohmann::ordered_json::object();
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
