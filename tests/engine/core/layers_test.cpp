/*
 * Checks the table that maps layer names to numbers, and that a bad layer is logged and leaves an
 * object's layer alone. Each test makes a World first, because that loads the table.
 */
#include "engine/core/layers.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

using namespace engine;

namespace {

TEST(Layers, TheGamesLayerNamesComeFromTheContentTable) {
  World world;  // reads Settings/Layers
  struct Case {
    const char* name;
    int layer;
  } cases[] = {{"Default", 0}, {"Ignore Raycast", 2}, {"UI", 5}, {"fish", 8}, {"Arms", 9}, {"Enemy", 10}, {"Gun", 13}};
  for (const Case& c : cases) {
    EXPECT_EQ(layers::NameToLayer(c.name), c.layer) << c.name;
    EXPECT_EQ(layers::LayerToName(c.layer), c.name);
  }
}

TEST(Layers, AMissingNameAndAnOutOfRangeLayerAreLoggedAndChangeNothing) {
  World world;
  log::Capture capture;
  SceneObject* fish = world.CreateObject("Shark");
  fish->SetLayer(8);
  EXPECT_EQ(layers::NameToLayer("fishes"), -1);
  EXPECT_EQ(layers::NameToLayer("fishes"), -1);
  // The third lookup of the same unknown name, and still one message. Its -1 goes straight into
  // SetLayer, which must refuse it just as it refuses 32.
  fish->SetLayer(layers::NameToLayer("fishes"));
  fish->SetLayer(32);
  EXPECT_EQ(fish->Layer(), 8) << "not silently moved to layer 0";
  EXPECT_EQ(capture.Count("layers: no layer is named \"fishes\""), 1) << "once per name";
  EXPECT_TRUE(capture.Contains(log::Level::Error, "layers: layer -1 is outside 0..31 (\"Shark\" keeps layer 8)"));
  EXPECT_TRUE(capture.Contains("layers: layer 32 is outside 0..31"));
}

}  // namespace
