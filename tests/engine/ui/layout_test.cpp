/*
 * Checks where the UI layout puts rectangles, from the scale of the canvas through anchors to
 * layout groups. Elements are given in units of a 1080 by 1920 reference. In a 1280 by 720 window
 * the canvas scale is 720 / 1920 = 0.375, which is why that factor runs through the expected
 * values. The element tests run a frame so that layout happens and then read positions or corners
 * in pixels, with y growing upwards. The group tests share a bar of equal children and divide the
 * factor out again.
 */
#include <cmath>

#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

// Compares x and y only; a difference in z goes unnoticed.
void ExpectNear(Vector3 actual, Vector2 expected, float tolerance = 0.01f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace

TEST_F(UiWorld, PortraitReferenceFitsWholeInLandscapeWindow) {
  Frame();
  auto* rect = canvas->GetComponent<RectTransform>();
  EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->ScaleFactor(), 0.375f);
  // The height decides the scale, since 0.375 is less than 1280 / 1080. The canvas is therefore
  // wider than the reference, about 3413 units, and exactly as high.
  EXPECT_NEAR(rect->Size().x, 1280 / 0.375f, 0.01f);
  EXPECT_NEAR(rect->Size().y, 1920, 0.01f);
  auto corners = rect->GetWorldCorners();
  // Corner 0 is the bottom left, followed clockwise by top left, top right and bottom right.
  ExpectNear(corners[0], {0, 0});
  ExpectNear(corners[2], {1280, 720});
}

TEST(CanvasScalerModes, ScaleFollowsTheMatchRule) {
  CanvasScaler s;
  s.referenceResolution = {1080, 1920};
  s.screenMatchMode = ScreenMatchMode::Expand;
  EXPECT_FLOAT_EQ(s.ScaleFor(1080, 1920), 1);
  // The ratios are 1920 / 1080 for the width and 1080 / 1920 for the height. Expand takes the
  // smaller so that the whole reference fits, Shrink the larger.
  EXPECT_FLOAT_EQ(s.ScaleFor(1920, 1080), 1080.0f / 1920);
  s.screenMatchMode = ScreenMatchMode::Shrink;
  EXPECT_FLOAT_EQ(s.ScaleFor(1920, 1080), 1920.0f / 1080);
  s.screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  s.matchWidthOrHeight = 0.5f;
  // Halfway in log space: the geometric mean of the two ratios.
  EXPECT_NEAR(s.ScaleFor(2160, 1920), std::sqrt(2.0f), 1e-5f);
  s.uiScaleMode = ScaleMode::ConstantPixelSize;
  s.scaleFactor = 2;
  // In this mode the screen size plays no part and the set factor is returned as it is.
  EXPECT_FLOAT_EQ(s.ScaleFor(640, 480), 2);
}

TEST_F(UiWorld, AnchoredPositionIsMeasuredFromTheAnchorsInReferenceUnits) {
  // The underwater joystick: centred on the reference's own centre from the bottom-left.
  SceneObject* stick = Element("joystickB", {{0, 0}, {0, 0}, {540, 960}, {800, 1422.222f}});
  // Anchored and pivoted at the top left, so the position is that corner's distance from the
  // window's top left: 10 to the right and 20 down.
  SceneObject* corner = Element("corner", {{0, 1}, {0, 1}, {10, -20}, {100, 50}, {0, 1}});
  Frame();
  ExpectNear(stick->GetTransform().Position(), {540 * 0.375f, 960 * 0.375f});
  auto sc = stick->GetComponent<RectTransform>()->GetWorldCorners();
  EXPECT_NEAR(sc[2].x - sc[0].x, 800 * 0.375f, 0.01f);
  EXPECT_NEAR(sc[2].y - sc[0].y, 1422.222f * 0.375f, 0.01f);
  auto cc = corner->GetComponent<RectTransform>()->GetWorldCorners();
  ExpectNear(cc[1], {10 * 0.375f, 720 - 20 * 0.375f});  // the pivot corner
  // The opposite corner adds the size of 100 by 50, which gives 110 to the right and 70 down.
  ExpectNear(cc[3], {110 * 0.375f, 720 - 70 * 0.375f});
}

TEST_F(UiWorld, StretchedElementFollowsItsOffsets) {
  SceneObject* bar = Element("bar", {{0, 0}, {1, 1}, {}, {0, 0}});
  auto* rect = bar->GetComponent<RectTransform>();
  rect->SetOffsetMin({0, -5});
  rect->SetOffsetMax({0, 4});
  Frame();
  EXPECT_NEAR(rect->Size().x, 1280 / 0.375f, 0.01f);
  // The anchors span the full 1920; 5 units below and 4 above make 1929.
  EXPECT_NEAR(rect->Size().y, 1929, 0.01f);
  EXPECT_EQ(rect->OffsetMin(), Vector2(0, -5));
  EXPECT_EQ(rect->OffsetMax(), Vector2(0, 4));
  ExpectNear(rect->GetWorldCorners()[0], {0, -5 * 0.375f});
}

TEST_F(UiWorld, AnchoredPositionWritesMoveTheObjectAtOnceAndTransformWritesAreAdopted) {
  SceneObject* banner = Element("banner", {{0.5f, 0.5f}, {0.5f, 0.5f}, {700, -300}, {200, 100}});
  Frame();
  auto* rect = banner->GetComponent<RectTransform>();
  rect->SetAnchoredPosition({0, 469});
  // Read without a frame in between, so the write itself must have moved the transform.
  ExpectNear(banner->GetTransform().Position(), {640, 360 + 469 * 0.375f});
  // A tween of the local x (the score banner slides this way).
  Vector3 local = banner->GetTransform().LocalPosition();
  banner->GetTransform().SetLocalPosition({local.x - 100, local.y, local.z});
  // Local coordinates are in reference units, so moving the transform by -100 changes the anchored
  // x by exactly -100.
  EXPECT_EQ(rect->AnchoredPosition(), Vector2(-100, 469));
  Frame();
  // Checked again after a frame, since a layout pass that used its old value would undo the
  // transform write.
  EXPECT_EQ(rect->AnchoredPosition(), Vector2(-100, 469));
  rect->SetAnchoredPosition3D({5, 6, 7});
  EXPECT_EQ(rect->AnchoredPosition3D(), Vector3(5, 6, 7));
}

TEST_F(UiWorld, LandscapeResizeKeepsAnchoredElementsInPlaceOnTheReference) {
  SceneObject* top = Element("top", {{0.5f, 1}, {0.5f, 1}, {0, -100}, {400, 100}});
  Frame();
  ExpectNear(top->GetTransform().Position(), {640, 720 - 100 * 0.375f});
  screen::SetSize(1080, 1920);
  Frame();
  // The window now equals the reference, so the scale is 1: half of 1080 across and 1920 - 100 =
  // 1820 up.
  ExpectNear(top->GetTransform().Position(), {540, 1820});
}

struct LayoutGroups : UiWorld {
  SceneObject* bar = nullptr;
  std::vector<SceneObject*> items;
  void MakeBar(int count) {
    // Centred on (500, 61) with a size of 1000 by 122, so its bottom left lies on the canvas
    // corner and RectOf yields coordinates within the bar.
    bar = Element("bar", {{0, 0}, {0, 0}, {500, 61}, {1000, 122}, {0.5f, 0.5f}});
    for (int i = 0; i < count; ++i)
      items.push_back(Element("item" + std::to_string(i), Centred({100, 50}), bar));
  }
  // Gives an item's bottom left and size in reference units. It assumes the 0.375 scale and is
  // wrong for another window size.
  Rect RectOf(int i) const {
    auto c = items[i]->GetComponent<RectTransform>()->GetWorldCorners();
    return {c[0].x / 0.375f, c[0].y / 0.375f, (c[2].x - c[0].x) / 0.375f, (c[2].y - c[0].y) / 0.375f};
  }
};

TEST_F(LayoutGroups, HorizontalGroupGivesPreferredWidthsAndSharesTheRest) {
  MakeBar(3);
  auto* group = bar->AddComponent<HorizontalLayoutGroup>();
  group->childControlWidth = group->childControlHeight = true;
  group->childForceExpandHeight = true;
  group->spacing = 10;
  group->padding = {20, 20, 11, 11};
  items[0]->AddComponent<LayoutElement>()->preferredWidth = 200;
  auto* grow = items[1]->AddComponent<LayoutElement>();
  grow->preferredWidth = 100;
  grow->flexibleWidth = 1;
  items[2]->AddComponent<LayoutElement>()->preferredWidth = 300;
  Frame();
  // Room 960 - 20 spacing - 600 preferred = 340 more for the flexible one.
  EXPECT_NEAR(RectOf(0).x, 20, 0.01f);
  EXPECT_NEAR(RectOf(0).width, 200, 0.01f);
  EXPECT_NEAR(RectOf(1).x, 230, 0.01f);
  // Its preferred 100 plus the 340 left over. The next item then starts at 230 + 440 + 10 = 680.
  EXPECT_NEAR(RectOf(1).width, 440, 0.01f);
  EXPECT_NEAR(RectOf(2).x, 680, 0.01f);
  EXPECT_NEAR(RectOf(2).height, 100, 0.01f);
  EXPECT_NEAR(RectOf(2).y, 11, 0.01f);
  // Preferred sizes written by game code every frame take effect in that frame's layout.
  grow->preferredWidth = 130;
  items[0]->GetComponent<LayoutElement>()->preferredWidth = 260;
  Frame();
  EXPECT_NEAR(RectOf(1).x, 290, 0.01f);
  // The preferred widths now sum to 260 + 130 + 300 = 690, which leaves 960 - 20 - 690 = 250 to
  // add to 130.
  EXPECT_NEAR(RectOf(1).width, 380, 0.01f);
}

TEST_F(LayoutGroups, VerticalGroupStacksFromTheTopWithAlignment) {
  MakeBar(2);
  auto* group = bar->AddComponent<VerticalLayoutGroup>();
  group->spacing = 2;
  group->childAlignment = TextAnchor::UpperCenter;
  Frame();
  // The group does not control the width, so items stay 100 wide and are centred: (1000 - 100) / 2
  // = 450.
  EXPECT_NEAR(RectOf(0).x, 450, 0.01f);
  EXPECT_NEAR(RectOf(0).y, 122 - 50, 0.01f);
  // Two heights of 50 and the spacing of 2 put the second item's bottom 102 below the top.
  EXPECT_NEAR(RectOf(1).y, 122 - 102, 0.01f);
}

TEST_F(LayoutGroups, GridFillsRowsOfFixedColumnsAndIgnoresInactiveChildren) {
  MakeBar(5);
  items[4]->SetActive(false);
  auto* grid = bar->AddComponent<GridLayoutGroup>();
  grid->cellSize = {120, 40};
  grid->spacing = {10, 2};
  grid->constraint = GridConstraint::FixedColumnCount;
  grid->constraintCount = 3;
  Frame();
  EXPECT_NEAR(RectOf(0).x, 0, 0.01f);
  EXPECT_NEAR(RectOf(2).x, 260, 0.01f);
  EXPECT_NEAR(RectOf(3).x, 0, 0.01f);
  // The fourth item opens the second row, whose bottom is 40 + 2 + 40 = 82 below the top.
  EXPECT_NEAR(RectOf(3).y, 122 - 82, 0.01f);
  EXPECT_NEAR(RectOf(3).width, 120, 0.01f);
  // Three cells and two gaps are 3 * 120 + 2 * 10 = 380 wide; the items' own size of 100 by 50
  // does not count.
  EXPECT_EQ(grid->PreferredSize(), Vector2(380, 82));
}

TEST_F(LayoutGroups, ContentSizeFitterSizesAGroupToItsChildren) {
  MakeBar(4);
  auto* group = bar->AddComponent<HorizontalLayoutGroup>();
  group->spacing = 5;
  bar->AddComponent<ContentSizeFitter>()->horizontalFit = FitMode::PreferredSize;
  Frame();
  // Four children of 100 and three gaps of 5 replace the bar's own width of 1000.
  EXPECT_NEAR(bar->GetComponent<RectTransform>()->Size().x, 415, 0.01f);
}
