// Every bird and fish kind as the game builds it, side by side in front of a camera: each is
// drawn where it is (its place is not the background). Kept in $HUNTER_PICTURE_DIR when that
// is set, for looking at.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "bird_fixture.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "support/offscreen.h"

namespace hunt_test {
namespace {

// Looking at the kinds from the side (yaw 90: facing right) or from above, as the underwater
// stage's camera does.
struct View {
  const char* name;
  engine::Vector3 fishTurn;
  bool birds;
};

class KindGallery : public BirdStage, public testing::WithParamInterface<View> {};

TEST_P(KindGallery, DrawsEveryKindWhereItIs) {
  const View view = GetParam();
  engine::render::RenderSystem* render = testing_support::DrawOffscreen(world_, 640, 360);
  if (!render) GTEST_SKIP() << "no offscreen GL context could be made";
  game_->SetNowLevel(view.birds ? kLandStage : kUnderwaterStage);
  engine::SceneObject* camera = world_.CreateObject("GalleryCamera");
  auto* lens = camera->AddComponent<engine::render::Camera>();
  lens->clearFlags = engine::render::ClearFlags::SolidColor;
  lens->backgroundColor = {0.2f, 0.25f, 0.3f, 1};
  lens->fieldOfView = 40;
  camera->AddComponent<engine::render::Light>()->intensity = 1.2f;
  std::vector<int> kinds;
  for (const data::MyEnemyData& kind : data::MyData::myenemydatas())
    if (kind.bird && (kind.speed > 0) && ((kind.id < kClownfish) == view.birds)) kinds.push_back(kind.id);
  const int columns = view.birds ? 3 : 5, rows = (static_cast<int>(kinds.size()) + columns - 1) / columns;
  const float spacing = view.birds ? 3.4f : 1.5f;
  camera->GetTransform().SetPosition({0, 0, -(view.birds ? 13.5f : 6.5f)});
  std::vector<hunt::BirdBase*> birds;
  for (size_t i = 0; i < kinds.size(); ++i) {
    const float x = (static_cast<float>(i % columns) - (columns - 1) * 0.5f) * spacing;
    const float y = ((rows - 1) * 0.5f - static_cast<float>(i / columns)) * spacing * 0.8f;
    hunt::BirdBase* bird = MakeBird(kinds[i], {x, y, 0});
    bird->SetEnabled(false);  // held still, wings and tails beating
    bird->GetTransform().SetPosition({x, y, 0});
    bird->GetTransform().SetEulerAngles(view.fishTurn);
    if (!view.birds) bird->GetObject().FindDescendant("Bone001")->GetTransform().SetLocalScale({1, 1, 1});
    birds.push_back(bird);
  }
  Step(12);
  const engine::render::Image& picture = render->LastFrame();
  ASSERT_FALSE(picture.Empty());
  if (const char* dir = std::getenv("HUNTER_PICTURE_DIR"))
    engine::render::WritePng(picture,
                             std::filesystem::path(dir) / (std::string("kinds_") + view.name + ".png"));
  for (hunt::BirdBase* bird : birds) {
    const engine::Vector3 at = lens->WorldToScreenPoint(bird->GetTransform().Position());
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y), r = 14;
    const engine::Color c = picture.Average(x - r, y - r, x + r, y + r);
    EXPECT_GT(std::abs(c.r - 0.2f) + std::abs(c.g - 0.25f) + std::abs(c.b - 0.3f), 0.08f)
        << bird->data.name << " is not drawn at its place";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Views, KindGallery,
    testing::Values(View{"birds_side", {0, 90, 0}, true}, View{"birds_below", {90, 0, 0}, true},
                    View{"fish_side", {0, 90, 0}, false}, View{"fish_above", {-90, 0, 0}, false}),
    [](const testing::TestParamInfo<View>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hunt_test
