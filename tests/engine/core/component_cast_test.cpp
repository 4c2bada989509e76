// GetComponent remembers where a component type holds what is asked for: every component of
// that type afterwards must still come back at its own address, for bases and interfaces.
#include <gtest/gtest.h>

#include "engine/core/world.h"

using namespace engine;

namespace {

struct Wounded {
  virtual ~Wounded() = default;
  virtual int Health() const = 0;
};
struct Noisy {
  virtual ~Noisy() = default;
  int decibels = 0;
};

// The interfaces after the component, so that they sit at an offset from it.
class Stag : public Behaviour, public Noisy, public Wounded {
 public:
  int health = 0;
  int Health() const override { return health; }
};
class Rock : public Component {};

}  // namespace

TEST(ComponentCast, EveryComponentOfATypeIsFoundAtItsOwnAddressByBaseOrInterface) {
  World world;
  std::vector<Stag*> herd;
  for (int i = 0; i < 3; ++i) {
    SceneObject* o = world.CreateObject("Stag");
    o->AddComponent<Rock>();
    herd.push_back(o->AddComponent<Stag>());
    herd.back()->health = 10 * i;
  }
  for (int pass = 0; pass < 2; ++pass) {
    for (Stag* stag : herd) {
      SceneObject& o = stag->GetObject();
      EXPECT_EQ(o.GetComponent<Wounded>(), static_cast<Wounded*>(stag));
      EXPECT_EQ(o.GetComponent<Wounded>()->Health(), stag->health);
      EXPECT_EQ(o.GetComponent<Noisy>(), static_cast<Noisy*>(stag));
      EXPECT_EQ(o.GetComponent<Behaviour>(), stag);
      EXPECT_EQ(o.GetComponent<Component>(), o.GetComponent<Rock>());
      EXPECT_EQ(o.GetComponents<Component>().size(), 2u);
      EXPECT_EQ(o.GetComponents<Wounded>().size(), 1u);
    }
  }
  EXPECT_EQ(world.CreateObject("Empty")->AddComponent<Rock>()->GetComponent<Wounded>(), nullptr);
}
