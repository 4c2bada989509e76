/*
 * Runs the game world frame by frame, waking, updating and freeing the components of its scenes.
 * Objects enter through Place or ActivateScene, which fill the update list and then call Awake and
 * OnEnable; Start waits in a queue that Step empties before fixed steps and updates. Destroy
 * requests are queued too and carried out at the end of Step, where the update list is also
 * compacted. In between, removed behaviours leave null slots, so loops that call game code can go
 * on by index. Background loads share this rhythm, advancing once per frame until their scene
 * replaces the loaded ones.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <exception>
#include <future>

#include "engine/core/content_loader.h"
#include "engine/core/guarded_call.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_builder.h"

namespace engine {

namespace {

// Top of a stack of live worlds linked through previous_; the constructor pushes and the
// destructor unlinks.
World* gCurrent = nullptr;

// A function-local static is built on first use, so static initialisers in other source files can
// register whatever order they run in.
std::vector<void (*)(World&)>& SceneSystems() {
  static std::vector<void (*)(World&)> makers;
  return makers;
}

// Runs one lifecycle call; an exception ends only that call.
template <class F>
void Guarded(Component& c, const char* what, F&& call) {
  GuardedCall(c, what, std::forward<F>(call));
}

template <class F>
void ForEachInTree(SceneObject& root, F&& visit) {
  // A parent is visited before its children. The visitor is passed on as an lvalue, so one functor
  // and its captured state serve the whole tree.
  visit(root);
  for (SceneObject* c : root.Children()) ForEachInTree(*c, visit);
}

}  // namespace

World::World() : templates_(std::make_unique<TemplateCache>(*this)) {
  auto persistent = std::make_unique<Scene>();
  persistent->name_ = "DontDestroyOnLoad";
  persistent->persistent_ = true;
  // The persistent scene must be pushed first: PersistentScene, UnloadScenes and ForEachObject
  // rely on it being at index 0.
  scenes_.push_back(std::move(persistent));
  layers::LoadFromContent();
  previous_ = gCurrent;
  gCurrent = this;
}

World::~World() {
  // OnDestroy may create objects (a singleton found afresh): walk copies of the root lists.
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it)
    for (SceneObject* root : (*it)->RootObjects()) ShutdownCallbacks(*root);
  // This order is explicit because members would otherwise be destroyed in reverse order of
  // declaration, systems before scenes. Objects go first, while the templates and systems still
  // exist.
  scenes_.clear();
  retired_.clear();
  templates_.reset();
  systems_.clear();
  // Worlds nest as a stack, but an outer one may end first (a test replacing its world):
  // unlink this one wherever it is, so no later world is left pointing at it.
  if (gCurrent == this) {
    gCurrent = previous_;
    return;
  }
  // Finds the newer world that points here. With worlds A, B, C made in that order, ending B sets
  // C's previous_ to A, and C stays current.
  for (World* w = gCurrent; w; w = w->previous_)
    if (w->previous_ == this) {
      w->previous_ = previous_;
      break;
    }
}

bool World::RegisterSceneSystem(void (*make)(World& world)) {
  SceneSystems().push_back(make);
  return true;
}

World& World::Current() {
  if (!gCurrent) {
    // The constructor makes the fallback current, so it becomes the bottom of the stack and
    // HasCurrent returns true from then on.
    static World fallback;  // game code outside a running world still gets a valid one
    return fallback;
  }
  return *gCurrent;
}

bool World::HasCurrent() { return gCurrent != nullptr; }

// ---------------------------------------------------------------- frame

void World::SetTimeScale(float scale) { time_.scale = std::max(0.0f, scale); }

void World::Step(float realDelta) {
  // A negative duration counts as zero, so no clock runs backwards. With realDelta 0.1 and scale
  // 0.5, game time advances by 0.05 and the unscaled clocks by 0.1.
  realDelta = std::max(0.0f, realDelta);
  ++time_.frame;
  time_.unscaledDelta = realDelta;
  time_.delta = realDelta * time_.scale;
  time_.time += time_.delta;
  time_.unscaledTime += realDelta;
  time_.realtime += realDelta;
  routines_.BeginPhase(time_.frame, time_.time, time_.realtime);

  RunPhase(Phase::Input);
  RunStarts();
  RunFixedSteps();
  // Behaviours woken during the fixed steps get their Start here; without it RunUpdates would skip
  // them for this frame.
  RunStarts();
  if (!initialFocusSent_) {
    initialFocusSent_ = true;
    SendApplicationFocus(true);  // a phone reports focus once the app is up
  }
  RunUpdates(false);
  routines_.BeginPhase(time_.frame, time_.time, time_.realtime);
  routines_.ResumeFrameWaits();
  // A scene activated here is awake for the phases below, but its behaviours have not had Start,
  // so they get no LateUpdate until the next frame.
  ProcessLoads();
  RunPhase(Phase::Tweens);
  RunPhase(Phase::Navigation);
  RunPhase(Phase::Animation);
  RunPhase(Phase::Layout);
  RunUpdates(true);
  RunPhase(Phase::Render);
  routines_.ResumeEndOfFrame();
  RunPhase(Phase::FrameEnd);
  FreeDestroyed();
}

void World::RunPhase(Phase phase) {
  // The index and the size are read afresh each turn because a phase may add a system through
  // GetSystem, which can reallocate the vector. A system added this way still gets the current
  // phase.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnPhase(phase);
}

void World::RunFixedSteps() {
  fixedAccumulator_ += time_.delta;
  int steps = 0;
  const double step = time_.fixedDelta;
  float frameDelta = time_.delta;
  // With a step of 0.02 and a scaled frame of 0.05, two steps run and about 0.01 stays for the
  // next frame. The small tolerance keeps rounding error from putting off a step that is due.
  while (fixedAccumulator_ + 1e-9 >= step && steps < time_.maxFixedStepsPerFrame) {
    fixedAccumulator_ -= step;
    ++steps;
    time_.inFixedStep = true;
    // Code that reads the frame delta during a step sees the fixed step; the scaled frame delta is
    // put back afterwards. The game time itself is not moved per step, as it already includes the
    // whole frame.
    time_.delta = time_.fixedDelta;
    // The count is taken up front, so behaviours added by these calls wait for the next pass. The
    // list shrinks only in FreeDestroyed, which keeps the indices valid.
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
      Behaviour* b = behaviours_[i];
      if (b && b->started_ && b->IsActiveAndEnabled()) Guarded(*b, "FixedUpdate", [b] { b->FixedUpdate(); });
    }
    RunPhase(Phase::Physics);
    routines_.ResumeFixedStep();
    time_.inFixedStep = false;
    time_.delta = frameDelta;
  }
  // Past the cap, drop the backlog rather than spiral.
  if (steps == time_.maxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, step);
}

void World::RunStarts() {
  if (pendingStart_.empty()) return;
  std::vector<Ref<Behaviour>> pending;
  // Swapping first lets Start create objects: their behaviours join the emptied queue and wait for
  // the next RunStarts instead of changing the vector being walked.
  pending.swap(pendingStart_);
  for (Ref<Behaviour>& ref : pending) {
    Behaviour* b = ref.Get();
    if (!b || b->started_ || b->destroyed_) continue;
    if (!b->IsActiveAndEnabled()) {
      // Still inactive or disabled, so it is queued again; Start comes in the first pass that
      // finds it active and enabled.
      pendingStart_.push_back(ref);
      continue;
    }
    // Set before the call, so a Start that throws is not tried again.
    b->started_ = true;
    Guarded(*b, "Start", [b] { b->Start(); });
  }
}

void World::RunUpdates(bool late) {
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    // The active state is tested at each behaviour's turn, so one switched off earlier in the same
    // pass is skipped.
    if (!b || !b->started_ || !b->IsActiveAndEnabled()) continue;
    if (late) Guarded(*b, "LateUpdate", [b] { b->LateUpdate(); });
    else Guarded(*b, "Update", [b] { b->Update(); });
  }
}

void World::CallGuarded(Component& component, const char* what, const std::function<void()>& call) {
  Guarded(component, what, call);
}

// ---------------------------------------------------------------- lifecycle

std::unique_ptr<SceneObject> World::NewObject(std::string name) {
  // The caller owns the object until Place moves it into a parent or a scene's root list.
  return std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
}

void World::RegisterBehaviours(SceneObject& root) {
  ForEachInTree(root, [this](SceneObject& o) {
    for (const auto& c : o.Components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->updateSlot_ < 0) {
        // A slot of -1 means unregistered; otherwise behaviours_[updateSlot_] is the behaviour
        // itself. Testing the slot first makes a second registration harmless. Disabled and
        // inactive behaviours get a slot too and are filtered when the list is walked.
        b->updateSlot_ = static_cast<int>(behaviours_.size());
        behaviours_.push_back(b);
      }
  });
}

void World::OnComponentAttached(Component& c) {
  if (auto* b = dynamic_cast<Behaviour*>(&c); b && b->updateSlot_ < 0) {
    b->updateSlot_ = static_cast<int>(behaviours_.size());
    behaviours_.push_back(b);
  }
  SceneObject& o = c.GetObject();
  // On an inactive object the component only gets its update slot; OnActivated wakes it later.
  if (!o.ActiveInHierarchy()) return;
  c.awake_ = true;
  if (auto* b = dynamic_cast<Behaviour*>(&c)) pendingStart_.emplace_back(b);
  Guarded(c, "Awake", [&c] { c.Awake(); });
  // Awake may have disabled the component, deactivated its object or already led to OnEnable, so
  // every condition is tested after it.
  if (c.enabled_ && !c.enableCalled_ && !c.destroyed_ && o.ActiveInHierarchy()) {
    c.enableCalled_ = true;
    Guarded(c, "OnEnable", [&c] { c.OnEnable(); });
  }
}

void World::OnActivated(const std::vector<SceneObject*>& objects) {
  // Handles rather than raw pointers, since the callbacks below run game code; a handle that has
  // become empty is skipped.
  std::vector<Ref<SceneObject>> refs(objects.begin(), objects.end());
  for (Ref<SceneObject>& ref : refs) {
    SceneObject* o = ref.Get();
    for (size_t i = 0; o && i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      // Awake runs once in a component's life, even if it is disabled. An object switched off and
      // on again skips this pass, and its enabled components get only OnEnable from the next one.
      if (c.awake_ || !o->ActiveInHierarchy()) continue;
      c.awake_ = true;
      if (auto* b = dynamic_cast<Behaviour*>(&c)) pendingStart_.emplace_back(b);
      Guarded(c, "Awake", [&c] { c.Awake(); });
    }
  }
  // A second pass, so that every object in the list has had Awake before the first OnEnable of
  // this pass runs.
  for (Ref<SceneObject>& ref : refs) {
    SceneObject* o = ref.Get();
    for (size_t i = 0; o && i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (!c.enabled_ || !c.awake_ || c.enableCalled_ || c.destroyed_ || !o->ActiveInHierarchy()) continue;
      c.enableCalled_ = true;
      Guarded(c, "OnEnable", [&c] { c.OnEnable(); });
    }
  }
}

void World::OnDeactivated(const std::vector<SceneObject*>& objects) {
  std::vector<Ref<SceneObject>> refs(objects.begin(), objects.end());
  for (Ref<SceneObject>& ref : refs) {
    SceneObject* o = ref.Get();
    for (size_t i = 0; o && i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      // Done before the enableCalled_ test, so a disabled behaviour also loses its routines when
      // its object goes inactive.
      if (auto* b = dynamic_cast<Behaviour*>(&c)) routines_.StopAll(b);
      if (!c.enableCalled_) continue;
      // The flag pairs each OnDisable with an earlier OnEnable; clearing it lets a later
      // activation call OnEnable again.
      c.enableCalled_ = false;
      Guarded(c, "OnDisable", [&c] { c.OnDisable(); });
    }
  }
}

SceneObject* World::Place(std::unique_ptr<SceneObject> object, SceneObject* parent,
                          const std::function<void(SceneObject&)>& placement) {
  SceneObject* raw = object.get();
  // A parent that is in no scene is passed over, and the object becomes a root of the active
  // scene.
  Scene& scene = parent && parent->GetScene() ? *parent->GetScene() : ActiveScene();
  if (parent && parent->GetScene()) {
    parent->AdoptUnplaced(std::move(object));
  } else {
    scene.roots_.push_back(std::move(object));
  }
  raw->SetSceneRecursive(&scene);
  if (placement) placement(*raw);
  RegisterBehaviours(*raw);
  // Waking comes last: by then the scene, parent, placement and update slots are set, so Awake
  // sees the object in its final place.
  std::vector<SceneObject*> changed;
  raw->RefreshActiveInHierarchy(changed);
  if (!changed.empty()) OnActivated(changed);
  return raw;
}

SceneObject* World::CreateObject(std::string name) { return Place(NewObject(std::move(name)), nullptr); }

SceneObject* World::Instantiate(const SceneObject& original, SceneObject* parent) {
  std::unique_ptr<SceneObject> copy = ObjectBuilder::Copy(*this, original);
  // Named before Place, so Awake already sees the new name: a copy of "Coin" wakes as
  // "Coin(Clone)".
  copy->SetName(original.Name() + "(Clone)");
  return Place(std::move(copy), parent);
}

SceneObject* World::Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                                SceneObject* parent) {
  std::unique_ptr<SceneObject> copy = ObjectBuilder::Copy(*this, original);
  copy->SetName(original.Name() + "(Clone)");
  // The position is set after parenting, so it is not shifted by the parent's transform. Capturing
  // by reference is enough because Place calls this before it returns.
  return Place(std::move(copy), parent, [&](SceneObject& o) {
    o.GetTransform().SetPosition(position);
    o.GetTransform().SetRotation(rotation);
  });
}

SceneObject* World::Instantiate(std::string_view templatePath, SceneObject* parent) {
  const SceneObject* proto = templates_->Get(templatePath);
  if (!proto) {
    log::Error("scene: nothing instantiated: template \"" + std::string(templatePath) + "\" is missing or broken");
    return nullptr;
  }
  return Instantiate(*proto, parent);
}

void World::Destroy(SceneObject* object, float delay) {
  if (!object || !object->GetScene()) return;
  // Without a delay the due time equals the current game time, so the next FreeDestroyed takes it.
  // At time 10 a delay of 2 falls due at 12, and a time scale of 0 holds it back.
  pendingDestroy_.push_back({object, {}, time_.time + std::max(0.0f, delay)});
}

void World::Destroy(Component* component) {
  if (!component || !component->object_ || !component->object_->GetScene()) return;
  pendingDestroy_.push_back({{}, component, time_.time});
}

void World::DontDestroyOnLoad(SceneObject& object) {
  // The whole tree moves, not just the object passed in, because only roots are owned by a scene.
  SceneObject& root = object.Root();
  Scene* from = root.GetScene();
  if (!from || from->persistent_) return;
  auto& roots = from->roots_;
  auto it = std::find_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == &root; });
  if (it == roots.end()) return;
  // Ownership is taken before the slot is erased; erasing a slot that still owned the tree would
  // free it.
  std::unique_ptr<SceneObject> owned = std::move(*it);
  roots.erase(it);
  owned->SetSceneRecursive(&PersistentScene());
  PersistentScene().roots_.push_back(std::move(owned));
}

void World::ShutdownCallbacks(SceneObject& root) {
  // Runs the final callbacks but frees nothing; the callers do that. The tree is first collected
  // into a list so that the passes below do not depend on its links.
  std::vector<SceneObject*> objects;
  ForEachInTree(root, [&](SceneObject& o) {
    o.destroyPending_ = true;
    objects.push_back(&o);
  });
  std::vector<SceneObject*> changed;
  // The whole tree is marked inactive before the first OnDisable, so no callback finds part of it
  // still active.
  for (SceneObject* o : objects)
    if (o->activeInHierarchy_) {
      o->activeInHierarchy_ = false;
      changed.push_back(o);
    }
  OnDeactivated(changed);
  for (SceneObject* o : objects)
    for (auto& c : o->components_) {
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
        routines_.StopAll(b);
        // The slot is emptied rather than erased, since this can run inside a loop over
        // behaviours_, as when an Update loads a scene.
        if (b->updateSlot_ >= 0) behaviours_[b->updateSlot_] = nullptr;
        b->updateSlot_ = -1;
      }
      // Only components that had Awake hear OnDestroy, and destroyed_ limits it to once, even if
      // the object is both unloaded with its scene and queued for destruction.
      if (c->awake_ && !c->destroyed_) {
        c->destroyed_ = true;
        Guarded(*c, "OnDestroy", [&c] { c->OnDestroy(); });
      }
    }
}

void World::DestroyNow(SceneObject& object) {
  // The callbacks run while the object is still linked to its parent and scene. Afterwards owned
  // takes it over and frees the whole subtree on return.
  ShutdownCallbacks(object);
  std::unique_ptr<SceneObject> owned;
  if (SceneObject* parent = object.Parent()) {
    parent->DetachChild(object, owned);
  } else if (Scene* scene = object.GetScene()) {
    auto& roots = scene->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == &object; });
    if (it != roots.end()) {
      owned = std::move(*it);
      roots.erase(it);
    }
  }
}

void World::DestroyComponentNow(Component& c) {
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    Guarded(c, "OnDisable", [&c] { c.OnDisable(); });
  }
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    routines_.StopAll(b);
    if (b->updateSlot_ >= 0) behaviours_[b->updateSlot_] = nullptr;
    b->updateSlot_ = -1;
  }
  if (c.awake_ && !c.destroyed_) {
    c.destroyed_ = true;
    Guarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
  }
  auto& list = c.object_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  // Erasing frees the component, so c must not be used after this.
  if (it != list.end()) list.erase(it);
}

void World::FreeDestroyed() {
  std::vector<PendingDestroy> due;
  std::vector<PendingDestroy> later;
  for (PendingDestroy& p : pendingDestroy_) (p.at <= time_.time ? due : later).push_back(std::move(p));
  // The queue is replaced before any callback runs, so a Destroy made inside OnDestroy waits for
  // the next frame's end.
  pendingDestroy_.swap(later);
  for (PendingDestroy& p : due) {
    // Handles make repeated requests harmless: if a parent was freed earlier in this loop, its
    // child's entry reads as empty.
    if (Component* c = p.component.Get()) DestroyComponentNow(*c);
    if (SceneObject* o = p.object.Get()) DestroyNow(*o);
  }
  retired_.clear();
  // Compact the update list, keeping order.
  size_t w = 0;
  for (size_t r = 0; r < behaviours_.size(); ++r) {
    if (!behaviours_[r]) continue;
    // Slots are renumbered as entries move: A, null, C becomes A in slot 0 and C in slot 1. Doing
    // this during an update pass would make it skip or repeat behaviours.
    behaviours_[r]->updateSlot_ = static_cast<int>(w);
    behaviours_[w++] = behaviours_[r];
  }
  behaviours_.resize(w);
}

// ---------------------------------------------------------------- lookups

void World::ForEachObject(const std::function<void(SceneObject&)>& visit, bool includeInactive) const {
  // An inactive object hides its whole subtree when inactive ones are left out. The visitor must
  // not add or remove root objects, because the root lists are being iterated.
  std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
    if (!includeInactive && !o.ActiveInHierarchy()) return;
    visit(o);
    for (SceneObject* c : o.Children()) walk(*c);
  };
  // Stage scenes first, then the persistent one, as a phone engine lists them.
  for (size_t i = 1; i < scenes_.size(); ++i)
    for (auto& root : scenes_[i]->roots_) walk(*root);
  for (auto& root : scenes_[0]->roots_) walk(*root);
}

SceneObject* World::Find(std::string_view nameOrPath) const {
  if (nameOrPath.empty()) return nullptr;
  // A leading slash is only dropped, so "/Player" still matches an object of that name at any
  // depth.
  if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
  size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    std::string_view rootName = nameOrPath.substr(0, slash);
    // For "UICanvas/bg/PopPanel" each active root named "UICanvas" is asked for "bg/PopPanel",
    // until one yields an active object. This walk starts with the persistent scene, while the
    // search by plain name below reaches it last.
    for (const auto& scene : scenes_)
      for (auto& root : scene->roots_) {
        if (root->Name() != rootName || !root->ActiveInHierarchy()) continue;
        SceneObject* found = root->Find(nameOrPath.substr(slash + 1));
        if (found && found->ActiveInHierarchy()) return found;
      }
    return nullptr;
  }
  SceneObject* found = nullptr;
  ForEachObject(
      [&](SceneObject& o) {
        // The walk cannot stop early, so the test on found keeps the first match.
        if (!found && o.Name() == nameOrPath) found = &o;
      },
      false);
  return found;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
  SceneObject* found = nullptr;
  ForEachObject(
      [&](SceneObject& o) {
        if (!found && o.Tag() == tag) found = &o;
      },
      false);
  return found;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  ForEachObject(
      [&](SceneObject& o) {
        if (o.Tag() == tag) out.push_back(&o);
      },
      false);
  return out;
}

// ---------------------------------------------------------------- scenes

Scene& World::ActiveScene() { return *scenes_.back(); }

std::vector<Scene*> World::LoadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_) out.push_back(s.get());
  return out;
}

Scene& World::CreateScene(std::string name) {
  // Loaded scenes stay, and neither the scene systems nor OnSceneLoaded are called, unlike in
  // ActivateScene.
  auto scene = std::make_unique<Scene>();
  scene->name_ = std::move(name);
  scenes_.push_back(std::move(scene));
  return *scenes_.back();
}

namespace {

struct SceneFile {
  std::string source;  // the file, for messages
  // Starts as discarded, so each early return in ParseSceneFile reads as a failure to callers that
  // test is_discarded.
  Json doc = Json(Json::value_t::discarded);
};

// Finds, reads and parses a scene file; any thread may call it (a background load does).
SceneFile ParseSceneFile(const std::string& name) {
  SceneFile out;
  const std::string path = "scenes/" + name;
  auto file = resources::Find(path, {".json"});
  if (!file) {
    log::Error("scene: no scene named \"" + name + "\" (content/" + path + ".json)");
    return out;
  }
  out.source = file->string();
  auto text = resources::ReadFile(*file);
  if (!text) {
    log::Error("scene: cannot read " + out.source);
    return out;
  }
  out.doc = ParseContentJson(*text, out.source);
  return out;
}

}  // namespace

// A background load: the file is read and parsed on a worker thread, then the objects are
// built on the main thread a slice per frame.
struct AsyncOperation::Work {
  uint64_t requestFrame = 0;
  // A future from std::async waits for its thread when destroyed, so dropping a load in mid-parse
  // blocks until the parse ends.
  std::future<SceneFile> parsing;
  // Null until the parsed file has been taken; PrepareLoad tells its two stages apart by this.
  std::unique_ptr<SceneBuilder> builder;
};

AsyncOperation::AsyncOperation() = default;
// Defined here because destroying the unique_ptr to Work needs the complete type, which the header
// only declares.
AsyncOperation::~AsyncOperation() = default;

std::unique_ptr<Scene> World::ReadScene(std::string_view name) {
  SceneFile file = ParseSceneFile(std::string(name));
  if (file.doc.is_discarded()) return nullptr;
  return SceneBuilder::Build(*this, std::string(name), file.doc, file.source);
}

void World::UnloadScenes() {
  while (scenes_.size() > 1) {
    std::unique_ptr<Scene> scene = std::move(scenes_.back());
    // Taken off the list before its callbacks run, so objects created in OnDestroy go to a scene
    // that remains, in the end the persistent one.
    scenes_.pop_back();
    scene->unloading_ = true;
    for (SceneObject* root : scene->RootObjects()) ShutdownCallbacks(*root);
    // Kept alive until FreeDestroyed, because the load may have been called from a method of an
    // object in this very scene.
    retired_.push_back(std::move(scene));
  }
}

void World::ActivateScene(std::unique_ptr<Scene> scene) {
  Scene& s = *scene;
  scenes_.push_back(std::move(scene));
  // One list gathers the changes of all roots, so OnActivated runs Awake across the whole scene
  // before any OnEnable.
  std::vector<SceneObject*> changed;
  for (auto& root : s.roots_) {
    root->SetSceneRecursive(&s);
    RegisterBehaviours(*root);
  }
  for (auto& root : s.roots_) root->RefreshActiveInHierarchy(changed);
  // The scene's environment and navigation mesh exist before any of its objects wakes: code
  // in Awake or OnEnable sees them, and what it changes stays.
  for (auto make : SceneSystems()) make(*this);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnSceneLoaded(s);
  OnActivated(changed);
}

bool World::LoadScene(std::string_view name) {
  std::unique_ptr<Scene> scene = ReadScene(name);
  if (!scene) return false;
  // The new scene is already built at this point, so a failed read has returned without touching
  // the old ones.
  UnloadScenes();
  ActivateScene(std::move(scene));
  return true;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  op->name_ = std::string(name);
  op->work_ = std::make_unique<AsyncOperation::Work>();
  op->work_->requestFrame = time_.frame;
  // The explicit policy forces a thread; the default one could put the parse off until get() on
  // the main thread. std::async copies the name, so the worker does not read the operation.
  op->work_->parsing = std::async(std::launch::async, ParseSceneFile, op->name_);
  // The list shares ownership, so the load goes on even if the caller drops the returned pointer.
  loading_.push_back(op);
  return op;
}

// Moves a background load on; false when it failed.
bool World::PrepareLoad(AsyncOperation& op) {
  AsyncOperation::Work& work = *op.work_;
  if (!work.builder) {
    // The frame after the request, however long the parse takes: frame counts stay the same
    // from run to run (a replay sees the scene arrive when the recorded run did).
    if (time_.frame <= work.requestFrame) return true;
    // Waits for the worker if it is still parsing. A future gives its result once; the builder
    // made below keeps later calls from coming here again.
    SceneFile file = work.parsing.get();
    if (file.doc.is_discarded()) return false;
    work.builder = std::make_unique<SceneBuilder>(*this, op.name_, std::move(file.doc), file.source);
    if (!work.builder->Valid()) return false;
    op.progress_ = kParsedProgress;
  }
  const bool built = work.builder->Continue(kBuildSteps);
  // Building covers the range from 0.1 to 0.9: a builder halfway through gives 0.1 + 0.8 * 0.5 =
  // 0.5.
  op.progress_ = kParsedProgress + (0.9f - kParsedProgress) * work.builder->Progress();
  if (!built) return true;
  op.prepared_ = work.builder->Finish();
  op.work_.reset();
  op.progress_ = 0.9f;
  return op.prepared_ != nullptr;
}

void World::ProcessLoads() {
  std::vector<std::shared_ptr<AsyncOperation>> still;
  for (auto& op : loading_) {
    if (!op->prepared_) {
      if (!PrepareLoad(*op)) {
        op->work_.reset();
        // A failed load also counts as done with full progress, so code waiting on IsDone does not
        // hang; it has to ask Failed as well.
        op->failed_ = true;
        op->done_ = true;
        op->progress_ = 1;
        continue;
      }
      // Even a load that has just finished preparing waits for the next frame. One requested
      // during Update in frame 10 is taken in frame 11 and activates in frame 12 at the earliest.
      still.push_back(op);
      continue;
    }
    if (!op->allow_) {
      still.push_back(op);
      continue;
    }
    UnloadScenes();
    ActivateScene(std::move(op->prepared_));
    op->progress_ = 1;
    op->done_ = true;
  }
  loading_.swap(still);
}

// ---------------------------------------------------------------- application events

void World::SendApplicationFocus(bool hasFocus) {
  // Unlike the update passes, the application events do not ask for started_, so a behaviour can
  // hear them before its Start.
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i)
    if (Behaviour* b = behaviours_[i]; b && b->IsActiveAndEnabled())
      Guarded(*b, "OnApplicationFocus", [b, hasFocus] { b->OnApplicationFocus(hasFocus); });
}

void World::SendApplicationPause(bool paused) {
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i)
    if (Behaviour* b = behaviours_[i]; b && b->IsActiveAndEnabled())
      Guarded(*b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
}

void World::SendApplicationQuit() {
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i)
    if (Behaviour* b = behaviours_[i]; b && b->IsActiveAndEnabled())
      Guarded(*b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); });
  // Nothing is destroyed on quit; the remaining OnDisable and OnDestroy calls come from the
  // world's destructor.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnApplicationQuit();
}

}  // namespace engine
