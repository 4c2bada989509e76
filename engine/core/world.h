#pragma once
// The world: every loaded scene, the frame loop, game time, and the engine systems.
//
// Frame order (World::Step), the same headless and windowed:
//   1. input                       systems' Input phase
//   2. Start of new components     (only those active and enabled; others wait), so that a
//                                  behaviour gets its FixedUpdate from its first frame on
//   3. fixed steps, 0..n           per step: FixedUpdate, systems' Physics phase (simulation,
//                                  contacts), then routines waiting for the physics step;
//                                  then Start of components made during the steps
//   4. Update
//   5. routines waiting a frame, game seconds, real seconds, or until a condition
//   6. tweens, navigation agents, animators and their events, UI layout (systems' phases)
//   7. LateUpdate
//   8. rendering                   systems' Render phase
//   9. routines waiting for the end of the frame
//  10. deferred destroys           objects and components destroyed this frame are freed;
//                                  their handles read as empty from here on
//
// Time: the frame time is scaled by the time scale; game time, game-time waits and tweens,
// physics stepping, animation and navigation follow it. Real time advances by the unscaled
// frame time (headless: a virtual clock, so tests never depend on the wall clock).
// Physics runs in fixed steps of 0.02 s of game time from an accumulator, at most
// maxFixedStepsPerFrame per frame.
//
// There is one current world (World::Current()); game code reaches it through the
// free functions of engine/time/time.h and the lookups here.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/time/routine_scheduler.h"

namespace engine {

class AsyncOperation;
class TemplateCache;

struct FrameTime {
  float delta = 0;           // scaled frame time (the fixed step while in FixedUpdate)
  float unscaledDelta = 0;
  double time = 0;           // game time since start
  double unscaledTime = 0;
  double realtime = 0;       // real seconds since start (virtual clock when headless)
  float scale = 1;
  float fixedDelta = 0.02f;
  uint64_t frame = 0;
  int targetFrameRate = 50;
  int maxFixedStepsPerFrame = 5;
  bool inFixedStep = false;
};

enum class Phase { Input, Physics, Tweens, Navigation, Animation, Layout, Render, FrameEnd };

// An engine subsystem (physics, navigation, rendering...) plugged into the frame.
class System {
 public:
  virtual ~System() = default;
  virtual void OnPhase(Phase phase) = 0;
  // Called when a scene has been built and is about to wake (its objects are in place and
  // active, none has had Awake or OnEnable yet), e.g. to read its environment or build its
  // navigation mesh, so that what the objects' OnEnable changes stays. Systems that do this
  // register with ENGINE_REGISTER_SCENE_SYSTEM, so they exist by then.
  virtual void OnSceneLoaded(Scene& scene) {}
  // Called when the run ends (World::SendApplicationQuit), after the behaviours have heard it.
  virtual void OnApplicationQuit() {}
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world most recently made (and not yet destroyed).
  static World& Current();
  static bool HasCurrent();

  // ---- frame ----
  // Runs one frame of the given real duration (seconds); see the order above.
  void Step(float realDelta);
  const FrameTime& Time() const { return time_; }
  void SetTimeScale(float scale);
  void SetTargetFrameRate(int fps) { time_.targetFrameRate = fps; }
  void SetMaxFixedStepsPerFrame(int steps) { time_.maxFixedStepsPerFrame = steps; }
  RoutineScheduler& Routines() { return routines_; }

  // ---- objects ----
  // A new active empty object at the root of the active scene.
  SceneObject* CreateObject(std::string name);
  // A copy of a live object or of a template's object, named original + "(Clone)", with
  // references inside the copied hierarchy pointing into the copy. Placed under parent (or at
  // the root of the active scene) keeping the original's local placement. Awake/OnEnable run
  // before this returns for the active part of the copy.
  SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                           SceneObject* parent = nullptr);
  // Instantiates a template by resource path ("Prefabs/UI/ShopPanel"); null (and an error
  // line naming the path) when the template is missing or malformed.
  SceneObject* Instantiate(std::string_view templatePath, SceneObject* parent = nullptr);
  // Destroys at the end of this frame (or after delay seconds of game time).
  void Destroy(SceneObject* object, float delay = 0);
  void Destroy(Component* component);
  void DontDestroyOnLoad(SceneObject& object);

  // ---- lookups (active objects of loaded scenes, persistent ones included) ----
  // By name, or by path from a root ("UICanvas/bg/PopPanel").
  SceneObject* Find(std::string_view nameOrPath) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  template <class T> T* FindObjectOfType(bool includeInactive = false) const;
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // Every object of every loaded scene, depth first, scene by scene.
  void ForEachObject(const std::function<void(SceneObject&)>& visit, bool includeInactive = true) const;

  // Templates by resource path, loaded once.
  TemplateCache& Templates() { return *templates_; }

  // ---- scenes ----
  Scene& PersistentScene() { return *scenes_.front(); }
  // The scene new objects go to: the last loaded one (the persistent scene when none).
  Scene& ActiveScene();
  std::vector<Scene*> LoadedScenes() const;
  // Replaces every loaded scene but the persistent one by content/scenes/<name>.json:
  // the old scenes' objects get OnDisable/OnDestroy now (freed at the end of the frame), the
  // new scene is built, the scene systems read it (environment, navigation mesh), and it is
  // woken (all Awake, then all OnEnable) before this returns.
  // False (and an error line) when the scene file is missing or malformed: nothing changes.
  bool LoadScene(std::string_view name);
  // Loads in the background: the file is parsed on a worker thread during the frame (taken in
  // the next one, waiting for it if need be) and the objects built a slice per frame, the
  // same frames on any machine; progress rises to 0.9 and stops there until activation is
  // allowed; the scene then replaces the others in the next frame and the operation is done.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  // An empty scene made in code (for tests and tools); it becomes the active scene.
  Scene& CreateScene(std::string name);

  // ---- application events, delivered to every active and enabled behaviour (the quit to the
  // systems too) ----
  void SendApplicationFocus(bool hasFocus);
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();

  // ---- systems ----
  template <class T> T& GetSystem();
  template <class T> T* FindSystem() const;
  // A system that every world makes (if it has not yet) before a scene wakes; returns true
  // (for a static initialiser).
  static bool RegisterSceneSystem(void (*make)(World& world));

  // ---- internal: used by SceneObject, Component and the content loader ----
  void OnComponentAttached(Component& component);
  void OnActivated(const std::vector<SceneObject*>& objects);
  void OnDeactivated(const std::vector<SceneObject*>& objects);
  void CallGuarded(Component& component, const char* what, const std::function<void()>& call);
  std::unique_ptr<SceneObject> NewObject(std::string name);
  void AddRoot(Scene& scene, std::unique_ptr<SceneObject> object, int index = -1);
  // Puts a freshly built or copied hierarchy into place and wakes its active part.
  // placement runs after parenting and before the wake (to set a world position).
  SceneObject* Place(std::unique_ptr<SceneObject> object, SceneObject* parent,
                     const std::function<void(SceneObject&)>& placement = {});

 private:
  friend class AsyncOperation;
  void RunFixedSteps();
  void RunStarts();
  void RunUpdates(bool late);
  void RunPhase(Phase phase);
  void FreeDestroyed();
  void DestroyNow(SceneObject& object);
  void ShutdownCallbacks(SceneObject& object);
  void DestroyComponentNow(Component& component);
  void RegisterBehaviours(SceneObject& object);
  void UnloadScenes();
  void ActivateScene(std::unique_ptr<Scene> scene);
  std::unique_ptr<Scene> ReadScene(std::string_view name);
  void ProcessLoads();
  bool PrepareLoad(AsyncOperation& op);
  // A background load: the parse (on a worker, taken the frame after the request) counts for
  // the first tenth of the progress, building for the rest up to 0.9, kBuildSteps a frame
  // (about a millisecond of work in a release build).
  static constexpr float kParsedProgress = 0.1f;
  static constexpr size_t kBuildSteps = 200;

  FrameTime time_;
  double fixedAccumulator_ = 0;
  RoutineScheduler routines_;
  std::vector<std::unique_ptr<Scene>> scenes_;  // [0] is the persistent scene
  std::vector<Behaviour*> behaviours_;         // update list; null slots are compacted per frame
  std::vector<Ref<Behaviour>> pendingStart_;
  struct PendingDestroy {
    Ref<SceneObject> object;
    Ref<Component> component;
    double at;
  };
  std::vector<PendingDestroy> pendingDestroy_;
  std::vector<std::shared_ptr<AsyncOperation>> loading_;
  std::vector<std::pair<std::type_index, std::unique_ptr<System>>> systems_;
  bool initialFocusSent_ = false;
  std::unique_ptr<TemplateCache> templates_;
  std::vector<std::unique_ptr<Scene>> retired_;  // unloaded scenes, freed at the frame end
  World* previous_ = nullptr;
};

// A background scene load (World::LoadSceneAsync).
class AsyncOperation {
 public:
  AsyncOperation();
  ~AsyncOperation();
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  bool Failed() const { return failed_; }
  bool AllowSceneActivation() const { return allow_; }
  void SetAllowSceneActivation(bool allow) { allow_ = allow; }
  const std::string& SceneName() const { return name_; }

 private:
  friend class World;
  struct Work;
  std::string name_;
  std::unique_ptr<Work> work_;
  std::unique_ptr<Scene> prepared_;
  float progress_ = 0;
  bool allow_ = true;
  bool done_ = false;
  bool failed_ = false;
};

// ---- template definitions ----

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  T* found = nullptr;
  ForEachObject(
      [&](SceneObject& o) {
        if (!found) found = o.GetComponent<T>();
      },
      includeInactive);
  return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  ForEachObject(
      [&](SceneObject& o) {
        for (T* t : o.GetComponents<T>()) out.push_back(t);
      },
      includeInactive);
  return out;
}

template <class T>
T& World::GetSystem() {
  if (T* s = FindSystem<T>()) return *s;
  auto sys = std::make_unique<T>(*this);
  T& ref = *sys;
  systems_.emplace_back(std::type_index(typeid(T)), std::move(sys));
  return ref;
}

template <class T>
T* World::FindSystem() const {
  for (auto& [type, sys] : systems_)
    if (type == std::type_index(typeid(T))) return static_cast<T*>(sys.get());
  return nullptr;
}

}  // namespace engine

// Registers a system type as one that reads scenes as they load (in its .cpp).
#define ENGINE_REGISTER_SCENE_SYSTEM(Type)                                                   \
  [[maybe_unused]] static const bool ENGINE_DETAIL_SCENE_SYSTEM_NAME(__COUNTER__) =            \
      ::engine::World::RegisterSceneSystem([](::engine::World& world) { world.GetSystem<Type>(); })
#define ENGINE_DETAIL_SCENE_SYSTEM_NAME2(n) kEngineSceneSystem_##n
#define ENGINE_DETAIL_SCENE_SYSTEM_NAME(n) ENGINE_DETAIL_SCENE_SYSTEM_NAME2(n)
