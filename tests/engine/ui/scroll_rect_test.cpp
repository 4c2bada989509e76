#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

// A 600 x 1000 viewport at the screen's centre over a 3000-unit-tall content anchored to its
// top. On the 1280 x 720 screen a canvas unit is 0.375 pixels: 75 pixels are 200 units.
struct Scrolling : UiWorld {
  const Vector2 kCentre{640, 360};
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;

  void SetUp() override {
    UiWorld::SetUp();
    SceneObject* view = Element("Viewport", Centred({600, 1000}));
    view->AddComponent<Image>()->color = Color(0, 0, 0, 0);
    SceneObject* list = Element("Content", {{0, 1}, {1, 1}, {0, 0}, {0, 3000}, {0.5f, 1}}, view);
    content = list->GetComponent<RectTransform>();
    scroll = view->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    Frame();
  }

  float ContentY() const { return content->AnchoredPosition().y; }

  // Presses at the centre and moves the pointer by pixelsPerFrame for frames, a frame each;
  // with hold, it rests there a frame before the release.
  void Drag(float pixelsPerFrame, int frames, bool hold = false) {
    Vector2 at = kCentre;
    ui.Pointer().Down(at);
    ui.Pointer().Move(at += Vector2{0, pixelsPerFrame > 0 ? 10.0f : -10.0f});  // past the threshold
    for (int i = 0; i < frames; ++i) {
      ui.Pointer().Move(at += Vector2{0, pixelsPerFrame});
      Frame();
    }
    if (hold) Frame();
    ui.Pointer().Up(at);
  }
};

}  // namespace

TEST_F(Scrolling, DraggingMovesTheContentWithThePointer) {
  std::vector<Vector2> reported;
  scroll->onValueChanged.AddListener([&](Vector2 v) { reported.push_back(v); });
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
  Drag(15, 5, true);  // 75 pixels up
  EXPECT_NEAR(ContentY(), 200, 0.01f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.9f, 1e-4f);
  ASSERT_FALSE(reported.empty());
  EXPECT_NEAR(reported.back().y, 0.9f, 1e-4f);
  // Held still before the release: it does not glide on.
  Frame();
  Frame();
  EXPECT_NEAR(ContentY(), 200, 0.01f);
}

TEST_F(Scrolling, TheContentIsClampedAtBothEnds) {
  Drag(-30, 5, true);  // down, past the top
  EXPECT_NEAR(ContentY(), 0, 0.01f);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
  Drag(100, 10, true);  // 1000 pixels up: far past the bottom end of 2000 units
  EXPECT_NEAR(ContentY(), 2000, 0.01f);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
}

TEST_F(Scrolling, AFlingGlidesOnAndSlowsDownByTheDecelerationRate) {
  Drag(15, 4);  // released while moving 40 units a frame: 2000 units per second
  const float released = ContentY();
  EXPECT_NEAR(scroll->Velocity().y, 2000, 1);
  std::vector<float> steps;
  float last = released;
  for (int i = 0; i < 50; ++i) {
    Frame();
    steps.push_back(ContentY() - last);
    last = ContentY();
  }
  // It moves on after the release, each frame a little less far.
  EXPECT_GT(steps.front(), 30);
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_LT(steps[i], steps[i - 1]) << i;
  // One second on, the speed is the deceleration rate's share of the release speed.
  EXPECT_NEAR(scroll->Velocity().y, 2000 * 0.135f, 10);
  // The glide's whole way: v / ln(1 / rate) for a speed decaying exponentially.
  for (int i = 0; i < 400; ++i) Frame();
  EXPECT_EQ(scroll->Velocity().y, 0);
  EXPECT_NEAR(ContentY() - released, 2000 / std::log(1 / 0.135f), 25);
}

TEST_F(Scrolling, AGlideStopsAtTheEnd) {
  scroll->SetVerticalNormalizedPosition(0.6f);
  Drag(60, 3);  // a hard fling toward the bottom end, 1200 units away
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_NEAR(ContentY(), 2000, 0.01f);
  EXPECT_EQ(scroll->Velocity().y, 0);
}

TEST_F(Scrolling, WithoutInertiaTheContentStopsAtTheRelease) {
  scroll->inertia = false;
  Drag(15, 4);
  const float released = ContentY();
  Frame();
  Frame();
  EXPECT_EQ(ContentY(), released);
}

TEST_F(Scrolling, TheWheelScrollsBySensitivityAndIsClampedToo) {
  ui.Pointer().Scroll(kCentre, {0, -2});  // towards the user: further down the list
  EXPECT_NEAR(ContentY(), 80, 0.01f);
  ui.Pointer().Scroll(kCentre, {0, 5});
  EXPECT_NEAR(ContentY(), 0, 0.01f);
  // Outside the viewport the wheel does nothing to it.
  ui.Pointer().Scroll({10, 10}, {0, -2});
  EXPECT_NEAR(ContentY(), 0, 0.01f);
}

TEST_F(Scrolling, TheMouseWheelOfTheWorldsInputScrollsTheListUnderThePointer) {
  auto& input = world.GetSystem<engine::input::InputSystem>();
  input.Feed({engine::input::InputEventType::MouseMove, 0, false, kCentre.x, kCentre.y});
  input.Feed(engine::input::InputEvent::Wheel(-2));
  Frame();
  EXPECT_NEAR(ContentY(), 80, 0.01f);
}

TEST_F(Scrolling, NormalizedPositionPlacesTheContentAndTheAxisThatFitsStaysPut) {
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(ContentY(), 1500, 0.01f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.25f, 1e-4f);
  scroll->SetVerticalNormalizedPosition(7);
  EXPECT_NEAR(ContentY(), 0, 0.01f);
  // The content is as wide as the viewport: sideways it cannot move, whatever is asked.
  scroll->horizontal = true;
  scroll->SetHorizontalNormalizedPosition(1);
  EXPECT_NEAR(content->AnchoredPosition().x, 0, 0.01f);
  EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0);
}

TEST_F(Scrolling, AButtonInTheContentClicksButADragOverItScrollsInstead) {
  // A row at the viewport's centre: 1000 units above the content's centre.
  SceneObject* row = Element("Row", Centred({500, 200}, {0, 1000}), &content->GetObject());
  row->AddComponent<Image>();
  auto* button = row->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Frame();
  Click(kCentre);
  EXPECT_EQ(clicks, 1);
  Drag(15, 5, true);
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(ContentY(), 200, 0.01f);
}

TEST_F(Scrolling, ContentThatShrinksIsPulledBackWithinItsEnds) {
  scroll->SetVerticalNormalizedPosition(0);
  ASSERT_NEAR(ContentY(), 2000, 0.01f);
  content->SetSizeDelta({0, 1500});
  Frame();
  EXPECT_NEAR(ContentY(), 500, 0.01f);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
}
