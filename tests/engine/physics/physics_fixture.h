#pragma once
// A world with helpers that put colliders in it, shared by the physics suites.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/terrain_collider.h"

namespace engine::testing {

struct PhysicsFixture : ::testing::Test {
  World world;

  SceneObject* Box(std::string name, Vector3 position, Vector3 size = {1, 1, 1},
                   std::string tag = "Untagged") {
    SceneObject* o = world.CreateObject(std::move(name));
    o->SetTag(std::move(tag));
    o->GetTransform().SetPosition(position);
    o->AddComponent<BoxCollider>()->size = size;
    return o;
  }

  SceneObject* Sphere(std::string name, Vector3 position, float radius = 0.5f,
                      SceneObject* parent = nullptr) {
    SceneObject* o = world.CreateObject(std::move(name));
    if (parent) o->SetParent(parent, false);
    o->GetTransform().SetPosition(position);
    auto* s = o->AddComponent<SphereCollider>();
    s->radius = radius;
    return o;
  }

  // A flat 300 m square ground with its corner at (-150, 0, -150).
  SceneObject* Ground(float height = 0) {
    SceneObject* o = world.CreateObject("Ground");
    o->SetTag("sceneobj");
    o->GetTransform().SetPosition({-150, height, -150});
    auto* t = o->AddComponent<TerrainCollider>();
    t->size = {300, 1, 300};
    t->resolution = 61;  // 5 m cells, as stage grounds have
    return o;
  }

  // What a straight-down ray from high above (x, z) hits, as game code casts it.
  RaycastHit Down(float x, float z, uint32_t mask = layers::kDefaultRaycastMask) {
    RaycastHit hit;
    physics::Raycast({x, 2000, z}, Vector3::Down(), hit, 10000, mask);
    return hit;
  }
};

}  // namespace engine::testing
