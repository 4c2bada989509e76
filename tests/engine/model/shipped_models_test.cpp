// The models the game ships (content/Models), read as the game reads them: the bones and clips
// the animal code looks for, the triangle and texture budgets, and the gun models' parts.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/model/model.h"
#include "engine/render/texture.h"

namespace {

using engine::model::Model;

// Sums all the parts of the first node with this name. A missing node gives -1, which tells it
// apart from a node without parts, which gives 0.
int Triangles(const Model& model, const std::string& node) {
  for (const auto& n : model.nodes)
    if (n.name == node) {
      int total = 0;
      for (const auto& part : n.parts) total += part.mesh->TriangleCount();
      return total;
    }
  return -1;
}

bool HasNode(const Model& model, const std::string& name) {
  for (const auto& n : model.nodes)
    if (n.name == name) return true;
  return false;
}

// Returns the names without extension, as Model::Load is given them. They are sorted because a
// directory is listed in no set order, and only .glb files directly in the folder count.
std::vector<std::string> ModelsIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(engine::resources::ContentDir() / "Models" / folder))
    if (entry.path().extension() == ".glb") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ShippedModels, EveryGroundAnimalHasItsBonesClipsAndTwoLevelsWithinBudget) {
  const std::vector<std::string> animals = ModelsIn("Animals");
  ASSERT_EQ(animals.size(), 16u) << "one model per ground kind of the enemy table";
  for (const std::string& name : animals) {
    SCOPED_TRACE(name);
    auto model = Model::Load("Models/Animals/" + name);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(HasNode(*model, "Bone001") && HasNode(*model, "head"));
    for (size_t i = 0; i < model->nodes.size(); ++i) {
      // The index is needed for PathOf, which is why this loop does not go by name alone.
      if (model->nodes[i].name != "head") continue;
      EXPECT_EQ(model->PathOf(static_cast<int>(i)), "Armature/Bone001/Spine/Chest/Neck/head")
          << "the path the templates put the head collider on";
    }
    EXPECT_LE(Triangles(*model, "body"), 3000);
    // The lower limits also catch a missing node, since its -1 fails them.
    EXPECT_GT(Triangles(*model, "body"), 1500);
    EXPECT_LE(Triangles(*model, "body_LOD1"), 800);
    EXPECT_GT(Triangles(*model, "body_LOD1"), 300);
    // Asserted rather than expected, because the lines below dereference the clips found here.
    for (const char* clip : {"idel", "walk", "run", "attacked", "attack", "die"})
      ASSERT_NE(model->FindClip(clip), nullptr) << clip;
    for (const char* clip : {"idel", "walk", "run"}) EXPECT_TRUE(model->FindClip(clip)->loop) << clip;
    EXPECT_FALSE(model->FindClip("die")->loop) << "a dead animal lies still";
    // A set, so the check is about which methods are called and not how often or in what order.
    std::set<std::string> events;
    for (const auto& e : model->FindClip("attacked")->events) events.insert(e.method);
    EXPECT_EQ(events, (std::set<std::string>{"Pause", "Restart"})) << "the hit holds the animal while it plays";
  }
}

// The texels a model's materials hold, each texture counted once; the widest side in widest.
int64_t Texels(const Model& model, int& widest) {
  // Identity is the texture's address: one shared by several parts is added once, and separate
  // textures of equal content are each added.
  std::set<const engine::render::Texture*> seen;
  int64_t texels = 0;
  for (const auto& node : model.nodes)
    for (const auto& part : node.parts)
      for (const auto& [property, texture] : part.material->Textures())
        if (texture && seen.insert(texture.get()).second) {
          // Widened to 64 bits before multiplying, so a large texture cannot overflow int.
          texels += int64_t{texture->Width()} * texture->Height();
          // Only ever raises the caller's value, so the caller has to start it at 0.
          widest = std::max({widest, texture->Width(), texture->Height()});
        }
  return texels;
}

TEST(ShippedModels, EveryAnimalBirdAndFishStaysWithinTheTriangleAndTextureBudgets) {
  int models = 0;
  for (const char* folder : {"Animals", "Birds", "Fish"})
    for (const std::string& name : ModelsIn(folder)) {
      SCOPED_TRACE(std::string(folder) + "/" + name);
      ++models;
      auto model = Model::Load(std::string("Models/") + folder + "/" + name);
      ASSERT_NE(model, nullptr);
      EXPECT_LE(Triangles(*model, "body"), 3000);
      EXPECT_LE(Triangles(*model, "body_LOD1"), 800);
      int widest = 0;
      const int64_t texels = Texels(*model, widest);
      EXPECT_GT(texels, 0) << "a painted coat";
      EXPECT_LE(widest, 512) << "a texture's side";
      // One 512 x 512 and one 256 x 256 texture: 262144 + 65536 = 327680 texels.
      EXPECT_LE(texels, 512 * 512 + 256 * 256) << "a coat's colour and normal maps";
      EXPECT_LE(std::filesystem::file_size(engine::resources::ContentDir() / "Models" / folder / (name + ".glb")),
                600u * 1024)
          << "a small file to keep in the repository";
    }
  // The loops pass without checking anything if the folders are empty; this total is what notices
  // models that are gone.
  EXPECT_EQ(models, 32) << "the sixteen ground kinds and the sixteen bird and fish kinds";
}

TEST(ShippedModels, EveryWeaponIsAGunAndTheHandsHoldingItWithinBudget) {
  const std::vector<std::string> guns = ModelsIn("Weapons");
  int weapons = 0;
  for (const std::string& name : guns) {
    // These two lie in the same folder but are not held in the hands, so they are neither checked
    // nor counted.
    if (name == "Bullet" || name == "Tracer") continue;
    SCOPED_TRACE(name);
    ++weapons;
    auto model = Model::Load("Models/Weapons/" + name);
    ASSERT_NE(model, nullptr);
    // The gun's node has the same name as its file.
    const int gun = Triangles(*model, name), hands = Triangles(*model, "Hands");
    EXPECT_GT(gun, 300);
    EXPECT_GT(hands, 100) << "sleeves and gloves";
    EXPECT_LE(gun + hands, 8000);
    // Needed only because Texels takes it; the value is not checked here.
    int widest = 0;
    EXPECT_EQ(Texels(*model, widest), 0) << "plain materials, no textures to load";
  }
  EXPECT_EQ(weapons, 18) << "one model per weapon of the weapon table";
}

TEST(ShippedModels, SceneryModelsAreSmallAndStandOnTheirOrigin) {
  for (const std::string& name : ModelsIn("Scenery")) {
    SCOPED_TRACE(name);
    auto model = Model::Load("Models/Scenery/" + name);
    ASSERT_NE(model, nullptr);
    // With a single root, the checks below on that node's first part speak for the model.
    ASSERT_EQ(model->roots.size(), 1u);
    const auto& node = model->nodes[model->roots[0]];
    ASSERT_FALSE(node.parts.empty());
    // Starts far above any real vertex, so the first position read replaces it.
    float lowest = 1e9f;
    for (const auto& p : node.parts[0].mesh->positions) lowest = std::min(lowest, p.y);
    // The 0.6 leaves room for a foot sunk a little into the ground: a lowest point of -0.3 passes,
    // 0.8 does not.
    EXPECT_NEAR(lowest, 0, 0.6f) << "the foot of the tree or rock is at the origin";
    EXPECT_LT(node.parts[0].mesh->TriangleCount(), 1200);
    EXPECT_FALSE(node.parts[0].mesh->colors.empty()) << "faces coloured per vertex";
  }
}

}  // namespace
