/*
 * Moves a dropped pellet and finds it an eater. Start schedules its end and picks its look; Update
 * sinks and spins it and starts the searches, in which FindEater pairs the pellet with a pet
 * through show_fish::Wants and Claim. After that eatfish holds back further searches and the pet
 * does the rest.
 */
#include "menus/tank/foodbasic.h"

#include <algorithm>

#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/time/time.h"
#include "menus/tank/show_fish.h"

namespace menus {

void foodbasic::Describe(engine::FieldList<foodbasic>& f) {
  f.Field("grass", &foodbasic::grass).Field("meat", &foodbasic::meat);
}

void foodbasic::Start() {
  GetObject().GetWorld()->Destroy(&GetObject(), kLifetime);
  if (auto* renderer = GetObject().GetComponentInChildren<engine::render::Renderer>())
    if (const auto& look = type == 1 ? meat : grass) renderer->SetSharedMaterial(look);
  addfishtime = 0;
}

void foodbasic::Update() {
  const float dt = engine::time::Delta();
  engine::Transform& t = GetTransform();
  const engine::Vector3 p = t.Position();
  t.SetPosition({p.x, std::max(floorY, p.y - kSinkSpeed * dt), p.z});
  t.Rotate({0, 0, kSpinSpeed * dt});
  addfishtime += dt;
  if (addfishtime >= kSearchEvery && !eatfish) FindEater();
}

void foodbasic::FindEater() {
  addfishtime = 0;
  const int fish = engine::layers::NameToLayer("fish");
  // Without a layer of that name the search takes in all layers, and the name test below does the
  // sorting.
  const uint32_t mask = fish >= 0 ? 1u << fish : engine::kAllLayers;
  for (engine::Collider* collider : engine::physics::OverlapSphere(GetTransform().Position(), kSearchRadius, mask)) {
    engine::SceneObject& target = collider->GetObject();
    if (target.Name() != "touchs" || !target.Parent()) continue;
    show_fish* pet = target.Parent()->GetComponent<show_fish>();
    // The loop runs on after a claim, so eatfish is tested again; otherwise a second pet in reach
    // could claim the same pellet.
    if (!pet || !pet->Wants(type) || eatfish) continue;
    eatfish.Reset(pet);
    pet->Claim(GetObject());
  }
}

ENGINE_REGISTER_COMPONENT(foodbasic);

}  // namespace menus
