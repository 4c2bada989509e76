/*
 * Builds a scene from JSON in small steps, so that the work can be spread over several calls. Step
 * walks the node tree depth first with an explicit stack, Continue runs a number of steps, and
 * Finish runs the rest, resolves the deferred references and hands the scene over. The shared
 * context's key must be set to the right node before each ObjectBuilder call that builds, edits or
 * finishes one.
 */
#include "engine/core/scene_builder.h"

#include <algorithm>

#include "engine/core/content_loader.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// Counts nodes at every depth: a root with two childless children gives 3.
size_t CountNodes(const Json& nodes) {
  size_t n = 0;
  for (const Json& node : nodes) {
    ++n;
    if (auto it = node.is_object() ? node.find("children") : node.end(); it != node.end() && it->is_array())
      n += CountNodes(*it);
  }
  return n;
}

}  // namespace

SceneBuilder::SceneBuilder(World& world, std::string name, Json doc, std::string source)
    : world_(world), doc_(std::move(doc)) {
  ctx_.source = std::move(source);
  valid_ = doc_.is_object() && doc_.contains("objects") && doc_["objects"].is_array();
  if (!valid_) {
    log::Error(ctx_.source + ": expected {\"objects\": [...]}");
    return;
  }
  scene_ = std::make_unique<Scene>();
  scene_->name_ = std::move(name);
  if (auto it = doc_.find("environment"); it != doc_.end() && it->is_object()) scene_->environment_ = *it;
  // Scene references start with a root's name: they resolve against a holder of the roots.
  holder_ = world_.NewObject("");
  total_ = CountNodes(doc_["objects"]);
}

SceneBuilder::~SceneBuilder() = default;

float SceneBuilder::Progress() const { return total_ == 0 ? 1.0f : static_cast<float>(built_) / total_; }

bool SceneBuilder::Continue(size_t steps) {
  // An invalid document reports itself as done, so a caller's loop ends; Finish then returns null.
  if (!valid_) return true;
  // Zero steps still does one, so repeated calls always advance.
  for (size_t i = 0; i < std::max<size_t>(steps, 1); ++i)
    if (!Step()) return true;
  return false;
}

// One node made or finished; false when nothing is left.
bool SceneBuilder::Step() {
  const Json& roots = doc_["objects"];
  if (stack_.empty()) {
    if (nextRoot_ == roots.size()) return false;
    // The stack points into doc_, which must therefore stay unchanged while building.
    stack_.push_back({&roots[nextRoot_++], nullptr});
  }
  Pending& top = stack_.back();
  if (!top.object) {
    ctx_.key = top.parentKey;
    top.object = ObjectBuilder::BuildNode(world_, *top.node, ctx_);
    ++built_;
    if (!top.object) {
      // A node that gave no object is dropped along with its children, which are never visited.
      stack_.pop_back();
      return true;
    }
    top.key = ctx_.key;
    top.children = ObjectBuilder::ChildrenOf(*top.node, ctx_);
    return true;
  }
  // Pushing a child is a step of its own. Root A with one child B takes five: make A, push B, make
  // B, finish B, finish A.
  if (top.children && top.nextChild < top.children->size()) {
    const Json* child = &(*top.children)[top.nextChild++];
    if (ObjectBuilder::IsEdit(*child)) {
      ctx_.key = top.key;
      ObjectBuilder::EditDescendant(world_, *child, *top.object, ctx_);
      return true;
    }
    // Copied, not moved: the parent still needs its key for later children and for FinishNode.
    std::string parentKey = top.key;
    stack_.push_back({child, nullptr, nullptr, 0, std::move(parentKey)});
    return true;
  }
  ctx_.key = top.key;
  ObjectBuilder::FinishNode(*top.node, *top.object, ctx_);
  // Taken out before the pop destroys the entry; the new top is then the parent, or the holder
  // takes a root.
  std::unique_ptr<SceneObject> done = std::move(top.object);
  stack_.pop_back();
  (stack_.empty() ? *holder_ : *stack_.back().object).AdoptUnplaced(std::move(done));
  return true;
}

std::unique_ptr<Scene> SceneBuilder::Finish() {
  if (!valid_) return nullptr;
  while (Step()) {
  }
  ctx_.root = holder_.get();
  // Runs once all nodes exist, so a reference may name an object that comes later in the document.
  for (auto& resolve : ctx_.deferred) resolve(ctx_);
  holder_->ReleaseChildrenInto(scene_->roots_);
  // Leaves scene_ empty, so Finish may be called only once on a valid builder.
  return std::move(scene_);
}

std::unique_ptr<Scene> SceneBuilder::Build(World& world, std::string name, const Json& doc, std::string source) {
  SceneBuilder builder(world, std::move(name), doc, std::move(source));
  return builder.Finish();
}

}  // namespace engine
