// The fish catalogue: every kind of the enemy table, browsed with wrapping arrows from the first
// kind at every opening, one model at a time on its display, which shows only with the page.

#include <gtest/gtest.h>

#include <map>

#include "data/my_data.h"
#include "engine/anim/animator.h"
#include "engine/render/renderer.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "menus/catalogue/hook_panel.h"
#include "tank_fixture.h"

namespace menus_test {
namespace {

// Opens the catalogue page from its menu button, steps through the kinds by arrow clicks or direct
// calls to Right, and compares the page's texts with the enemy table. The model of the current
// kind is reached through lastobj and the display it hangs under. Replacing a model takes two
// stages, hidden at once and removed by the end of the frame, so some tests check on both sides of
// a Step. The menu must be open before the panel is looked up.
class CatalogueTest : public TankTest {
 protected:
  menus::HookPanel& Catalogue() {
    return *dynamic_cast<menus::HookPanel*>(Menu().GetPanel(core::UIPanelType::HookPanel));
  }
  void ShowCatalogue() {
    Click(Menu().btn_Hook);
    Step();
  }
  // The models under the display; with `shown`, only those not on their way out.
  int ModelsOnDisplay(bool shown) {
    // Models are told apart from other children by name. Without the shown filter, replaced models
    // that are inactive but not yet removed count too.
    int models = 0;
    for (const engine::SceneObject* child : Catalogue().EnemyPrefabDisplay->Children())
      models += child->Name() == "fishmode" && (!shown || child->ActiveSelf()) ? 1 : 0;
    return models;
  }
  static std::string NameOf(int id) { return data::MyData::GetEnemyDataByID(id)->englishName; }
};

TEST_F(CatalogueTest, EveryOpeningStartsAtTheFirstKindAndTheArrowsWrapAround) {
  Open();
  // The table has to be loaded before its size is read on the next line.
  data::MyData::InitMyData();
  // Kinds are numbered from 0, so the last index is one less than the count.
  const int last = data::MyData::EnemyMaxCount() - 1;
  ShowCatalogue();
  EXPECT_EQ(Catalogue().index, 0);
  EXPECT_EQ(Catalogue().Text_Name->text(), NameOf(0));
  EXPECT_EQ(Catalogue().Text_Name->fontSize, 60);
  EXPECT_EQ(Catalogue().Text_Money->text(), std::to_string(data::MyData::GetEnemyDataByID(0)->money));
  Click(Catalogue().Button_Left);
  EXPECT_EQ(Catalogue().index, last) << "left of the first is the last";
  EXPECT_EQ(Catalogue().Text_Name->text(), NameOf(last));
  EXPECT_TRUE(PlayedSound(core::AudioType::按钮点击));
  // Starting from the last kind, the first click wraps to 0 and the second reaches 1.
  Click(Catalogue().Button_Right);
  Click(Catalogue().Button_Right);
  EXPECT_EQ(Catalogue().index, 1) << "right of the last is the first";
  EXPECT_EQ(Catalogue().Text_Describe->text(), data::MyData::GetEnemyDataByID(1)->describe);
  // Leaves while the index is 1, so finding 0 on return shows that opening the page resets it.
  Click(Menu().btn_Stage);
  ShowCatalogue();
  EXPECT_EQ(Catalogue().index, 0) << "back at the first";
  Click(Menu().btn_Hook);
  EXPECT_EQ(Catalogue().index, 0) << "the open tab clicked again starts over too";
}

TEST_F(CatalogueTest, TheDisplayShowsOnlyWithThePage) {
  Open();
  EXPECT_FALSE(Catalogue().EnemyPrefabDisplay->ActiveSelf());
  ShowCatalogue();
  EXPECT_TRUE(Catalogue().EnemyPrefabDisplay->ActiveSelf());
  Click(Menu().btn_Weapon);
  EXPECT_FALSE(Catalogue().EnemyPrefabDisplay->ActiveSelf()) << "another tab hides it";
}

TEST_F(CatalogueTest, SteppingQuicklyLeavesOneModelOnTheDisplay) {
  Open();
  ShowCatalogue();
  // Six changes with no Step between them, so the replaced models have had no frame in which to be
  // removed.
  for (int i = 0; i < 6; ++i) Catalogue().Right();
  EXPECT_EQ(ModelsOnDisplay(true), 1) << "the replaced ones are out of the picture at once";
  Step();
  EXPECT_EQ(ModelsOnDisplay(false), 1) << "and gone after the frame";
}

TEST_F(CatalogueTest, AGroundAnimalWalksAndAKindWithoutAModelShowsItsPicture) {
  Open();
  ShowCatalogue();  // kind 0, a ground animal
  Run(0.5f);
  auto* walker = Catalogue().lastobj->GetComponent<engine::Animator>();
  ASSERT_NE(walker, nullptr);
  EXPECT_TRUE(walker->GetCurrentAnimatorStateInfo().IsName("walk"));
  EXPECT_NE(Catalogue().lastobj->GetComponentInChildren<engine::render::Renderer>(), nullptr);
  // Passing true takes in inactive objects as well, so the coarser levels are checked too. A
  // renderer must be enabled exactly when its name lacks the _LOD mark.
  for (auto* renderer : Catalogue().lastobj->GetComponentsInChildren<engine::render::Renderer>(true))
    EXPECT_EQ(renderer->Enabled(), renderer->GetObject().Name().find("_LOD") == std::string::npos)
        << renderer->GetObject().Name() << ": only the finest level of detail draws";
  EXPECT_FALSE(Catalogue().image_Kind->GetObject().ActiveSelf());
  // Opening starts at 0 and each call moves on by one, so 22 calls land on kind 22.
  for (int i = 0; i < 22; ++i) Catalogue().Right();  // the clownfish
  Step();
  // Whether this model exists depends on the installed content, so the test looks it up and
  // accepts either case. Model and picture exclude each other: with a model the picture is off and
  // a renderer is present, without one it is the other way round.
  const bool hasModel = engine::resources::Find(
      "EnemyPrefab/My/fish/Clownfish/Clownfish_model", {".json", ".glb", ".gltf"}).has_value();
  EXPECT_EQ(Catalogue().image_Kind->GetObject().ActiveSelf(), !hasModel);
  EXPECT_EQ(Catalogue().lastobj->GetComponentInChildren<engine::render::Renderer>() != nullptr, hasModel);
  if (!hasModel) {
    ASSERT_TRUE(Catalogue().image_Kind->texture);
    EXPECT_EQ(Catalogue().image_Kind->texture->Name().find("Clownfish") != std::string::npos, true);
  }
}

TEST_F(CatalogueTest, ABirdAndAFishSwimAsTheirOwnModelsAtTheirFinestDetail) {
  Open();
  ShowCatalogue();
  int shown = 0;
  for (const char* name : {"Pigeon", "Salmon"}) {
    // Steps until the name matches, at most once round the whole table, so a missing name ends the
    // loop instead of hanging. The second search goes on from where the first stopped, relying on
    // the wrap if needed.
    for (int i = 0; i < data::MyData::EnemyMaxCount() && NameOf(Catalogue().index) != name; ++i) Catalogue().Right();
    Run(0.3f);
    SCOPED_TRACE(name);
    EXPECT_FALSE(Catalogue().image_Kind->GetObject().ActiveSelf()) << "the model, not the picture";
    auto* swimmer = Catalogue().lastobj->GetComponent<engine::Animator>();
    ASSERT_NE(swimmer, nullptr);
    // These kinds play the state named 1, unlike the ground animal above, which plays walk.
    EXPECT_TRUE(swimmer->GetCurrentAnimatorStateInfo().IsName("1"));
    EXPECT_TRUE(swimmer->GetCurrentAnimatorStateInfo().loop) << "its own swim clip in the slot";
    std::map<std::string, bool> drawn;
    // Inactive objects are included, and the enabled flag is kept by object name so that single
    // levels of detail can be looked up below.
    for (auto* renderer : Catalogue().lastobj->GetComponentsInChildren<engine::render::Renderer>(true))
      drawn[renderer->GetObject().Name()] = renderer->Enabled();
    EXPECT_TRUE(drawn["body"]);
    EXPECT_FALSE(drawn["body_LOD1"]);
    ++shown;
  }
  EXPECT_EQ(shown, 2);
}

}  // namespace
}  // namespace menus_test
