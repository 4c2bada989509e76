// Trails: the ribbon a moving object leaves, checked on offscreen pictures of a white trail
// over a black background.
#include "engine/render/render_fixture.h"
#include "engine/render/trail_renderer.h"

namespace engine::render::testing {
namespace {

class Trails : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (IsSkipped()) return;
    camera = &AddCamera({0, 0, -10}, {0, 0, 0}, Color::Black());
    SceneObject* o = world.CreateObject("Bullet");
    o->GetTransform().SetPosition({-4, 0, 0});
    trail = o->AddComponent<TrailRenderer>();
    trail->time = 1;
    trail->startWidth = 0.6f;
    trail->endWidth = 0.6f;
    trail->startColor = Color::White();
    trail->endColor = {1, 1, 1, 0};
  }

  // Moves the object right by step metres a frame for the given frames.
  void Fly(int frames, float step) {
    for (int i = 0; i < frames; ++i) {
      Transform& t = trail->GetTransform();
      t.SetPosition(t.Position() + Vector3{step, 0, 0});
      Frame();
    }
  }

  // The brightness of the picture where a world point shows.
  float BrightnessAt(Vector3 world) const {
    Vector3 s = camera->WorldToScreenPoint(world);
    Color c = system->LastFrame().Average(s.x - 1, s.y - 1, s.x + 2, s.y + 2);
    return (c.r + c.g + c.b) / 3;
  }

  // The brightest pixel of the whole picture.
  float Brightest() const {
    const Image& image = system->LastFrame();
    float most = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        Color c = image.Pixel(x, y);
        most = std::max(most, (c.r + c.g + c.b) / 3);
      }
    return most;
  }

  Camera* camera = nullptr;
  TrailRenderer* trail = nullptr;
};

TEST_F(Trails, AMovingObjectLeavesARibbonThatFadesTowardItsTail) {
  Fly(40, 0.2f);  // from x = -4 to x = 4 in 0.8 s
  // Newer parts are brighter than older ones, and the path far behind is still visible.
  const float nearHead = BrightnessAt({3.5f, 0, 0}), middle = BrightnessAt({0, 0, 0}),
              nearTail = BrightnessAt({-3.3f, 0, 0});
  EXPECT_GT(nearHead, 0.8f);
  EXPECT_GT(middle, 0.3f);
  EXPECT_GT(nearTail, 0.05f);
  EXPECT_GT(nearHead, middle);
  EXPECT_GT(middle, nearTail);
  // The ribbon is a band along the path, not the whole picture.
  EXPECT_LT(BrightnessAt({0, 1.5f, 0}), 0.02f);
}

TEST_F(Trails, TheRibbonIsGoneOnceItsPointsOutliveTheTrailTime) {
  Fly(20, 0.2f);
  ASSERT_GT(Brightest(), 0.5f);
  Fly(60, 0);  // 1.2 s standing still: every point is older than the trail's second
  EXPECT_LT(Brightest(), 0.02f);
  EXPECT_LE(trail->PositionCount(), 1);
}

TEST_F(Trails, ClearRemovesTheWholeRibbonAtOnce) {
  Fly(20, 0.2f);
  ASSERT_GT(Brightest(), 0.5f);
  trail->Clear();
  Frame();
  EXPECT_LT(Brightest(), 0.02f);
  // It grows again from where the object now is, not from where it was before.
  Fly(5, 0.2f);
  EXPECT_GT(BrightnessAt({0.5f, 0, 0}), 0.5f);
  EXPECT_LT(BrightnessAt({-2, 0, 0}), 0.02f);
}

TEST_F(Trails, AStillObjectLeavesNoRibbon) {
  Fly(30, 0);
  EXPECT_LT(Brightest(), 0.02f);
}

TEST_F(Trails, WithEmittingOffNoNewPartGrowsAndTheOldOneFadesAway) {
  Fly(10, 0.2f);  // x = -4 .. -2
  trail->emitting = false;
  Fly(10, 0.2f);  // x = -2 .. 0, unmarked
  EXPECT_GT(BrightnessAt({-3, 0, 0}), 0.2f);
  EXPECT_LT(BrightnessAt({-0.5f, 0, 0}), 0.02f);
  Fly(50, 0);
  EXPECT_LT(Brightest(), 0.02f);
}

TEST_F(Trails, PointsAreKeptOnlyEveryMinVertexDistance) {
  trail->minVertexDistance = 0.45f;
  Fly(20, 0.1f);  // steps of 0.1 m: a point on the first step and every fifth after it
  EXPECT_EQ(trail->PositionCount(), 4);
}

TEST_F(Trails, ACameraThatDoesNotDrawTheTrailsLayerShowsNoRibbon) {
  trail->GetObject().SetLayer(9);
  camera->cullingMask = ~(1 << 9);
  Fly(20, 0.2f);
  EXPECT_LT(Brightest(), 0.02f);
}

}  // namespace
}  // namespace engine::render::testing
