#pragma once
// The look of an enemy kind in the menu's showcases (the fish tank's pets, the catalogue and
// the new-pet display), built from the kind's own resources by path, so a new model, clip or
// texture in content is picked up without a change here:
//
//   model    "EnemyPrefab/My/fish/" + name + "/" + skin up to its first "."
//   swim     the same folder + swim up to its first "."   (an animation clip)
//   texture  the same folder + img up to its first "."
//
// A bird or fish with no model in that folder shows the art pipeline's model of its kind,
// "Models/Fish/" + name or "Models/Birds/" + name, with the clip "swim" inside it. A ground
// animal shows its hunting template "EnemyPrefab/My/GroundAnimal/" + name + "_fixed", walking:
// only the parts that draw come along, with its colliders and sounds off, and its own animation
// controller. A kind with none of these (its art is not in content) shows a plain stand-in
// fish, "Prefabs/Tank/StandInFish" with its swim "Animations/Tank/StandInSwim", its skin in a
// colour of the kind's own (logged).
//
// The showcases look from close by: of a model's levels of detail ("body", "body_LOD1", ...)
// only the finest draws.
//
// Models come in whatever size their art was made at: FitLength scales one to a given length,
// so the showcases look the same whatever the art pipeline's units are.

#include <memory>
#include <string>
#include <string_view>

#include "data/enemy_table.h"
#include "engine/math/vector.h"

namespace engine {
class Animator;
class AnimatorController;
class SceneObject;
}  // namespace engine

namespace menus {

// The part of a file name before its first ".".
std::string BaseName(std::string_view file);
// "EnemyPrefab/My/fish/" + name + "/".
std::string FishFolder(const data::MyEnemyData& kind);

struct KindModel {
  // The kind's model root, just made under an inactive holder of its own, so nothing in it
  // has woken; null (and an error line naming the path) when the kind has no model at all.
  engine::SceneObject* root = nullptr;
  // Whether it is a ground animal's hunting template, which walks with its own controller.
  bool walks = false;
  // The clip it swims by (empty for one that walks).
  std::string swim;
  // Whether it is the stand-in (DressKind tints it).
  bool standIn = false;
};

// Loads the kind's model (see above); without standIn, a kind with no model of its own has
// none (root null, logged).
KindModel LoadKindModel(const data::MyEnemyData& kind, bool standIn = true);
// Moves the model's parts under holder: a fish model's first two children, as the art lays
// them out (the bones and the mesh), or every part of a ground template that draws; then
// destroys what is left of the model (root becomes null). A ground animal's controller, when the holder has an
// animator, is put on it walking.
void MoveModelInto(KindModel& model, engine::SceneObject& holder, engine::Animator* animator = nullptr);
// The model's swim clip in the slots "1" and "2" of base, on animator (the clip missing leaves
// the base's, logged). Nothing for a model that walks.
void PlaySwim(engine::Animator& animator, std::shared_ptr<const engine::AnimatorController> base,
              const KindModel& model);
// The showcases' shader on every renderer under root: "toutie" with the kind's texture as
// "_Albedo", "_jinshudu" -0.2, "_gaoguangdu" gloss, "_tietuliangdu" 1.3. A kind without a
// texture keeps its materials' colours (a ground animal's own look); the stand-in's skin takes
// the kind's colour.
void DressKind(engine::SceneObject& root, const data::MyEnemyData& kind, const KindModel& model, float gloss);
// The model's length: the longest side of the box around everything it draws, in root's units.
float ModelLength(const engine::SceneObject& root);
// The middle of that box, in root's units.
engine::Vector3 ModelCentre(const engine::SceneObject& root);
// Scales root (uniformly, on top of its scale) so that its model is length long.
void FitLength(engine::SceneObject& root, float length);
// Moves root (within its parent) so that the middle of its model lies on `at` (in the parent's
// units): a model whose art is not centred on its origin (a ground animal stands on it) turns
// and swims about its middle.
void CentreModelOn(engine::SceneObject& root, engine::Vector3 at = {});

}  // namespace menus
