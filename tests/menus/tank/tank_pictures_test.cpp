// Offscreen pictures of the fish tank with its pets and of the catalogue, checked by region:
// the tank's picture fills the page, each pet is drawn where it swims, a full pet's coin and a
// dead pet's oxygen over it, the buttons and the oxygen reading written; the catalogue's card,
// its kind drawn in the frame (a model, or the picture of a kind without one), the name and the
// money. Portrait and landscape windows. Kept in $HUNTER_PICTURE_DIR when that is set, for
// looking at.

#include <cstdlib>
#include <filesystem>

#include "engine/anim/animator.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/ui/text.h"
#include "menus/catalogue/hook_panel.h"
#include "menus/tank/trophy_fish_ui.h"
#include "support/offscreen.h"
#include "tank_fixture.h"

namespace menus_test {
namespace {

float Brightness(engine::Color c) { return (c.r + c.g + c.b) / 3; }
bool Gold(engine::Color c) { return c.r > 0.75f && c.g > 0.55f && c.b < 0.35f; }
float Difference(engine::Color a, engine::Color b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

struct Box {
  int x0, y0, x1, y1;
};

class TankPicture : public TankTest {
 protected:
  // The menu in a window of width x height; the test skips without GL.
  void OpenIn(int width, int height) {
    if (!engine::resources::Find("Sprites/coin", {".png"})) GTEST_SKIP() << "the generated sprites are not built";
    if (!testing_support::OpenOffscreenWindow(width, height)) GTEST_SKIP() << "no offscreen GL context";
    width_ = width;
    height_ = height;
    Open(true, [&] { render_ = testing_support::DrawOffscreen(world_, width, height); });
    ASSERT_TRUE(render_);
  }
  const engine::render::Image& Picture(const std::string& name) {
    Step();
    const engine::render::Image& picture = render_->LastFrame();
    if (const char* dir = std::getenv("HUNTER_PICTURE_DIR"))
      engine::render::WritePng(picture, std::filesystem::path(dir) / (name + ".png"));
    return picture;
  }
  static Box ScreenBox(const engine::SceneObject& element) {
    const auto c = element.GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
    return {static_cast<int>(c[0].x), static_cast<int>(c[0].y), static_cast<int>(c[2].x), static_cast<int>(c[2].y)};
  }
  template <class Test>
  static int Count(const engine::render::Image& p, Box b, Test test) {
    int count = 0;
    for (int x = std::max(b.x0, 0); x < std::min(b.x1, p.width); ++x)
      for (int y = std::max(b.y0, 0); y < std::min(b.y1, p.height); ++y) count += test(p.Pixel(x, y)) ? 1 : 0;
    return count;
  }
  static int Area(Box b) { return std::max(0, b.x1 - b.x0) * std::max(0, b.y1 - b.y0); }
  static bool Written(const engine::render::Image& p, const engine::SceneObject& label) {
    const Box b = ScreenBox(label);
    return Count(p, b, [](engine::Color c) { return Brightness(c) > 0.8f || Gold(c); }) > 3 &&
           Count(p, b, [](engine::Color c) { return Brightness(c) < 0.3f; }) > 0;
  }
  // The square of `half` pixels around a world point of the tank, on screen.
  Box Around(engine::Vector3 world, int half) {
    const engine::Vector2 at = OnScreen(world);
    return {static_cast<int>(at.x) - half, static_cast<int>(at.y) - half, static_cast<int>(at.x) + half,
            static_cast<int>(at.y) + half};
  }
  // How many pixels of the box changed between two pictures.
  static int Changed(const engine::render::Image& a, const engine::render::Image& b, Box box) {
    int changed = 0;
    for (int x = std::max(box.x0, 0); x < std::min(box.x1, a.width); ++x)
      for (int y = std::max(box.y0, 0); y < std::min(box.y1, a.height); ++y)
        changed += Difference(a.Pixel(x, y), b.Pixel(x, y)) > 0.15f ? 1 : 0;
    return changed;
  }

  int width_ = 0, height_ = 0;
  engine::render::RenderSystem* render_ = nullptr;
};

// A tank of four pets, one full and one dead, framed in the page in a portrait phone's window
// and in the desktop's landscape one.
class TankPictureSizes : public TankPicture, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(TankPictureSizes, TheTankShowsItsPetsTheirIconsAndTheButtons) {
  const auto [width, height] = GetParam();
  WriteSave({{.id = 0, .fishid = kClownfish, .hunger = 10}, {.id = 1, .fishid = kSalmon},
             {.id = 2, .fishid = kBarracuda, .isdie = true}, {.id = 3, .fishid = 31}},
            180, kStart);
  OpenIn(width, height);
  ShowTank();
  const engine::Vector3 middle = Tank().trans->GetTransform().Position();
  const engine::Transform& box = Tank().trans->GetTransform();
  const float left = -2.2f * box.LocalScale().x, right = 2.2f * box.LocalScale().x;
  Park(*Pet(0), middle + engine::Vector3{left * 0.8f, -0.3f, 0});
  Park(*Pet(1), middle + engine::Vector3{right * 0.3f, -0.6f, 0});
  Park(*Pet(2), middle + engine::Vector3{right * 0.8f, 1.0f, 0});
  Park(*Pet(3), middle + engine::Vector3{left * 0.1f, 0.6f, 0});
  for (const auto& pet : Tank().fishlist) pet->speed = 0;  // held for the pictures
  Run(1);
  const std::string name = "tank_" + std::to_string(width) + "x" + std::to_string(height);
  const engine::render::Image with = Picture(name);
  // The same moment without the pets: what each of them draws is where it is.
  for (const auto& pet : Tank().fishlist) pet->model->SetActive(false);
  const engine::render::Image without = Picture(name + "_empty");
  for (const auto& pet : Tank().fishlist) {
    const int half = std::max(6, height / 60);
    EXPECT_GT(Changed(with, without, Around(pet->GetTransform().Position(), half)), half * half / 3)
        << pet->data.name << " is drawn where it swims";
  }
  // The swim box's front on screen is lit blue water, and the tank fills the page's frame.
  const engine::Vector3 s = box.LocalScale() * 2.5f;
  const engine::Vector2 low = OnScreen(middle + engine::Vector3{-s.x, -s.y, -s.z});
  const engine::Vector2 high = OnScreen(middle + engine::Vector3{s.x, s.y, -s.z});
  const Box water{static_cast<int>(low.x), static_cast<int>(low.y), static_cast<int>(high.x), static_cast<int>(high.y)};
  EXPECT_GT(Count(with, water, [](engine::Color c) { return Brightness(c) > 0.2f && c.b > c.r; }),
            Area(water) * 0.6f) << "blue water";
  const Box frame = ScreenBox(Tank().frameArea->GetObject());
  const int tankWidth = static_cast<int>((OnScreen(middle + engine::Vector3{Tank().viewSize.x / 2, 0, -s.z}).x -
                                          OnScreen(middle - engine::Vector3{Tank().viewSize.x / 2, 0, s.z}).x));
  const int tankHeight = static_cast<int>((OnScreen(middle + engine::Vector3{0, Tank().viewSize.y / 2, -s.z}).y -
                                           OnScreen(middle - engine::Vector3{0, Tank().viewSize.y / 2, s.z}).y));
  EXPECT_TRUE(tankWidth >= (frame.x1 - frame.x0) * 0.9f || tankHeight >= (frame.y1 - frame.y0) * 0.9f)
      << "the tank is framed to fill the page's frame";
  EXPECT_GT(Count(with, ScreenBox(Pet(0)->uiclas->GetObject()), Gold), 20) << "the full pet's coin";
  EXPECT_TRUE(Pet(2)->uiclas->oxygenImg->ActiveInHierarchy()) << "the dead pet's oxygen";
  EXPECT_TRUE(Written(with, Tank().oxygen_show->GetObject()));
  EXPECT_EQ(Tank().oxygen_show->text(), ":180/240");
  for (const auto& button : {Tank().addoxygenbut, Tank().addfood1, Tank().addfood2})
    EXPECT_TRUE(Written(with, *button->GetObject().Find("Label"))) << button->GetObject().Name();
  EXPECT_TRUE(Written(with, *Menu().list_HomePanel[1]->Find("Title/Text")));
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, TankPictureSizes,
                         ::testing::Values(std::pair{540, 960}, std::pair{1280, 720}));

TEST_F(TankPicture, TheCatalogueShowsEachKindInItsCard) {
  OpenIn(540, 960);
  Click(Menu().btn_Hook);
  auto* catalogue = dynamic_cast<menus::HookPanel*>(Menu().GetPanel(core::UIPanelType::HookPanel));
  ASSERT_NE(catalogue, nullptr);
  Run(0.5f);
  const engine::render::Image first = Picture("catalogue_rabbit");
  const Box frame = ScreenBox(*catalogue->Text_Name->GetObject().Parent()->Find("Frame"));
  EXPECT_TRUE(Written(first, catalogue->Text_Name->GetObject()));
  EXPECT_TRUE(Written(first, catalogue->Text_Money->GetObject()));
  EXPECT_EQ(catalogue->Text_Money->text(), "220");
  for (int i = 0; i < 16; ++i) Click(catalogue->Button_Right);  // the pigeon, a model of its own
  Run(0.5f);
  EXPECT_EQ(catalogue->Text_Name->text(), "Pigeon");
  const engine::render::Image bird = Picture("catalogue_pigeon");
  EXPECT_GT(Changed(first, bird, frame), Area(frame) / 50) << "another kind in the frame";
  for (int i = 0; i < 6; ++i) Click(catalogue->Button_Right);  // the clownfish, no art: its picture
  Run(0.5f);
  EXPECT_EQ(catalogue->Text_Name->text(), "Clownfish");
  const engine::render::Image fish = Picture("catalogue_clownfish");
  EXPECT_GT(Changed(bird, fish, frame), Area(frame) / 50) << "another kind in the frame";
  for (int i = 0; i < 2; ++i) Click(catalogue->Button_Right);  // the salmon, a model of its own
  Run(0.5f);
  EXPECT_EQ(catalogue->Text_Name->text(), "Salmon");
  const engine::render::Image salmon = Picture("catalogue_salmon");
  EXPECT_GT(Changed(fish, salmon, frame), Area(frame) / 50) << "its model in place of the picture";
}

TEST_F(TankPicture, ANewPetShowsOverTheMenuWithItsName) {
  OpenIn(540, 960);
  const engine::render::Image before = Picture("new_pet_before");
  Save().killfish = menus::TrophyPanel::kCatchesPerPet - 1;
  core::TrophyPanelBase::Single()->getfish(kSalmon);
  Run(1);
  const engine::render::Image shown = Picture("new_pet");
  const engine::SceneObject& picture = Tank().getfishanm->GetObject();
  const Box card = ScreenBox(picture);
  EXPECT_GT(Changed(before, shown, card), Area(card) / 2) << "the card over the menu";
  const engine::SceneObject& frame = *picture.Find("Card/Frame/Picture");
  const Box inner = ScreenBox(frame);
  const Box middle{(inner.x0 * 2 + inner.x1) / 3, (inner.y0 * 2 + inner.y1) / 3, (inner.x0 + inner.x1 * 2) / 3,
                   (inner.y0 + inner.y1 * 2) / 3};
  EXPECT_GT(Count(shown, middle, [](engine::Color c) { return c.r > c.b; }), Area(middle) / 20)
      << "the pet in the middle of its picture, on blue water";
  EXPECT_TRUE(Written(shown, *picture.Find("Card/Name")));
  EXPECT_TRUE(Written(shown, *picture.Find("Card/Banner/Text")));
}

}  // namespace
}  // namespace menus_test
